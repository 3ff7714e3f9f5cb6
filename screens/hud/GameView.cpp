/*
 * Turns presses and releases of the driving buttons into view events carrying true or false, and
 * shows the boost reserve. InitPanel hangs a listener on each live button; its callbacks run
 * through OnDown and OnUp, which keep held_ current, to BTN, which finds the event by the object's
 * name. Pause goes by click instead, through HandButton. HidePanel uses held_ to send releases
 * that no finger will report any more.
 */
#include "screens/hud/GameView.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/log/Debug.h"
#include "screens/framework/EventTriggerListener.h"
#include "screens/hud/GameViewPresenter.h"

namespace {

std::optional<ViewEvent> HeldEventOf(const std::string& name) {
    if (name == GameView::btnThrottleW || name == GameView::btnThrottleG ||
        name == GameView::btnThrottleA)
        return ViewEvent::Throttle;
    if (name == GameView::btnBrakeW || name == GameView::btnBrakeG || name == GameView::btnBrakeA)
        return ViewEvent::Brake;
    if (name == GameView::btnSteerLeft) return ViewEvent::Left;
    if (name == GameView::btnSteerRight) return ViewEvent::Right;
    if (name == GameView::btnFull) return ViewEvent::Full;
    if (name == GameView::btnHorn) return ViewEvent::Horn;
    if (name == GameView::btnCamera) return ViewEvent::CameraChange;
    // "btnPause" ends up here too: it gets a listener like the rest, but BTN then sends nothing
    // for it.
    return std::nullopt;
}

}  // namespace

void GameView::Awake() {
    ViewMono::Awake();
    gameObject()->AddComponent<GameViewPresenter>();
}

void GameView::InitPanel() {
    ViewMono::InitPanel();
    // The callbacks hold the view weakly, so one that fires after its destruction does nothing.
    engine::Weak<GameView> self(this);
    for (auto& [name, button] : ButtonDict) {
        engine::Button* b = button.get();
        if (!b) continue;
        auto* listener = b->gameObject()->AddComponent<EventTriggerListener>();
        listener->onDown = [self](engine::GameObject* go) {
            if (GameView* v = self.get()) v->OnDown(go);
        };
        listener->onUp = [self](engine::GameObject* go) {
            if (GameView* v = self.get()) v->OnUp(go);
        };
    }
    imgFull = GetImage("imgFull");
    if (!imgFull)
        engine::Debug::LogError("{}: the controls have no image 'imgFull'", gameObject()->name);
}

void GameView::OnDown(engine::GameObject* go) {
    if (!go) return;
    // A repeated press without a release must not enter the button twice, though its event is sent
    // again.
    auto it = std::find_if(held_.begin(), held_.end(), [go](auto& w) { return w.get() == go; });
    if (it == held_.end()) held_.emplace_back(go);
    BTN(go, true);
}

void GameView::OnUp(engine::GameObject* go) {
    if (!go) return;
    std::erase_if(held_, [go](auto& w) { return !w || w.get() == go; });
    BTN(go, false);
}

void GameView::BTN(engine::GameObject* go, bool b) {
    if (!go || !HasSubscriber()) return;
    if (auto ve = HeldEventOf(go->name)) Send(*ve, b);
}

bool GameView::HandButton(engine::GameObject* btn) {
    if (ViewMono::HandButton(btn)) return true;
    if (btn->name == btnPause) Send(ViewEvent::Pause);
    return true;
}

void GameView::UpdateImgFull(float f) {
    if (engine::Image* gauge = imgFull.get()) gauge->SetFillAmount(f * 0.1f);
    // Written as a negation so that NaN counts as empty, like zero and negative values.
    const bool empty = !(f > 0);
    // Called every step: the button is looked up only when the tank has just
    // run dry or refilled.
    if (empty == dimmed_) return;
    engine::Button* boost = GetButton(btnFull);
    auto* face = boost ? boost->GetComponent<engine::Image>() : nullptr;
    // dimmed_ keeps its old value here, so the next call tries again.
    if (!face) return;
    if (empty) {
        fullColor_ = face->color;
        face->color = engine::Color(fullColor_.r * 0.4f, fullColor_.g * 0.4f, fullColor_.b * 0.4f,
                                    fullColor_.a * 0.6f);
    } else {
        face->color = fullColor_;
    }
    dimmed_ = empty;
}

void GameView::HidePanel() {
    // Emptied before the loop, so an OnDown or OnUp arriving during it cannot invalidate the
    // iteration.
    auto stillHeld = std::move(held_);
    held_.clear();
    // Only the driving state needs letting go; the horn's and the camera's
    // release would just sound again (over the crash, say).
    for (auto& w : stillHeld) {
        engine::GameObject* go = w.get();
        if (!go) continue;
        auto ve = HeldEventOf(go->name);
        if (ve && *ve != ViewEvent::Horn && *ve != ViewEvent::CameraChange) BTN(go, false);
    }
    ViewMono::HidePanel();
}
