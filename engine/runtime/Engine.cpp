/*
 * Builds the subsystems, points each one's static current pointer at this engine's instance and
 * drives them through one frame at a time. Frame takes in network, input and host news first, then
 * advances the clock and hands the new time to the schedulers and the world before the fixed steps
 * and updates run. Engines nest like a stack: each remembers the one that was current before it
 * and its destructor gives the facades back, so they have to be destroyed in reverse order of
 * creation.
 */
#include "engine/runtime/Engine.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/coroutine/DelayedCalls.h"
#include "engine/device/Application.h"
#include "engine/host/Host.h"
#include "engine/input/InputState.h"
#include "engine/net/WebClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/random/Random.h"
#include "engine/runtime/Backend.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiContext.h"

namespace engine {

Engine* Engine::current_ = nullptr;

Engine::Engine(std::uint64_t seed)
    : previous_(current_),
      time_(std::make_unique<TimeState>()),
      coroutines_(std::make_unique<CoroutineScheduler>()),
      delayed_(std::make_unique<DelayedCalls>()),
      input_(std::make_unique<InputState>()),
      physics_(std::make_unique<PhysicsWorld>()),
      events_(std::make_unique<EventSystem>()),
      gui_(std::make_unique<GuiContext>()),
      audio_(std::make_unique<AudioSystem>()),
      net_(std::make_unique<WebClient>()) {
    current_ = this;
    TimeState::SetCurrent(time_.get());
    CoroutineScheduler::SetCurrent(coroutines_.get());
    DelayedCalls::SetCurrent(delayed_.get());
    InputState::SetCurrent(input_.get());
    PhysicsWorld::SetCurrent(physics_.get());
    EventSystem::SetCurrent(events_.get());
    GuiContext::SetCurrent(gui_.get());
    AudioSystem::SetCurrent(audio_.get());
    WebClient::SetCurrent(net_.get());
    Random::InitState(seed);
    // The world last: it is current while everything else already exists.
    world_ = std::make_unique<World>();
    World::SetCurrent(world_.get());
    // The handler holds a bare this, so the destructor has to replace it before the engine is
    // gone.
    Application::SetQuitHandler([this] { Quit(); });
}

Engine::~Engine() {
    // Tear the world down first, while the other subsystems still answer.
    world_.reset();
    // Cleared here for both cases, since the branch below for no previous engine leaves the world
    // out.
    World::SetCurrent(nullptr);
    // Transfers still under way are dropped unanswered.
    net_.reset();
    audio_.reset();
    gui_.reset();
    events_.reset();
    physics_.reset();
    input_.reset();
    delayed_.reset();
    coroutines_.reset();
    time_.reset();
    current_ = previous_;
    // Captures the outer engine's pointer by value, as this engine is about to vanish; with no
    // outer engine the handler becomes empty.
    Application::SetQuitHandler(current_ ? std::function<void()>([e = current_] { e->Quit(); })
                                         : std::function<void()>());
    if (current_) {
        // Restore the facades of an engine that was current before this one.
        TimeState::SetCurrent(current_->time_.get());
        CoroutineScheduler::SetCurrent(current_->coroutines_.get());
        DelayedCalls::SetCurrent(current_->delayed_.get());
        InputState::SetCurrent(current_->input_.get());
        PhysicsWorld::SetCurrent(current_->physics_.get());
        EventSystem::SetCurrent(current_->events_.get());
        GuiContext::SetCurrent(current_->gui_.get());
        AudioSystem::SetCurrent(current_->audio_.get());
        WebClient::SetCurrent(current_->net_.get());
        World::SetCurrent(current_->world_.get());
    } else {
        TimeState::SetCurrent(nullptr);
        CoroutineScheduler::SetCurrent(nullptr);
        DelayedCalls::SetCurrent(nullptr);
        InputState::SetCurrent(nullptr);
        PhysicsWorld::SetCurrent(nullptr);
        EventSystem::SetCurrent(nullptr);
        GuiContext::SetCurrent(nullptr);
        AudioSystem::SetCurrent(nullptr);
        WebClient::SetCurrent(nullptr);
    }
}

void Engine::SendApplicationPause(bool paused) {
    world_->ForEachComponent([&](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    });
}

void Engine::Quit() {
    // Once the flag is set no component is told again. RequestQuit sets the same flag, so a Quit
    // after it notifies no one.
    if (quitRequested_) return;
    world_->ForEachComponent([](Component* c) {
        if (c->isActiveAndEnabled()) c->OnApplicationQuit();
    });
    quitRequested_ = true;
}

bool Engine::StartScene(const std::string& name) {
    coroutines_->SetClock(time_->time, time_->unscaledTime, time_->frameCount);
    return world_->LoadNow(name);
}

void Engine::Frame(double realDt) {
    TimeState& t = *time_;
    World& w = *world_;

    // Web replies first, so the frame sees them like any other news.
    net_->Poll();
    input_->BeginFrame();
    if (backend_) backend_->PollEvents(*this);
    // The host's answers reach the game here, never inside one of its calls.
    Host::DeliverMessages();
    input_->Latch();
    // Handled before the clock moves, so the pause and quit hooks still see the previous frame's
    // time.
    for (const ApplicationEvent& e : input_->TakeApplicationEvents()) {
        switch (e.kind) {
            case ApplicationEvent::Kind::Pause:
                SendApplicationPause(true);
                break;
            case ApplicationEvent::Kind::Resume:
                SendApplicationPause(false);
                break;
            case ApplicationEvent::Kind::Quit:
                Quit();
                break;
        }
    }
    t.BeginFrame(realDt);
    // Coroutines, delayed calls and the world get the new time before UI events are processed,
    // because handlers run there may already schedule work.
    coroutines_->SetClock(t.time, t.unscaledTime, t.frameCount);
    delayed_->SetNow(t.time);
    w.SetNow(t.time);
    events_->Process();

    w.RunStarts();
    // Runs as many steps as the clock grants, possibly none, so Update cannot count on a
    // FixedUpdate in the same frame.
    while (t.NextFixedStep()) {
        // Repeated for each step so that components created by the previous step's hooks or
        // physics callbacks are started before their first FixedUpdate.
        w.RunStarts();
        w.RunHook(Component::kFixedUpdate);
        physics_->Step(static_cast<float>(t.fixedDeltaTime));
        physics_->DispatchEvents();
    }
    t.EndFixedSteps();

    w.RunStarts();
    w.RunHook(Component::kUpdate);
    // Delayed calls go before coroutines, and both after the Update hook, so LateUpdate sees what
    // they changed.
    delayed_->Update(t.time);
    coroutines_->Update(t.time, t.unscaledTime, t.frameCount);
    w.RunHook(Component::kLateUpdate);
    audio_->Update(static_cast<float>(t.deltaTime), static_cast<float>(t.unscaledDeltaTime));

    if (backend_) backend_->Render(*this);
    // OnGUI runs between BeginFrame and EndFrame so that RenderGui can draw what it recorded. The
    // scene is already drawn by then, so a scene change made in OnGUI shows in the next frame.
    gui_->BeginFrame();
    w.RunHook(Component::kOnGUI);
    gui_->EndFrame();
    if (backend_) backend_->RenderGui(*this);

    coroutines_->EndOfFrame();
    // Destroys and the pending scene load wait until the frame's hooks, coroutines and drawing are
    // done, so objects are not taken away while those still use them.
    w.ProcessDestroys(t.time);
    w.ProcessPendingLoad();
    if (backend_) backend_->Present(*this);
}

}  // namespace engine
