/*
 * Exercises the base screen class and its presenter template through a small screen that maps
 * button names to events. Build assembles an object tree inside one build scope, and the view
 * registers the widgets when it wakes. A click then goes from the button through HandButton and
 * Send to the OnSendMessage subscribers, where the presenter records event and payload for the
 * test to compare. The view adds its presenter in Awake, so a test that wants none must say so
 * before the scope ends. Each presenter type has its own Instance pointer, which the later tests
 * follow through replacement and destruction.
 */
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/SceneManager.h"
#include "game/screens/framework/ViewFixture.h"
#include "screens/framework/ViewMono.h"
#include "screens/framework/ViewPresenterMono.h"

namespace {

using engine::GameObject;

// One message as the presenter got it. The payload is a copy, so it can be compared after the
// click has returned.
struct Received {
    ViewEvent ve;
    ViewPayload o;
};

// Declared early because the two types need each other: the presenter's base takes ProbeView as a
// template argument, and ProbeView::Awake creates the presenter.
class ProbePresenter;

/// A screen with one button per payload kind and one view-local action.
class ProbeView : public ViewMono {
public:
    // Read once, in Awake. Changing it after the build has ended has no effect.
    bool withPresenter = true;
    // Counts calls, not changes: showing a panel that is already visible still adds one.
    int shows = 0;
    // Set after the base InitPanel has returned, so true also proves that registration ran to its
    // end.
    bool initPanelRan = false;

    void Awake() override;
    void InitPanel() override {
        ViewMono::InitPanel();
        initPanelRan = true;
    }
    // The base returns true while nobody subscribes to OnSendMessage, and the click ends there,
    // the view-local action included. Otherwise the object's name picks the action. A name that
    // matches none sends nothing and still counts as handled.
    bool HandButton(GameObject* btn) override {
        if (ViewMono::HandButton(btn)) return true;
        const std::string& n = btn->name;
        if (n == "btnPlay") Send(ViewEvent::Next);
        if (n == "btnUp") Send(ViewEvent::Upgrade, 2);
        if (n == "btnHold") Send(ViewEvent::Left, true);
        if (n == "btnColor") Send(ViewEvent::ChangeColor, engine::Color(0.25f, 0.5f, 0.75f, 1));
        if (n == "btnCamera") Send(ViewEvent::CameraChange, true);
        // Same event as btnCamera but with an int instead of a bool, so a receiver has to look at
        // the payload's kind and not at the event alone.
        if (n == "btnCameraList") Send(ViewEvent::CameraChange, 3);
        // Handled inside the view: no message is sent, so subscribers don't learn of this click.
        if (n == "btnOpen") SetImageState("imgSub", true);
        return true;
    }
    void ShowPanel() override {
        ++shows;
        ViewMono::ShowPanel();
    }
};

class ProbePresenter : public ViewPresenterMono<ProbePresenter, ProbeView> {
public:
    // Messages in order of arrival. Nothing here empties it, so a test that counts per click must
    // clear it first.
    std::vector<Received> got;
    // Owned by the test and optional; while null, Execute only fills got.
    std::vector<std::string>* journal = nullptr;
    void Execute(ViewEvent ve, const ViewPayload& o) override {
        got.push_back({ve, o});
        if (journal) journal->push_back("presenter");
    }
};

// Defined outside the class because AddComponent needs the complete ProbePresenter type.
void ProbeView::Awake() {
    ViewMono::Awake();
    if (withPresenter) gameObject()->AddComponent<ProbePresenter>();
}

class OtherPresenter;
/// A second screen type; it notes whether the probe screen, built before it
/// in the same scene, was reachable when it started.
class OtherView : public ViewMono {
public:
    bool sawProbeInstance = false;
    void Awake() override;
};
class OtherPresenter : public ViewPresenterMono<OtherPresenter, OtherView> {};
void OtherView::Awake() {
    ViewMono::Awake();
    // Read before this view adds its own presenter, so the result depends only on whether the
    // probe screen has already woken.
    sawProbeInstance = ProbePresenter::Instance.get() != nullptr;
    gameObject()->AddComponent<OtherPresenter>();
}

// Collects the keys in the dictionary's own iteration order. The callers expect a single key, so
// that order doesn't matter to them.
template <typename M>
std::vector<std::string> Keys(const M& dict) {
    std::vector<std::string> out;
    for (auto& [k, v] : dict)
        out.push_back(k);
    return out;
}

class ViewMonoTest : public ViewTest {
protected:
    /// A probe screen whose panel holds what fill adds. With a child panel the
    /// panel starts hidden, as most screens do.
    ProbeView* Build(const std::function<void(GameObject* panel)>& fill, bool withPresenter = true,
                     bool childPanel = false) {
        ProbeView* view = nullptr;
        // The scope holds back Awake until the lambda is done. The flag, the panel and the widgets
        // are all added after AddComponent, yet must be in place when the view wakes; without the
        // scope Awake would see the default flag and an empty tree.
        engine::BuildScope([&] {
            GameObject* root = GameObject::Create("ProbeView");
            view = root->AddComponent<ProbeView>();
            view->withPresenter = withPresenter;
            // Without a child panel the widgets hang directly on the view's own object.
            GameObject* panel = root;
            if (childPanel) {
                panel = Node("Panel", root, false);
                view->ViewObject = panel;
            }
            if (fill) fill(panel);
        });
        return view;
    }
    // Null for a view built with withPresenter false.
    static ProbePresenter* PresenterOf(ProbeView* v) { return v->GetComponent<ProbePresenter>(); }
};

TEST_F(ViewMonoTest, RegistersPrefixedWidgetsUnderInactiveBranches) {
    GameObject* branch = nullptr;
    engine::Button* play = nullptr;
    engine::Button* unprefixed = nullptr;
    ProbeView* view = Build([&](GameObject* panel) {
        branch = Node("Branch", panel, false);
        play = AddButton("btnPlay", branch);
        unprefixed = AddButton("Play", panel);
        AddText("txtScore", branch);
        AddText("Score", panel);
        AddImage("imgSub", branch, false);
    });

    // Comparing whole key lists also proves that the unprefixed "Play" and "Score" were left out,
    // not just that the prefixed names were found.
    EXPECT_EQ(Keys(view->ButtonDict), std::vector<std::string>{"btnPlay"});
    EXPECT_EQ(Keys(view->TextDict), std::vector<std::string>{"txtScore"});
    // The buttons' own background images carry button names: not images of the view.
    EXPECT_EQ(Keys(view->ImgDict), std::vector<std::string>{"imgSub"});
    EXPECT_EQ(unprefixed->onClick.listenerCount(), 0);
    EXPECT_TRUE(view->initPanelRan);

    // The listener was attached while the branch was hidden. Exactly one message after showing it
    // means that activation doesn't wire the button a second time.
    branch->SetActive(true);
    Click(play);
    ASSERT_EQ(PresenterOf(view)->got.size(), 1u);
    EXPECT_EQ(PresenterOf(view)->got[0].ve, ViewEvent::Next);
}

TEST_F(ViewMonoTest, RepeatedNamesAreLoggedAndTheFirstKeepsItsEntry) {
    engine::Button* first = nullptr;
    engine::Button* second = nullptr;
    ProbeView* view = Build([&](GameObject* panel) {
        first = AddButton("btnPlay", panel);
        // Placed under another parent: names must be unique across the whole panel, not just among
        // siblings.
        second = AddButton("btnPlay", Node("Other", panel));
        AddText("txtScore", panel);
        AddText("txtScore", panel);
        AddImage("imgA", panel);
        AddImage("imgA", panel);
        AddButton("btnUp", panel);
    });

    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, " Button has key"));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, " TextDict has key:txtScore"));
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, " ImgDict has key"));
    EXPECT_EQ(view->GetButton("btnPlay"), first);
    // Start-up goes on past the repeat.
    EXPECT_NE(view->GetButton("btnUp"), nullptr);
    EXPECT_TRUE(view->initPanelRan);
    // The repeated button is still wired and dispatches by its name.
    Click(second);
    // Dispatch goes by the clicked object's name, so a button that lost its dictionary entry still
    // sends the event.
    ASSERT_EQ(PresenterOf(view)->got.size(), 1u);
    EXPECT_EQ(PresenterOf(view)->got[0].ve, ViewEvent::Next);
}

TEST_F(ViewMonoTest, NothingHappensUntilSomeoneListens) {
    engine::Button* play = nullptr;
    engine::Button* open = nullptr;
    engine::Image* sub = nullptr;
    ProbeView* view = Build(
        [&](GameObject* panel) {
            play = AddButton("btnPlay", panel);
            open = AddButton("btnOpen", panel);
            sub = AddImage("imgSub", panel, false);
        },
        /*withPresenter=*/false);

    // The qualified call skips ProbeView's override and asks the base alone. True means the click
    // is to go no further.
    EXPECT_TRUE(view->ViewMono::HandButton(play->gameObject()));
    Click(play);
    Click(open);
    EXPECT_FALSE(sub->gameObject()->activeSelf()) << "no view-local action before a subscriber";

    std::vector<ViewEvent> seen;
    // A plain listener is enough to open the way; it doesn't have to be a presenter.
    view->OnSendMessage.AddListener([&](ViewEvent ve, const ViewPayload&) { seen.push_back(ve); });
    EXPECT_FALSE(view->ViewMono::HandButton(play->gameObject()));
    Click(play);
    Click(open);
    // Both buttons were clicked, but btnOpen works inside the view, so only Next arrives.
    EXPECT_EQ(seen, std::vector<ViewEvent>{ViewEvent::Next});
    EXPECT_TRUE(sub->gameObject()->activeSelf());
}

TEST_F(ViewMonoTest, EachSenderDeliversItsOwnPayloadKind) {
    struct Case {
        const char* button;
        ViewEvent ve;
        ViewPayload payload;
    };
    const Case cases[] = {
        {"btnPlay", ViewEvent::Next, std::monostate{}},
        {"btnUp", ViewEvent::Upgrade, 2},
        {"btnHold", ViewEvent::Left, true},
        {"btnColor", ViewEvent::ChangeColor, engine::Color(0.25f, 0.5f, 0.75f, 1)},
        // One event value, two kinds: the HUD button sends a bool, the settings list a number.
        {"btnCamera", ViewEvent::CameraChange, true},
        {"btnCameraList", ViewEvent::CameraChange, 3},
    };
    std::vector<engine::Button*> buttons;
    ProbeView* view = Build([&](GameObject* panel) {
        // Buttons are added in the order of the cases, so buttons[i] belongs to cases[i] in the
        // loop below.
        for (const Case& c : cases)
            buttons.push_back(AddButton(c.button, panel));
    });
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].button);
        // Drops the previous case's message, so the size check counts this click only.
        PresenterOf(view)->got.clear();
        Click(buttons[i]);
        ASSERT_EQ(PresenterOf(view)->got.size(), 1u);
        EXPECT_EQ(PresenterOf(view)->got[0].ve, cases[i].ve);
        // Comparing the payloads covers the kind as well; the separate index check lets a failure
        // tell a wrong kind from a wrong value.
        EXPECT_EQ(PresenterOf(view)->got[0].o.index(), cases[i].payload.index());
        EXPECT_TRUE(PresenterOf(view)->got[0].o == cases[i].payload);
    }
}

TEST_F(ViewMonoTest, SubscribersRunInSubscriptionOrder) {
    engine::Button* play = nullptr;
    ProbeView* view = Build([&](GameObject* panel) { play = AddButton("btnPlay", panel); });
    std::vector<std::string> journal;
    // The presenter subscribed during the build, ahead of the two listeners added next, and so
    // must come first in the journal.
    PresenterOf(view)->journal = &journal;
    view->OnSendMessage.AddListener([&](ViewEvent, const ViewPayload&) { journal.push_back("a"); });
    view->OnSendMessage.AddListener([&](ViewEvent, const ViewPayload&) { journal.push_back("b"); });
    Click(play);
    EXPECT_EQ(journal, (std::vector<std::string>{"presenter", "a", "b"}));
}

TEST_F(ViewMonoTest, ShowAndHideChangeThePanelOnlyWhenNeeded) {
    ActivityProbe* probe = nullptr;
    ProbeView* view = Build(
        [&](GameObject* panel) {
            // Sits on the panel itself, so it counts real changes of visibility rather than calls.
            probe = panel->AddComponent<ActivityProbe>();
            AddButton("btnPlay", panel);
            AddImage("imgSub", panel);
        },
        true, /*childPanel=*/true);
    GameObject* panel = view->Panel();
    // The panel has to be a separate object here, so that hiding it leaves the view's own object
    // active.
    ASSERT_NE(panel, view->gameObject());

    PresenterOf(view)->ShowPanel();
    PresenterOf(view)->ShowPanel();
    EXPECT_EQ(view->shows, 2) << "the presenter goes through the view's own ShowPanel";
    EXPECT_TRUE(panel->activeSelf());
    // Two calls but one enable: the second finds the panel already active and leaves it alone.
    EXPECT_EQ(probe->enables, 1);

    PresenterOf(view)->HidePanel();
    PresenterOf(view)->HidePanel();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(probe->disables, 1);

    // The setters act on registered widgets and ignore names that are not there.
    view->SetButtonActive("btnPlay", false);
    view->SetButtonInteractable("btnPlay", false);
    view->SetImageState("imgSub", false);
    view->SetButtonActive("btnNothing", false);
    view->SetImageState("imgNothing", true);
    EXPECT_EQ(view->GetButton("btnNothing"), nullptr);
    // The panel is hidden by now, so the checks read each object's own flag, which doesn't depend
    // on its parents.
    EXPECT_FALSE(view->GetButton("btnPlay")->gameObject()->activeSelf());
    EXPECT_FALSE(view->GetButton("btnPlay")->interactable());
    EXPECT_FALSE(view->GetImage("imgSub")->gameObject()->activeSelf());
}

TEST_F(ViewMonoTest, EachPresenterTypeKeepsItsOwnInstance) {
    ProbeView* first = nullptr;
    OtherView* other = nullptr;
    // One scene build: the probe screen starts first, then the other one.
    engine::BuildScope([&] {
        // Creation order within the scope is the order in which the views wake.
        first = GameObject::Create("ProbeView")->AddComponent<ProbeView>();
        other = GameObject::Create("OtherView")->AddComponent<OtherView>();
    });
    EXPECT_TRUE(other->sawProbeInstance) << "a presenter is reachable before the next view starts";
    EXPECT_EQ(ProbePresenter::Instance.get(), PresenterOf(first));
    EXPECT_EQ(OtherPresenter::Instance.get(), other->GetComponent<OtherPresenter>());

    ProbeView* second = Build({});
    // The newest presenter of a type takes over Instance even though the first one is still alive;
    // the other type's pointer is untouched.
    EXPECT_EQ(ProbePresenter::Instance.get(), PresenterOf(second));
    EXPECT_EQ(OtherPresenter::Instance.get(), other->GetComponent<OtherPresenter>());

    engine::Destroy(second->gameObject());
    Frames();
    // Instance doesn't fall back to the first screen's presenter, which still exists.
    EXPECT_EQ(ProbePresenter::Instance.get(), nullptr) << "a gone presenter reads empty";
}

TEST_F(ViewMonoTest, AGonePresenterNoLongerListens) {
    engine::Button* play = nullptr;
    ProbeView* view = Build([&](GameObject* panel) { play = AddButton("btnPlay", panel); });
    // Removes the presenter component only; the view and its buttons live on.
    engine::Destroy(PresenterOf(view));
    Frames();
    EXPECT_FALSE(view->HasSubscriber());
    // With the last subscriber gone the base is back to stopping clicks, as before anyone had
    // listened.
    EXPECT_TRUE(view->ViewMono::HandButton(play->gameObject()));
}

}  // namespace
