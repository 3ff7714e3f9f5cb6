/*
 * Builds pop-up views by hand and checks how they are shown, replaced and closed, and where their
 * store buttons send the player. BuildPopup or BuildShare has to run first, because the presenter
 * instance is available only once its view has been built. The tests then act through the
 * presenter or click buttons found by name. Requested addresses are caught by the fake host or the
 * fixture's own list, so no page is launched.
 */
#include <string>
#include <vector>

#include "engine/device/Application.h"
#include "game/screens/framework/ViewFixture.h"
#include "game/support/FakeHost.h"
#include "host/GameManager.h"
#include "screens/popups/PopularizeView.h"
#include "screens/popups/PopularizeViewPresenter.h"
#include "screens/popups/ShareView.h"
#include "screens/popups/ShareViewPresenter.h"
#include "screens/popups/TipView.h"
#include "screens/popups/TipViewPresenter.h"

namespace {

using engine::GameObject;

const std::string kStore = "https://play.google.com/store/apps/details?id=";

/// The menu scene's pop-ups, laid out as the content does: the view on an
/// active object, its panel hidden below it.
class PopupsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // The launcher holds a pointer to this fixture and reports success, so page requests land
        // in the opened list instead of leaving the test.
        engine::Application::SetUrlLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }

    // Makes an active root carrying the view and an inactive panel below it, which receives the
    // named texts and buttons. The wiring is done inside one BuildScope, so the panel and its
    // children are in place when the scope closes.
    template <typename V>
    V* BuildPopup(const std::string& name, const std::vector<std::string>& buttons,
                  const std::vector<std::string>& texts) {
        V* view = nullptr;
        engine::BuildScope([&] {
            GameObject* root = GameObject::Create(name);
            view = root->AddComponent<V>();
            GameObject* panel = Node(name + "Panel", root, false);
            // Replaced by each build: after two pop-ups the pointer belongs to the later one's
            // panel.
            probe = panel->AddComponent<ActivityProbe>();
            view->ViewObject = panel;
            for (const auto& t : texts)
                AddText(t, panel);
            for (const auto& b : buttons)
                AddButton(b, panel);
        });
        return view;
    }
    ShareView* BuildShare() {
        return BuildPopup<ShareView>(
            "ShareView", {"btnLeft", "btnRight", "btnClose", "btnYes", "btnNo"}, {"txtTitle"});
    }
    // Finds the button through the view and passes it to the base Click, which this overload
    // hides. The name must be one that was given to BuildPopup.
    static void Click(ViewMono* view, const std::string& button) {
        ViewTest::Click(view->GetButton(button));
    }
    // The panel's own flag is enough, because the root above it is created active.
    static bool Shown(ViewMono* view) { return view->Panel()->activeSelf(); }

    ActivityProbe* probe = nullptr;
    std::vector<std::string> opened;
};

TEST_F(PopupsTest, EachTipReplacesTheLastAndIsShownAnew) {
    TipView* view = BuildPopup<TipView>("TipView", {}, {"txtMessage"});
    TipViewPresenter* tip = TipViewPresenter::Instance.get();
    ASSERT_NE(tip, nullptr);

    tip->UpdateTipMessage("NOT Enough Coins");
    EXPECT_TRUE(Shown(view));
    EXPECT_EQ(view->GetText("txtMessage")->text, "NOT Enough Coins");

    tip->UpdateTipMessage("Upgrade Success");
    EXPECT_EQ(view->GetText("txtMessage")->text, "Upgrade Success");
    // Two shows with one hide between them: enable 1, disable 1, enable 2. Changing only the text
    // would leave the counts at 1 and 0.
    EXPECT_EQ(probe->disables, 1) << "the tip up is taken down first";
    EXPECT_EQ(probe->enables, 2);

    tip->HidePanel();
    EXPECT_FALSE(Shown(view));
}

TEST_F(PopupsTest, ShareOpensInItsQuitOrMoreGamesForm) {
    ShareView* view = BuildShare();
    auto yesNoShown = [&] {
        return view->GetButton("btnYes")->gameObject()->activeSelf() &&
               view->GetButton("btnNo")->gameObject()->activeSelf();
    };

    ShareViewPresenter::Instance->ShowPanelAndMore();
    EXPECT_TRUE(Shown(view));
    EXPECT_FALSE(view->GetButton("btnYes")->gameObject()->activeSelf());
    EXPECT_FALSE(view->GetButton("btnNo")->gameObject()->activeSelf());
    EXPECT_EQ(view->GetText("txtTitle")->text, "MORE");

    // Shown over the other form on the same view, so ShowPanel has to bring back the two hidden
    // buttons and rewrite the title.
    view->ShowPanel();
    EXPECT_TRUE(yesNoShown());
    EXPECT_EQ(view->GetText("txtTitle")->text, "QUIT");

    // These two must close the panel and do no more. The quit request is read after both, before
    // the one button that raises it is clicked.
    for (const char* closer : {"btnNo", "btnClose"}) {
        SCOPED_TRACE(closer);
        view->ShowPanel();
        Click(view, closer);
        EXPECT_FALSE(Shown(view));
    }
    EXPECT_FALSE(engine::Application::quitRequested());
    view->ShowPanel();
    Click(view, "btnYes");
    EXPECT_TRUE(engine::Application::quitRequested());
}

TEST_F(PopupsTest, StoreButtonsOpenTheirPromotedGame) {
    struct Case {
        const char* button;
        const char* id;
    };
    ShareView* share = BuildShare();
    PopularizeView* popularize =
        BuildPopup<PopularizeView>("PopularizeView", {"btnGame3", "btnClose"}, {});
    // Base-class pointers let two kinds of view share one table of button and expected id.
    const std::pair<ViewMono*, Case> cases[] = {
        {share, {"btnLeft", "com.tarnvale.promob"}},
        {share, {"btnRight", "com.tarnvale.promoa"}},
        {popularize, {"btnGame3", "com.tarnvale.promoc"}},
    };
    auto host = FakeHost::Install();
    for (const auto& [view, c] : cases) {
        SCOPED_TRACE(c.button);
        // Emptied so that the comparison covers this click alone: exactly one address, without a
        // repeat.
        host->urls.clear();
        Click(view, c.button);
        EXPECT_EQ(host->urls, std::vector<std::string>{std::string("market://details?id=") + c.id});

        // In test mode the host is skipped and no page opens either.
        host->urls.clear();
        // Switched on for a single click, because the flag is static and would make the next case
        // skip the host too.
        GameManager::SetTestMode(true);
        Click(view, c.button);
        GameManager::SetTestMode(false);
        EXPECT_TRUE(host->urls.empty());
    }
}

TEST_F(PopupsTest, ShareRejectsEventsItDoesNotRaise) {
    BuildShare();
    // A valid event, but not one this pop-up raises. It must end in a logged error, with no page
    // opened.
    ShareViewPresenter::Instance->Execute(ViewEvent::Rate, {});
    EXPECT_TRUE(Log().Contains(engine::LogLevel::Error, "out of range"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(PopupsTest, PromotionClosesWithItsCloseButton) {
    PopularizeView* view =
        BuildPopup<PopularizeView>("PopularizeView", {"btnGame3", "btnClose"}, {});
    // Opened first, so that the hidden state afterwards is the close button's doing.
    PopularizeViewPresenter::Instance->ShowPanel();
    ASSERT_TRUE(Shown(view));
    Click(view, "btnClose");
    EXPECT_FALSE(Shown(view));
    EXPECT_TRUE(opened.empty());
}

}  // namespace
