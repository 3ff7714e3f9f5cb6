/*
 * Turns SDL mouse, touch, keyboard and game-controller events into pointer, key and accelerometer
 * input on an InputState. HandleEvent takes events one at a time and pushes most changes at once,
 * while mouse moves wait as one pending position and controller axes are sampled in Update, which
 * runs after the frame's events. Key state is kept apart for the keyboard and for controllers: the
 * game hears of a key when the combined state changes, an installed KeyRouter when either side
 * does. Update ends by choosing one tilt source, the stick before the keys before the mouse.
 * ReleaseAll pushes the matching releases for what is held, so nothing stays pressed in the game.
 */
#include "platform/desktop/DesktopInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/input/KeyRouter.h"
#include "engine/log/Debug.h"

namespace platform {

using engine::InputState;
using engine::Key;
using engine::PointerPhase;
using engine::Vec2;

namespace {

constexpr int kMousePointer = 0;
constexpr int kFirstFinger = 1;
// Derived from the router's first id, so finger ids cannot run into the router's pointers.
constexpr int kLastFinger = engine::KeyRouter::kFirstPointerId - 1;

std::size_t Idx(Key k) {
    return static_cast<std::size_t>(k);
}

// Buttons without a key give Key::None, which SetVirtual ignores.
Key ButtonKey(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::Space;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::H;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::C;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::LeftShift;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::Escape;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::P;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::RightArrow;
        default:
            return Key::None;
    }
}

// SDL axes run from -32768 to 32767, so a full negative push comes out slightly beyond -1; code
// that needs a strict range has to clamp.
float Axis(SDL_GameController* c, SDL_GameControllerAxis a) {
    return static_cast<float>(SDL_GameControllerGetAxis(c, a)) / 32767.0f;
}

// Between the two thresholds the previous state stands. With 0.3 and 0.2, a trigger at 0.25 stays
// pressed if it was pressed and stays up if it was not.
bool Hysteresis(bool on, float value, float onAt, float offAt) {
    return on ? value > offAt : value > onAt;
}

}  // namespace

DesktopInput::DesktopInput() = default;

DesktopInput::~DesktopInput() {
    CloseControllers();
}

// The three ranges rely on both enumerations running in the same unbroken order: SDL_SCANCODE_C is
// A + 2 and becomes Key::A + 2. Zero is handled apart because SDL places it after 9, not before 1.
// Scancodes name the key's place on the keyboard, not the letter the layout prints there.
Key DesktopInput::KeyFromScancode(int sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        default:
            return Key::None;
    }
}

// Sizes are kept at 1 or more because the window size and the drawable width are used as divisors.
void DesktopInput::SetGeometry(int windowW, int windowH, int drawableW, int drawableH) {
    windowW_ = std::max(1, windowW);
    windowH_ = std::max(1, windowH);
    drawableW_ = std::max(1, drawableW);
    drawableH_ = std::max(1, drawableH);
}

// For a 1280x720 window with a 2560x1440 drawable, the point (320, 180) scales to (640, 360) and
// flips to (640, 1080).
Vec2 DesktopInput::ToScreen(float x, float y) const {
    // Mouse positions are window points; the screen is the drawable's pixels, y up.
    float sx = x * static_cast<float>(drawableW_) / static_cast<float>(windowW_);
    float sy = y * static_cast<float>(drawableH_) / static_cast<float>(windowH_);
    return {sx, static_cast<float>(drawableH_) - sy};
}

bool DesktopInput::Held(Key k) const {
    return physical_[Idx(k)] || virtual_[Idx(k)] > 0;
}

// Held is read before the change so that KeyChanged can compare the two. If a D-pad already holds
// UpArrow, pressing it on the keyboard pushes no second key press to the game, but the router is
// still told of the keyboard's own change.
void DesktopInput::SetPhysical(Key k, bool down, InputState& in) {
    if (k == Key::None || physical_[Idx(k)] == down) return;
    bool was = Held(k);
    physical_[Idx(k)] = down;
    KeyChanged(k, was, in);
    if (engine::KeyRouter* r = in.keyRouter())
        r->KeyChanged(k, down, engine::KeySource::Keyboard, in);
}

// The list held records what one group of controls presses, and virtual_ counts the lists that
// contain the key. With a D-pad and a trigger both on UpArrow the count is 2; letting one go
// leaves 1, so neither the game nor the router sees a release yet. The key is taken by value,
// which lets a caller pass an element of the very list being shortened.
void DesktopInput::SetVirtual(std::vector<Key>& held, Key k, bool down, InputState& in) {
    if (k == Key::None) return;
    auto it = std::find(held.begin(), held.end(), k);
    if (down == (it != held.end())) return;
    bool was = Held(k);
    bool padWas = virtual_[Idx(k)] > 0;
    if (down) {
        held.push_back(k);
        ++virtual_[Idx(k)];
    } else {
        held.erase(it);
        --virtual_[Idx(k)];
    }
    KeyChanged(k, was, in);
    bool padNow = virtual_[Idx(k)] > 0;
    if (engine::KeyRouter* r = in.keyRouter(); r && padNow != padWas)
        r->KeyChanged(k, padNow, engine::KeySource::Pad, in);
}

// Each call removes the entry it was given, so the loops end with both lists empty. Clearing the
// flags makes the triggers and the stick pass their press thresholds again, not merely stay above
// the release ones.
void DesktopInput::ReleaseController(Controller& c, InputState& in) {
    while (!c.buttons.empty())
        SetVirtual(c.buttons, c.buttons.back(), false, in);
    while (!c.axes.empty())
        SetVirtual(c.axes, c.axes.back(), false, in);
    c.throttle = c.brake = c.left = c.right = c.up = c.down = false;
}

// Call this after the state has changed, with the value Held gave before it.
void DesktopInput::KeyChanged(Key k, bool wasHeld, InputState& in) {
    bool now = Held(k);
    if (now != wasHeld) in.PushKey(k, now);
}

// True means the event type belongs to input, even when the event itself is dropped as a duplicate
// or as unmapped.
bool DesktopInput::HandleEvent(const SDL_Event& e, InputState& in) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;  // the finger reports itself
            mousePos_ = ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            mouseSeen_ = true;
            if (mouseTiltEnabled_ && in.pointerTilt()) tiltSource_ = TiltSource::Mouse;
            // A fast mouse reports many moves a frame; the UI needs the last one.
            mouseMoved_ = true;
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return true;
            // The pending move goes out first, so the game sees the pointer travel before the
            // button changes.
            FlushMouseMove(in);
            mousePos_ = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            mouseSeen_ = true;
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Drops a change already reported, such as the button's real release after ReleaseAll
            // has lifted it.
            if (down == mousePressed_) return true;
            mousePressed_ = down;
            in.PushPointer(kMousePointer, down ? PointerPhase::Down : PointerPhase::Up, mousePos_);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // The touch device is part of the key, so equal finger numbers on two devices stay
            // separate.
            auto key = std::make_pair(static_cast<std::int64_t>(e.tfinger.touchId),
                                      static_cast<std::int64_t>(e.tfinger.fingerId));
            // SDL gives finger positions as fractions of the window with y down: y = 0.25 on a
            // 1440-pixel-high drawable becomes 1080.
            Vec2 p{e.tfinger.x * static_cast<float>(drawableW_),
                   (1.0f - e.tfinger.y) * static_cast<float>(drawableH_)};
            auto it = fingers_.find(key);
            if (e.type == SDL_FINGERDOWN) {
                if (it != fingers_.end()) return true;
                // The lowest free id, so ids stay small as fingers come and go.
                int id = kFirstFinger;
                for (; id <= kLastFinger; ++id) {
                    bool used = std::any_of(fingers_.begin(), fingers_.end(),
                                            [&](auto& f) { return f.second.id == id; });
                    if (!used) break;
                }
                // With every id taken the finger is not recorded, so its later moves and its
                // release are ignored too.
                if (id > kLastFinger) return true;
                fingers_[key] = {id, p};
                in.PushPointer(id, PointerPhase::Down, p);
            } else if (it != fingers_.end()) {
                bool up = e.type == SDL_FINGERUP;
                it->second.position = p;
                in.PushPointer(it->second.id, up ? PointerPhase::Up : PointerPhase::Move, p);
                // Erased only after its last use; this also frees the id for the next finger.
                if (up) fingers_.erase(it);
            }
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return true;
            Key k = KeyFromScancode(e.key.keysym.scancode);
            if (k == Key::None) return true;
            SetPhysical(k, e.type == SDL_KEYDOWN, in);
            if (engine::KeyRouter* r = in.keyRouter(); r && r->Tilts(k))
                tiltSource_ = TiltSource::Keys;
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removal and button events it is the instance id
            // that controllers_ is keyed by.
            ControllerAdded(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            ControllerRemoved(in, e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            auto it = controllers_.find(e.cbutton.which);
            if (it == controllers_.end()) return true;
            SetVirtual(it->second.buttons, ButtonKey(e.cbutton.button),
                       e.type == SDL_CONTROLLERBUTTONDOWN, in);
            return true;
        }
        default:
            return false;
    }
}

void DesktopInput::ControllerAdded(int deviceIndex) {
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        engine::Debug::LogWarning("game controller {} could not be opened: {}", deviceIndex,
                                  SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    if (controllers_.count(id)) {
        // SDL counts opens of the same controller, so this close drops the extra one and leaves
        // the stored handle usable.
        SDL_GameControllerClose(c);  // reported twice (present at start-up and plugged in)
        return;
    }
    controllers_[id].handle = c;
    const char* name = SDL_GameControllerName(c);
    engine::Debug::Log("game controller connected: {}", name ? name : "unnamed");
}

void DesktopInput::ControllerRemoved(InputState& in, std::int32_t instanceId) {
    auto it = controllers_.find(instanceId);
    if (it == controllers_.end()) return;
    Controller& c = it->second;
    // Keys must be lifted while the entry still exists, since its lists are the record of what
    // this controller holds.
    ReleaseController(c, in);
    if (c.handle) SDL_GameControllerClose(c.handle);
    controllers_.erase(it);
    engine::Debug::Log("game controller disconnected");
}

// Controller does not close its own handle, so the handles are closed before the map drops them.
void DesktopInput::CloseControllers() {
    for (auto& [id, c] : controllers_)
        if (c.handle) SDL_GameControllerClose(c.handle);
    controllers_.clear();
}

void DesktopInput::FlushMouseMove(InputState& in) {
    if (!mouseMoved_) return;
    mouseMoved_ = false;
    in.PushPointer(kMousePointer, PointerPhase::Move, mousePos_);
}

void DesktopInput::Update(InputState& in) {
    FlushMouseMove(in);
    if (engine::KeyRouter* r = in.keyRouter()) r->Update(in);

    float stick = 0;
    // Read after the router's own update, and once, so all controllers in this frame follow the
    // same mode.
    const bool navigating = in.keyRouter() && in.keyRouter()->Navigating();
    for (auto& [id, c] : controllers_) {
        float rt = Axis(c.handle, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        float lt = Axis(c.handle, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        float x = Axis(c.handle, SDL_CONTROLLER_AXIS_LEFTX);
        // The triggers are tracked even while navigating, so one still held when navigation ends
        // presses its key at once. The stick's up and down are instead reset outside navigation
        // and must pass the press threshold afresh.
        c.throttle = Hysteresis(c.throttle, rt, kTriggerPress, kTriggerRelease);
        c.brake = Hysteresis(c.brake, lt, kTriggerPress, kTriggerRelease);
        c.right = Hysteresis(c.right, x, kStickSteerPress, kStickSteerRelease);
        c.left = Hysteresis(c.left, -x, kStickSteerPress, kStickSteerRelease);
        // The stick's y is negative pushed up.
        const float y = Axis(c.handle, SDL_CONTROLLER_AXIS_LEFTY);
        c.up = navigating && Hysteresis(c.up, -y, kStickSteerPress, kStickSteerRelease);
        c.down = navigating && Hysteresis(c.down, y, kStickSteerPress, kStickSteerRelease);
        SetVirtual(c.axes, Key::UpArrow, navigating ? c.up : c.throttle, in);
        SetVirtual(c.axes, Key::DownArrow, navigating ? c.down : c.brake, in);
        SetVirtual(c.axes, Key::LeftArrow, c.left, in);
        SetVirtual(c.axes, Key::RightArrow, c.right, in);
        // With several controllers, the stick pushed furthest to either side supplies the tilt.
        if (std::fabs(x) > std::fabs(stick)) stick = x;
    }

    // The keys lean the phone towards their tilt and, let go, back to level,
    // at a steady rate either way.
    float keys = 0;
    engine::KeyRouter* router = in.keyRouter();
    const bool anyKey = router && router->KeyTilt(keys);
    if (!anyKey) keys = 0;
    // At 0.5 g per second and 1/60 s a step is about 0.0083 g, so leaning to 0.1 g takes about 12
    // frames. Once the rest is smaller than a step the clamp lets it through whole, and the lean
    // comes to rest at level, which the test against 0 below depends on.
    const float step = kKeyTiltRate * frameTime_;
    keyTilt_ += std::clamp(keys - keyTilt_, -step, step);

    float tilt = 0;
    if (std::fabs(stick) > kStickDeadZone) {
        tiltSource_ = TiltSource::Stick;
        // Rescaled so the tilt starts from 0 at the edge of the dead zone instead of jumping: a
        // stick at 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, or 0.05 g.
        float mag = (std::fabs(stick) - kStickDeadZone) / (1.0f - kStickDeadZone);
        tilt = std::copysign(std::min(1.0f, mag), stick) * kStickTilt;
        // Without this, an old key lean would reappear when the stick is let go.
        keyTilt_ = 0;
    } else if (anyKey || keyTilt_ != 0) {
        // Holds while the lean is still returning to level. Afterwards the source stays Keys, so
        // the mouse does not tilt again until it moves.
        tiltSource_ = TiltSource::Keys;
        tilt = keyTilt_;
    } else if (tiltSource_ == TiltSource::Mouse && mouseTiltEnabled_ && in.pointerTilt() &&
               mouseSeen_) {
        // Maps the width to -1..1: three quarters across gives 0.5, or 0.075 g. The clamp covers
        // positions outside the window.
        float u = mousePos_.x / static_cast<float>(drawableW_) * 2.0f - 1.0f;
        tilt = std::clamp(u, -1.0f, 1.0f) * kMouseTilt;
    }
    in.SetAcceleration({tilt, 0, -1});
}

// The pending move is flushed first so that it cannot follow the release. Fingers are lifted at
// their last known positions, as no event supplies one here.
void DesktopInput::ReleaseAll(InputState& in) {
    FlushMouseMove(in);
    if (mousePressed_) {
        mousePressed_ = false;
        in.PushPointer(kMousePointer, PointerPhase::Up, mousePos_);
    }
    for (auto& [key, f] : fingers_)
        in.PushPointer(f.id, PointerPhase::Up, f.position);
    fingers_.clear();
    for (auto& [id, c] : controllers_)
        ReleaseController(c, in);
    // SetPhysical ignores keys that are not down, so going through the whole range reports only
    // those held on the keyboard.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        SetPhysical(static_cast<Key>(k), false, in);
    // A mouse source is kept, since a position is not something held. The key lean drops to level
    // at once instead of easing back.
    if (tiltSource_ == TiltSource::Keys || tiltSource_ == TiltSource::Stick)
        tiltSource_ = TiltSource::None;
    keyTilt_ = 0;
}

}  // namespace platform
