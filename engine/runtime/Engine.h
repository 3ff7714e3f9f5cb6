#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Backend;
class World;
class TimeState;
class CoroutineScheduler;
class DelayedCalls;
class PhysicsWorld;
class EventSystem;
class GuiContext;
class AudioSystem;
class InputState;
class WebClient;

/// Owns every engine subsystem and runs frames in one fixed order:
/// deliver web replies -> poll events and input -> fixed steps (FixedUpdate of every component,
/// then the physics step and its callbacks) -> Update -> delayed calls and coroutines -> LateUpdate
/// -> audio -> render -> immediate-mode GUI pass -> end-of-frame waits -> deferred destroys ->
/// pending scene load. Creating an Engine makes it the current one; its static facades (Time,
/// SceneManager, Physics, ...) then refer to it.
class Engine {
public:
    explicit Engine(std::uint64_t seed = 0);
    ~Engine();
    static Engine* Get() { return current_; }

    void SetBackend(Backend* backend) { backend_ = backend; }
    Backend* backend() const { return backend_; }

    /// Loads the named scene at once (the first scene of a run).
    bool StartScene(const std::string& name);
    /// Runs one frame that took realDt seconds.
    void Frame(double realDt);

    /// Tells every active component the application went to the background
    /// (true) or came back (false).
    void SendApplicationPause(bool paused);
    /// Tells every active component the application is quitting, then stops the loop.
    void Quit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    World& world() { return *world_; }
    TimeState& time() { return *time_; }
    CoroutineScheduler& coroutines() { return *coroutines_; }
    PhysicsWorld& physics() { return *physics_; }
    EventSystem& events() { return *events_; }
    GuiContext& gui() { return *gui_; }
    AudioSystem& audio() { return *audio_; }
    InputState& input() { return *input_; }
    WebClient& net() { return *net_; }

private:
    static Engine* current_;
    Engine* previous_ = nullptr;
    Backend* backend_ = nullptr;
    bool quitRequested_ = false;
    std::unique_ptr<TimeState> time_;
    std::unique_ptr<CoroutineScheduler> coroutines_;
    std::unique_ptr<DelayedCalls> delayed_;
    std::unique_ptr<InputState> input_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<GuiContext> gui_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<WebClient> net_;
    std::unique_ptr<World> world_;
};

}  // namespace engine
