#include "screens/controls/ControlKeys.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "engine/ui/RectTransform.h"
#include "foundation/KeyMap.h"
#include "foundation/SceneName.h"
#include "screens/controls/ControlsViewPresenter.h"
#include "screens/pause/PauseViewPresenter.h"
#include "session/GameMgr.h"

using engine::InputState;
using engine::Key;
using engine::PointerPhase;

namespace {

struct Target {
    std::vector<std::string> widgets;
    float tilt = 0;
};

// The steering keys lean the phone where no steering button is on screen.
Target TargetOf(ControlAction a) {
    constexpr float tilt = ControlKeys::kSteerTilt;
    const float lean = a == ControlAction::SteerLeft    ? -tilt
                       : a == ControlAction::SteerRight ? tilt
                                                        : 0.0f;
    return {ControlKeys::WidgetsOf(a), lean};
}

bool Known(Key k) {
    return k > Key::None && k < Key::Count;
}

std::size_t Idx(Key k) {
    return static_cast<std::size_t>(k);
}

}  // namespace

std::vector<std::string> ControlKeys::WidgetsOf(ControlAction a) {
    // Each action's widget in the three control layouts (buttons, arrows,
    // wheel) where it differs; a finger holds the first one on screen.
    switch (a) {
        case ControlAction::Throttle:
            return {"btnThrottleG", "btnThrottleA", "btnThrottleW"};
        case ControlAction::Brake:
            return {"btnBrakeG", "btnBrakeA", "btnBrakeW"};
        case ControlAction::SteerLeft:
            return {"btnSteerLeft"};
        case ControlAction::SteerRight:
            return {"btnSteerRight"};
        case ControlAction::Boost:
            return {"btnFull"};
        case ControlAction::Horn:
            return {"btnHorn"};
        case ControlAction::Camera:
            return {"btnCamera"};
        case ControlAction::Pause:
            // Escape is "back", as on any desktop: it first closes the pop-up
            // or window on top (the controls page, the calendar, the reel, the
            // paint box, a yes/no question, the settings, a pop-up's X), then
            // resumes or pauses a run. The pause screen's resume button comes
            // before the pause button, which may still be active under the
            // pause panel. The garage goes back to the menu and the map
            // choice back to the garage, through their BACK buttons (the map
            // choice's lies over the garage's). On the menu, it asks whether
            // to leave the game.
            return {"btnCloseControls", "btnSignClose", "btnBonusBack", "btnColorClose",
                    "btnNoQuit",        "btnNoRestart", "btnCloseSet",  "btnClose",
                    "btnResume",        "btnPause",     "btnBack",      "btnExit"};
        case ControlAction::Count:
            break;
    }
    return {};
}

const std::vector<std::string>& ControlKeys::FirstControls() {
    static const std::vector<std::string> names = {
        "btnResume", "btnFree", "btnRestart", "btnBuyCar", "btnNext", "btnPlay", "btnSign0",
        "btnSign1", "btnSign2", "btnSign3", "btnBonusStart",
        // A yes/no question starts on the answer that changes nothing.
        "btnNo", "btnNoQuit", "btnNoRestart"};
    return names;
}

ControlKeys::ControlKeys() {
    nav_.preferred = FirstControls();
}

bool ControlKeys::Driving() {
    GameMgr* mgr = GameMgr::Instance;
    if (!mgr || !engine::World::Current()) return false;
    if (engine::SceneManager::GetActiveScene().name() == SceneName::Garage) return false;
    if (mgr->over || mgr->runEnded()) return false;
    if (PauseViewPresenter* pause = PauseViewPresenter::Instance.get())
        if (PauseView* view = pause->ViewComponent.get())
            if (engine::GameObject* panel = view->Panel(); panel && panel->activeInHierarchy())
                return false;
    return true;
}

bool ControlKeys::FocusOn() const {
    return followKeyMap_ && GameMgr::Instance && !Driving();
}

bool ControlKeys::Navigating() const {
    if (!FocusOn()) return false;
    ControlsViewPresenter* page = ControlsViewPresenter::Instance.get();
    return !(page && page->waitingRow() >= 0);
}

bool ControlKeys::Navigate(Key k, bool down, bool fromPad, InputState& in) {
    KeySet& held = fromPad ? navPad_ : navKeyboard_;
    if (down && !held[Idx(k)] && IsBack(k, fromPad) && Navigating() &&
        engine::FocusNavigator::CloseOpenList()) {
        // Back over an open list closes just the list.
        held[Idx(k)] = true;
        return true;
    }
    if (down) {
        if (held[Idx(k)] || KeyMap::NavigationOf(k, fromPad) == NavAction::None || !Navigating())
            return false;
        held[Idx(k)] = true;
    } else {
        if (!held[Idx(k)]) return false;
        held[Idx(k)] = false;
    }
    switch (KeyMap::NavigationOf(k, fromPad)) {
        case NavAction::Up:
            nav_.Hold(engine::NavDirection::Up, down);
            break;
        case NavAction::Down:
            nav_.Hold(engine::NavDirection::Down, down);
            break;
        case NavAction::Left:
            nav_.Hold(engine::NavDirection::Left, down);
            break;
        case NavAction::Right:
            nav_.Hold(engine::NavDirection::Right, down);
            break;
        case NavAction::Next:
            if (down) nav_.Tab(keyboard_[Idx(Key::LeftShift)] || keyboard_[Idx(Key::RightShift)]);
            break;
        case NavAction::Press:
            nav_.Submit(down, in);
            break;
        case NavAction::Back:
            // The pad's B is "back" here, as its Start is.
            pad_[Idx(Key::Escape)] = down;
            Sync(in);
            break;
        case NavAction::None:
            break;
    }
    return true;
}

bool ControlKeys::IsBack(Key k, bool fromPad) {
    if (fromPad) return k == Key::Escape || k == Key::P || k == Key::H;
    const std::vector<Key> keys = KeyMap::KeysOf(ControlAction::Pause);
    return std::find(keys.begin(), keys.end(), k) != keys.end();
}

void ControlKeys::BindGameControls() {
    followKeyMap_ = true;
    keyMapVersion_ = KeyMap::version();
    bindings_.Clear();
    for (const KeyMap::Action& a : KeyMap::Actions()) {
        Target t = TargetOf(a.action);
        // The controller stands for the default keys.
        bindings_.Bind(KeyMap::KeysOf(a.action), t.widgets, t.tilt, a.defaults);
    }
}

bool ControlKeys::Held(const KeyBindings::Binding& b) const {
    return std::any_of(b.keys.begin(), b.keys.end(),
                       [&](Key k) { return Known(k) && keyboard_[Idx(k)]; }) ||
           std::any_of(b.padKeys.begin(), b.padKeys.end(),
                       [&](Key k) { return Known(k) && pad_[Idx(k)]; });
}

engine::GameObject* ControlKeys::FindWidget(const KeyBindings::Binding& b) const {
    for (const std::string& name : b.widgets)
        if (engine::GameObject* go = engine::GameObject::Find(name)) return go;
    return nullptr;
}

void ControlKeys::TryPress(int index, InputState& in) {
    BindingState& s = states_[static_cast<std::size_t>(index)];
    engine::GameObject* go = FindWidget(bindings_.bindings()[static_cast<std::size_t>(index)]);
    if (!go) return;
    s.position = engine::RectTransform::ScreenRectOf(go).center();
    s.pressed = true;
    in.PushPointer(KeyBindings::PointerIdOf(index), PointerPhase::Down, s.position);
}

void ControlKeys::Release(int index, InputState& in) {
    BindingState& s = states_[static_cast<std::size_t>(index)];
    if (!s.pressed) return;
    // Lift the finger where it went down: a release over the widget clicks it.
    in.PushPointer(KeyBindings::PointerIdOf(index), PointerPhase::Up, s.position);
    s.pressed = false;
}

void ControlKeys::Sync(InputState& in) {
    if (bindingsVersion_ != bindings_.version()) {
        for (int i = 0; i < static_cast<int>(states_.size()); ++i)
            Release(i, in);
        states_.assign(bindings_.bindings().size(), {});
        bindingsVersion_ = bindings_.version();
    }
    const auto& list = bindings_.bindings();
    for (std::size_t i = 0; i < list.size(); ++i) {
        bool active = Held(list[i]);
        BindingState& s = states_[i];
        if (active && !s.active) TryPress(static_cast<int>(i), in);
        if (!active && s.active) Release(static_cast<int>(i), in);
        s.active = active;
    }
}

void ControlKeys::KeyChanged(Key k, bool down, engine::KeySource source, InputState& in) {
    if (!Known(k)) return;
    const bool fromPad = source == engine::KeySource::Pad;
    if (Navigate(k, down, fromPad, in)) return;
    (fromPad ? pad_ : keyboard_)[Idx(k)] = down;
    Sync(in);
}

void ControlKeys::Update(InputState& in) {
    if (followKeyMap_ && keyMapVersion_ != KeyMap::version()) BindGameControls();
    // The Controls page waiting for a key takes the keys, but the focus
    // stays (on the waiting row).
    nav_.SetEnabled(FocusOn(), in);
    nav_.Update(in);
    Sync(in);
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].active && !states_[i].pressed) TryPress(static_cast<int>(i), in);
}

bool ControlKeys::KeyTilt(float& tilt) const {
    tilt = 0;
    bool any = false;
    const auto& list = bindings_.bindings();
    for (std::size_t i = 0; i < list.size() && i < states_.size(); ++i)
        if (list[i].tilt != 0 && states_[i].active && !states_[i].pressed) {
            tilt += list[i].tilt;
            any = true;
        }
    return any;
}

bool ControlKeys::Tilts(Key k) const {
    return std::any_of(bindings_.bindings().begin(), bindings_.bindings().end(), [&](auto& b) {
        return b.tilt != 0 && std::find(b.keys.begin(), b.keys.end(), k) != b.keys.end();
    });
}
