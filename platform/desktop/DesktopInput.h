#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/input/Key.h"
#include "engine/math/Vec2.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class InputState;
}  // namespace engine

namespace platform {

/// Turns the desktop's devices into the phone's input: the mouse and touch
/// screens become pointers, keys become keys, and game controllers (plugged
/// in at any time) become keys too. Every change of a key, from the keyboard
/// or a controller, also goes to the game's KeyRouter where one is installed
/// (InputState::keyRouter): that is how keys work the on-screen controls. The
/// accelerometer is a virtual phone: the keys the router names lean it over
/// smoothly, as far as the router asks, and it rights itself smoothly when
/// they are let go; the left stick leans it as far as the stick is pushed,
/// and, where the game asks for it (InputState::pointerTilt), the mouse's x
/// position tilts it too, whichever was used last.
///
/// Pointer ids: 0 is the mouse's left button, 1 to 999 are touch fingers,
/// KeyRouter::kFirstPointerId and up are the router's.
///
/// Game controller (SDL's standard layout): right trigger = UpArrow, left
/// trigger = DownArrow (each pressed past kTriggerPress), left stick x = tilt
/// beyond kStickDeadZone, and LeftArrow / RightArrow when pushed past
/// kStickSteerPress; A = Space, B = H, Y = C, X = LeftShift, Start = Escape,
/// Back = P, D-pad = the arrow keys. These keys reach the game as keys, and
/// the router as keys held by a pad. While the router navigates the screens
/// (KeyRouter::Navigating) the stick's y stands for UpArrow / DownArrow past
/// kStickSteerPress, and the triggers stand for nothing, so only the stick
/// and the d-pad move the focus.
class DesktopInput {
public:
    /// Accelerometer x (g) of the stick pushed all the way, and of the mouse
    /// at the window's edge: the game steers fully from 0.1 g.
    static constexpr float kStickTilt = 0.1f;
    static constexpr float kMouseTilt = 0.15f;
    /// Fractions of the full travel. The stick tilts nothing inside its dead
    /// zone. A trigger presses its pedal past kTriggerPress and lets go below
    /// kTriggerRelease, and the stick holds the steering keys past
    /// kStickSteerPress until it falls below kStickSteerRelease, so a trigger or
    /// a stick resting near a threshold does not chatter.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kTriggerPress = 0.3f;
    static constexpr float kTriggerRelease = 0.2f;
    static constexpr float kStickSteerPress = 0.5f;
    static constexpr float kStickSteerRelease = 0.4f;
    /// How fast the tilt keys lean the phone over and let it back, g per second.
    static constexpr float kKeyTiltRate = 0.5f;

    DesktopInput();
    ~DesktopInput();
    DesktopInput(const DesktopInput&) = delete;
    DesktopInput& operator=(const DesktopInput&) = delete;

    /// False keeps the mouse from tilting even where the game asks for it.
    void SetMouseTilt(bool on) { mouseTiltEnabled_ = on; }
    /// Seconds the next Update stands for (the frame time); 1/60 until told.
    void SetFrameTime(float dt) { frameTime_ = dt > 0 ? dt : 0; }

    /// The window's size in points (mouse positions) and pixels (the screen).
    void SetGeometry(int windowW, int windowH, int drawableW, int drawableH);
    /// Takes one SDL event; false when it is not an input event.
    bool HandleEvent(const SDL_Event& e, engine::InputState& in);
    /// Once a frame after the events: the router's frame, controller axes, tilt.
    void Update(engine::InputState& in);
    /// Lifts every finger and key (the window lost the keyboard focus).
    void ReleaseAll(engine::InputState& in);
    /// Closes every game controller.
    void CloseControllers();

    /// The game's key for an SDL scancode; Key::None for keys it does not know.
    static engine::Key KeyFromScancode(int scancode);
    int controllerCount() const { return static_cast<int>(controllers_.size()); }
    /// Screen pixels (origin bottom-left, y up) of a window point.
    engine::Vec2 ToScreen(float windowX, float windowY) const;

private:
    struct Controller {
        _SDL_GameController* handle = nullptr;
        /// Keys held by buttons, and apart from them those held by the
        /// triggers and the stick, so a D-pad press and a trigger can share a key.
        std::vector<engine::Key> buttons;
        std::vector<engine::Key> axes;
        bool throttle = false, brake = false, left = false, right = false, up = false, down = false;
    };
    struct Finger {
        int id = 0;
        engine::Vec2 position;
    };
    enum class TiltSource { None, Mouse, Keys, Stick };

    bool Held(engine::Key k) const;
    void SetPhysical(engine::Key k, bool down, engine::InputState& in);
    void SetVirtual(std::vector<engine::Key>& held, engine::Key k, bool down,
                    engine::InputState& in);
    void ReleaseController(Controller& c, engine::InputState& in);
    void KeyChanged(engine::Key k, bool wasHeld, engine::InputState& in);
    void ControllerAdded(int deviceIndex);
    void ControllerRemoved(engine::InputState& in, std::int32_t instanceId);
    void FlushMouseMove(engine::InputState& in);

    std::array<bool, static_cast<std::size_t>(engine::Key::Count)> physical_{};
    std::array<int, static_cast<std::size_t>(engine::Key::Count)> virtual_{};
    std::map<std::int32_t, Controller> controllers_;
    std::map<std::pair<std::int64_t, std::int64_t>, Finger> fingers_;
    bool mousePressed_ = false;
    bool mouseMoved_ = false;
    engine::Vec2 mousePos_;
    bool mouseTiltEnabled_ = true;
    bool mouseSeen_ = false;
    TiltSource tiltSource_ = TiltSource::None;
    /// The virtual phone's lean under the tilt keys, in g.
    float keyTilt_ = 0;
    float frameTime_ = 1.0f / 60.0f;
    int windowW_ = 1, windowH_ = 1, drawableW_ = 1, drawableH_ = 1;
};

}  // namespace platform
