/*
 * Draws the host's own interface over the game: at most one modal window, one banner and one tip,
 * all children of a root canvas that is built on first use and kept across scene loads. Opening
 * any of the three first removes its predecessor. A driver component on the root forwards its
 * Update here, which ages and moves the tip, passes keys to the modal and then runs the tick
 * callback. The objects are held through handles that can turn null, so they are checked before
 * use.
 */
#include "platform/desktop/host/HostScreens.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace platform {

using namespace engine;

// The owner is cleared when HostScreens is destroyed, so a driver that outlives it does nothing.
void HostScreensDriver::Update() {
    if (owner) owner->Update();
}

// The driver is cut loose before the root is destroyed, so a late Update cannot reach a dead
// owner. Without a current World there is nothing left to ask for the destruction.
HostScreens::~HostScreens() {
    if (HostScreensDriver* d = driver_.get()) d->owner = nullptr;
    if (GameObject* r = root_.get())
        if (World* w = World::Current()) w->Destroy(r);
}

GameObject* HostScreens::Root() {
    if (GameObject* r = root_.get()) return r;
    GameObject* r = GameObject::Create("HostScreens");
    r->AddComponent<Canvas>()->sortingOrder = SortingOrder;
    HostScreensDriver* d = r->AddComponent<HostScreensDriver>();
    d->owner = this;
    driver_ = d;
    DontDestroyOnLoad(r);
    root_ = r;
    // The World keeps this listener and nothing here removes it, so it holds a weak pointer
    // instead of this; once self_ is released the lock fails and the call does nothing.
    std::weak_ptr<HostScreens*> self = self_;
    World::Current()->AddSceneLoadedListener([self](Scene&) {
        if (auto s = self.lock())
            if ((*s)->sceneLoaded_) (*s)->sceneLoaded_();
    });
    return r;
}

// Both anchor corners are the same point, so size is absolute and pos runs from that point to the
// box's centre. Anchor {0.5, 1} with pos {0, -20} and height 40 puts the upper edge exactly on the
// parent's. Pointers pass through unless the caller turns raycastTarget on.
Image* HostScreens::Box(Transform* parent, const std::string& name, Vec2 anchor, Vec2 pos,
                        Vec2 size, Color color) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go)->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->raycastTarget = false;
    return img;
}

Text* HostScreens::Label(Transform* parent, const std::string& name, const std::string& text,
                         Vec2 anchor, Vec2 pos, Vec2 size, int fontSize, TextAnchor align,
                         Color color, bool bold) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go)->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

// The caption is as large as the button, but labels take no pointer, so a click on the words still
// reaches the button.
Button* HostScreens::MakeButton(Transform* parent, const std::string& name,
                                const std::string& caption, Vec2 anchor, Vec2 pos, Vec2 size,
                                Color color, std::function<void()> onClick, int fontSize) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(go)->Set(anchor, anchor, {0.5f, 0.5f}, pos, size);
    go->AddComponent<Image>()->color = color;
    auto* b = go->AddComponent<Button>();
    b->onClick.AddListener(std::move(onClick));
    Label(go->transform(), "Label", caption, {0.5f, 0.5f}, {0, 0}, size, fontSize,
          TextAnchor::MiddleCenter, Palette::text, true);
    return b;
}

// Returns the window's transform for the caller to fill. A modal that is replaced goes through
// CloseModal, so its onClose is dropped without being called. primary_ is cleared here too, so a
// default action has to be set after this call.
Transform* HostScreens::OpenModal(const std::string& name, const std::string& title,
                                  std::function<void()> onClose) {
    CloseModal();
    HideTip();
    GameObject* r = Root();
    GameObject* m = GameObject::Create(name, r->transform());
    RectTransform::Of(m)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The backdrop takes every pointer while the screen is up.
    auto* shade = m->AddComponent<Image>();
    shade->color = Palette::shade;
    shade->raycastTarget = true;
    Image* window =
        Box(m->transform(), "Window", {0.5f, 0.5f}, {0, 0}, {WindowW, WindowH}, Palette::window);
    window->raycastTarget = true;
    Transform* w = window->transform();
    Label(w, "txtHostTitle", title, {0.5f, 1}, {0, -44}, {WindowW - 160, 56}, 34,
          TextAnchor::MiddleCenter, Palette::accent, true);
    MakeButton(
        w, "btnHostClose", "X", {1, 1}, {-40, -40}, {56, 56}, Palette::stop,
        [this] { CloseByPlayer(); }, 28);
    modal_ = m;
    // The modal's keys are its own: the game's focus waits until it closes.
    if (engine::FocusNavigator* nav = engine::FocusNavigator::Current()) nav->StandAsideWhile(m);
    // Update ignores keys during this frame; otherwise the key press that opened the window could
    // also close it or trigger its button.
    modalFrame_ = Time::frameCount();
    onClose_ = std::move(onClose);
    primary_ = nullptr;
    // The old focus belonged to the previous window, so the first MoveFocus here starts from an
    // end of the new button list.
    focused_.reset();
    focusFrame_.reset();
    return w;
}

void HostScreens::MoveFocus(int step) {
    GameObject* m = modal_.get();
    if (!m) return;
    // The close button is left to Escape, unless it is the window's only one
    // (the scores, the awards): then the keys show it too.
    std::vector<Button*> buttons;
    Button* close = nullptr;
    for (Button* b : m->GetComponentsInChildren<Button>())
        if (b->gameObject()->name != "btnHostClose")
            buttons.push_back(b);
        else
            close = b;
    if (buttons.empty() && close) buttons.push_back(close);
    if (buttons.empty()) return;
    int n = static_cast<int>(buttons.size());
    int at = -1;
    // If the focused button is gone or nothing was focused yet, at stays -1.
    for (int i = 0; i < n; ++i)
        if (buttons[static_cast<std::size_t>(i)] == focused_.get()) at = i;
    // Without a focus, a forward step starts at the first button and a backward one at the last.
    // Otherwise it wraps; adding n keeps the remainder from being negative: 0 with step -1 of 3
    // gives (-1 + 3) % 3 = 2.
    at = at < 0 ? (step > 0 ? 0 : n - 1) : ((at + step) % n + n) % n;
    Button* b = buttons[static_cast<std::size_t>(at)];
    if (GameObject* f = focusFrame_.get()) engine::Destroy(f);
    // A frame drawn over the focused button's edges.
    GameObject* frame = GameObject::Create("HostFocus", b->transform());
    RectTransform::Of(frame)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Each pair holds the lower and upper anchor of one edge: top, bottom, left, right. The edge
    // stretches between them and gets its 6 units of thickness in the other direction, so the
    // frame follows any button size.
    const Vec2 sides[4][2] = {
        {{0, 1}, {1, 1}}, {{0, 0}, {1, 0}}, {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}};
    for (const auto& side : sides) {
        GameObject* edge = GameObject::Create("Edge", frame->transform());
        const bool across = side[0].y == side[1].y;
        RectTransform::Of(edge)->Set(side[0], side[1], {0.5f, 0.5f}, {0, 0},
                                     across ? Vec2{0, 6} : Vec2{6, 0});
        auto* img = edge->AddComponent<Image>();
        img->color = Palette::accent;
        img->raycastTarget = false;
    }
    focused_ = b;
    focusFrame_ = frame;
}

void HostScreens::CloseByPlayer() {
    // Taken out first because CloseModal clears onClose_, and called last so that the callback may
    // open another modal without it being closed again here.
    std::function<void()> onClose = std::move(onClose_);
    CloseModal();
    if (onClose) onClose();
}

// Closes without telling anyone; CloseByPlayer is the path that runs onClose. The window is
// deactivated before it is destroyed, so it is hidden at once whenever the destruction itself
// takes place.
void HostScreens::CloseModal() {
    onClose_ = nullptr;
    primary_ = nullptr;
    if (GameObject* m = modal_.get()) {
        m->SetActive(false);
        engine::Destroy(m);
    }
    modal_.reset();
}

bool HostScreens::modalOpen() const {
    GameObject* m = modal_.get();
    return m && m->activeSelf();
}

std::string HostScreens::modalName() const {
    return modalOpen() ? modal_->name : std::string();
}

void HostScreens::ShowBanner(const std::string& title) {
    HideBanner();
    GameObject* r = Root();
    // One line across the top edge, between the corner buttons of the game's screens.
    Image* strip = Box(r->transform(), "HostBanner", {0.5f, 1}, {0, -20}, {620, 40},
                       Color(0.08f, 0.09f, 0.12f, 0.92f));
    Image* tag =
        Box(strip->transform(), "imgBannerTag", {0, 0.5f}, {30, 0}, {44, 28}, Palette::accent);
    Label(tag->transform(), "txtBannerTag", "AD", {0.5f, 0.5f}, {0, 0}, {44, 28}, 16,
          TextAnchor::MiddleCenter, Palette::window, true);
    // The title is moved right to clear the tag: measured from the strip's centre the tag ends at
    // -258 and the title begins at 28 - 270 = -242.
    Label(strip->transform(), "txtBannerTitle", title, {0.5f, 0.5f}, {28, 0}, {540, 36}, 20,
          TextAnchor::MiddleLeft, Palette::text, true);
    // Under any open screen: the banner never covers one.
    strip->transform()->SetSiblingIndex(0);
    banner_ = strip->gameObject();
}

void HostScreens::HideBanner() {
    if (GameObject* b = banner_.get()) {
        b->SetActive(false);
        engine::Destroy(b);
    }
    banner_.reset();
}

bool HostScreens::bannerShown() const {
    GameObject* b = banner_.get();
    return b && b->activeSelf();
}

void HostScreens::HideTip() {
    if (GameObject* t = tip_.get()) {
        t->SetActive(false);
        engine::Destroy(t);
    }
    tip_.reset();
    // A zero here also stops the countdown and the re-placing in Update.
    tipLeft_ = 0;
}

namespace {

float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    // Both sides must be positive: for rectangles apart in both directions, two negative lengths
    // would multiply to a positive area. Touching edges count as 0.
    return w > 0 && h > 0 ? w * h : 0;
}

// The texts and controls on screen now, in screen pixels: what a tip must not
// cover. What a screen-filling backdrop hides (a window open over a screen)
// is no longer on screen.
std::vector<Rect> TitlesAndControls(const GameObject* tip) {
    std::vector<Rect> taken;
    const Rect screen(0, 0, static_cast<float>(Screen::width()),
                      static_cast<float>(Screen::height()));
    // This relies on canvases and draw lists running from back to front: a backdrop then clears
    // only what was collected beneath it, and whatever is drawn over it is still added.
    for (Canvas* canvas : Canvas::ActiveCanvases())
        for (const Canvas::Drawn& d : canvas->drawList()) {
            Graphic* g = d.graphic;
            if (!Canvas::Shown(g)) continue;
            GameObject* go = g->gameObject();
            // The tip's own label would otherwise count as an obstacle and push the tip away from
            // its own place.
            if (tip && go->transform()->IsChildOf(tip->transform())) continue;
            if (g->kind() == Graphic::Kind::Image && g->raycastTarget && g->drawColor().a >= 0.5f &&
                Overlap(RectTransform::ScreenRectOf(go), screen) >= screen.width * screen.height)
                taken.clear();
            // A control counts even without words on it; text counts only if it is not empty and
            // not almost transparent.
            const bool control = go->GetComponent<Selectable>() != nullptr;
            const auto* text =
                g->kind() == Graphic::Kind::Text ? static_cast<const Text*>(g) : nullptr;
            const bool words = text && !text->text.empty() && g->drawColor().a > 0.05f;
            if (control || words) taken.push_back(RectTransform::ScreenRectOf(go));
        }
    return taken;
}

}  // namespace

// Size, margin and the returned top are in canvas units, while the obstacles are in pixels, hence
// the scale factor. top is measured down from the upper edge.
HostScreens::TipPlace HostScreens::PlaceTip(Vec2 size, float margin) {
    Canvas* canvas = Root()->GetComponent<Canvas>();
    const float scale = canvas->scaleFactor();
    const Vec2 units = canvas->size();
    const std::vector<Rect> taken = TitlesAndControls(tip_.get());
    size.x = std::min(size.x, units.x - 2 * margin);
    // From the top down, the first place clear of every title and control by
    // the margin; where none is, the place that covers the least.
    constexpr float kStep = 2;
    TipPlace best{size, margin, -1};  // covered < 0: nothing tried yet
    for (float top = margin; top + size.y + margin <= units.y; top += kStep) {
        // The tested area is the box grown by the margin on each side, with y counted from the
        // bottom. At scale 1 on a 1280 by 720 canvas, a 900 by 56 box with margin 6 and top 6
        // gives x 184, y 652, width 912 and height 68, which reaches 720.
        const Rect place((units.x - size.x) / 2 * scale - margin * scale,
                         (units.y - top - size.y - margin) * scale, (size.x + 2 * margin) * scale,
                         (size.y + 2 * margin) * scale);
        float covered = 0;
        for (const Rect& r : taken)
            covered += Overlap(place, r);
        // The strict comparison keeps the highest of equally good places. Obstacles that overlap
        // each other are counted twice, so covered is a score and not an exact area.
        if (best.covered < 0 || covered < best.covered) {
            best.top = top;
            best.covered = covered;
        }
        if (covered == 0) break;
    }
    return best;
}

void HostScreens::Tip(const std::string& text, double seconds) {
    HideTip();
    GameObject* r = Root();
    // Over the modal, if one is up: the tip is made last.
    Image* box = Box(r->transform(), "HostTip", {0.5f, 1.0f}, {0, 0}, {900, 56},
                     Color(0.05f, 0.05f, 0.07f, 0.94f));
    Label(box->transform(), "txtHostTip", text, {0.5f, 0.5f}, {0, 0}, {880, 52}, 22,
          TextAnchor::MiddleCenter, Palette::text);
    tip_ = box->gameObject();
    tipLeft_ = seconds;
    // With no time left on this timer, the next Update places the tip again; the call below has to
    // follow the setting of tip_, which it works on.
    tipPlaceLeft_ = 0;
    PlaceTipBox();
}

void HostScreens::PlaceTipBox() {
    GameObject* box = tip_.get();
    if (!box) return;
    // The tip goes where it covers no title or button of the screens
    // beneath, the host's own included; where the box does not fit, a slim
    // strip the width of the screen may (the results leave only the bottom
    // edge free).
    TipPlace place = PlaceTip({900, 56}, 6);
    int fontSize = 22;
    if (place.covered > 0) {
        // The strip is taken only where it covers nothing at all; otherwise the larger box stays
        // at its least covering place, with the larger type.
        TipPlace slim = PlaceTip({1240, 36}, 2);
        if (slim.covered == 0) {
            place = slim;
            fontSize = 18;
        }
    }
    RectTransform* rt = RectTransform::Of(box);
    // The box hangs from the top edge by its centre, so the offset is negative: top 6 and height
    // 56 give -34.
    rt->SetAnchoredPosition({0, -(place.top + place.size.y / 2)});
    rt->SetSizeDelta(place.size);
    if (Transform* label = box->transform()->Find("txtHostTip")) {
        // Keeps the inset that Tip starts with: 900 by 56 leaves a label of 880 by 52.
        RectTransform::Of(label->gameObject())->SetSizeDelta({place.size.x - 20, place.size.y - 4});
        if (auto* text = label->gameObject()->GetComponent<Text>()) text->fontSize = fontSize;
    }
}

std::string HostScreens::tipShown() const {
    GameObject* t = tip_.get();
    if (!t || !t->activeSelf()) return {};
    Transform* label = t->transform()->Find("txtHostTip");
    auto* text = label ? label->gameObject()->GetComponent<Text>() : nullptr;
    return text ? text->text : std::string();
}

void HostScreens::Update() {
    const double now = Time::realtimeSinceStartup();
    // Real time is used, so tips expire even while game time stands still. A negative
    // lastRealtime_ marks the first call, which counts as no time passed.
    const double dt = lastRealtime_ < 0 ? 0 : now - lastRealtime_;
    lastRealtime_ = now;
    if (tipLeft_ > 0) {
        tipLeft_ -= dt;
        if (tipLeft_ <= 0) {
            HideTip();
        } else if ((tipPlaceLeft_ -= dt) <= 0) {
            // What lies beneath may have changed since the tip came (the
            // window it was placed over has closed): it moves off whatever
            // title or button now shows under it.
            tipPlaceLeft_ = kTipReplace;
            PlaceTipBox();
        }
    }
    // The branches form one chain, so at most one key is acted on per frame, closing before
    // confirming and confirming before moving the focus.
    if (modalOpen() && Time::frameCount() != modalFrame_) {
        // The pad's B button arrives as H, its d-pad as the arrows (see the desktop input).
        if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::H)) {
            CloseByPlayer();
        } else if (Input::GetKeyDown(Key::Return) || Input::GetKeyDown(Key::KeypadEnter) ||
                   Input::GetKeyDown(Key::Space)) {
            // A focused button wins over the default action. That action is copied before it runs,
            // because it may close the modal, which clears primary_ in the middle of the call.
            if (Button* b = focused_.get())
                b->onClick.Invoke();
            else if (std::function<void()> act = primary_)
                act();
        } else if (Input::GetKeyDown(Key::Tab)) {
            // Shift+Tab goes back, as on the game's screens.
            MoveFocus(Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift) ? -1 : 1);
        } else if (Input::GetKeyDown(Key::RightArrow) || Input::GetKeyDown(Key::DownArrow)) {
            MoveFocus(1);
        } else if (Input::GetKeyDown(Key::LeftArrow) || Input::GetKeyDown(Key::UpArrow)) {
            MoveFocus(-1);
        }
    }
    // Runs with or without a modal, and after the keys, so the callback already sees a window
    // closed in this frame as closed.
    if (tick_) tick_(dt);
}

}  // namespace platform
