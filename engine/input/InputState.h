#pragma once
#include <array>
#include <map>
#include <vector>

#include "engine/input/ApplicationEvent.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class KeyRouter;

/// A pointer that is currently pressed.
struct PointerState {
    int pointerId = 0;
    Vec2 position;
};

/// Everything the player's devices reported, gathered per frame.
///
/// Coordinates: pointer positions are screen pixels (the same pixels as
/// Screen::width() and height()) with the origin at the BOTTOM-LEFT corner and
/// y growing upwards. A backend that gets window coordinates with y down
/// converts with y = Screen::height() - windowY. UI hit tests use the same
/// pixels; the immediate-mode GUI converts to its own y-down rectangles.
///
/// Frames: keys and pointer notifications are queued as they arrive and are
/// taken into a frame when the frame's UI events are processed (Latch, done by
/// EventSystem::Process right after the backend polled its events). So
/// everything pushed between two frames, or by the backend at the start of a
/// frame, belongs to the next frame that processes events; something pushed
/// later in a frame (from an Update) waits for the following one. BeginFrame
/// drops the previous frame's edges and pointer notifications.
class InputState {
public:
    static InputState* Current() { return current_; }
    static void SetCurrent(InputState* i) { current_ = i; }

    /// Clears the per-frame edges (keys pressed or released last frame) and
    /// last frame's pointer notifications.
    void BeginFrame();
    /// Takes everything queued so far into the current frame; once per frame.
    void Latch();

    // --- fed by the backend (or by tests) ---
    void PushPointer(int pointerId, PointerPhase phase, Vec2 position);
    void PushKey(Key key, bool down);
    /// The accelerometer reading in units of g (x across the screen; a device
    /// lying flat, face up, reads (0, 0, -1), the default); a
    /// reading, not an event, so it applies at once.
    void SetAcceleration(Vec3 g) { acceleration_ = g; }
    /// Where the platform stands in for an accelerometer (a desktop), whether
    /// the pointer's position tilts it. Off unless the game asks for it.
    bool pointerTilt() const { return pointerTilt_; }
    void SetPointerTilt(bool on) { pointerTilt_ = on; }
    /// What the game does with keys beyond reading them (see KeyRouter); none
    /// by default. The game keeps it alive while installed.
    KeyRouter* keyRouter() const { return keyRouter_; }
    void SetKeyRouter(KeyRouter* r) { keyRouter_ = r; }
    /// The application went to the background (true) or came back (false).
    void PushApplicationPause(bool paused);
    void PushApplicationQuit();
    /// Returns the queued application notifications in arrival order and empties the queue.
    std::vector<ApplicationEvent> TakeApplicationEvents();
    bool HasApplicationEvents() const { return !appEvents_.empty(); }

    // --- read by the engine and game code ---
    Vec3 acceleration() const { return acceleration_; }
    bool GetKey(Key key) const { return Valid(key) && held_[Index(key)]; }
    /// The key went down during this frame (it may already be up again).
    bool GetKeyDown(Key key) const { return Valid(key) && down_[Index(key)]; }
    /// The key went up during this frame.
    bool GetKeyUp(Key key) const { return Valid(key) && up_[Index(key)]; }
    bool anyKeyDown() const;
    /// This frame's pointer notifications in arrival order.
    const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
    /// Pointers held down now, by ascending id.
    std::vector<PointerState> pressedPointers() const;
    /// Last known position of a pointer (pressed or not); false if it was never seen.
    bool GetPointerPosition(int pointerId, Vec2& out) const;

private:
    bool pointerTilt_ = false;
    KeyRouter* keyRouter_ = nullptr;
    static constexpr int kKeys = static_cast<int>(Key::Count);
    static bool Valid(Key k) { return k > Key::None && k < Key::Count; }
    static int Index(Key k) { return static_cast<int>(k); }
    struct KeyChange {
        Key key;
        bool down;
    };
    struct Tracked {
        Vec2 position;
        bool pressed = false;
    };

    static inline InputState* current_ = nullptr;
    bool latched_ = false;
    Vec3 acceleration_{0, 0, -1};
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> down_{};
    std::array<bool, kKeys> up_{};
    std::vector<KeyChange> queuedKeys_;
    std::vector<PointerEvent> queuedPointers_;
    std::vector<PointerEvent> frameEvents_;
    std::map<int, Tracked> pointers_;
    std::vector<ApplicationEvent> appEvents_;
};

}  // namespace engine
