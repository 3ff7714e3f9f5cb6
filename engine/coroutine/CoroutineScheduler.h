#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/coroutine/Coroutine.h"

namespace engine {

/// Runs the coroutines of all components. Resumed after Update (timed,
/// next-frame and condition waits) and at the end of the frame.
class CoroutineScheduler {
public:
    CoroutineScheduler() = default;
    ~CoroutineScheduler();
    static CoroutineScheduler* Current() { return current_; }
    static void SetCurrent(CoroutineScheduler* s) { current_ = s; }

    CoroutineHandle Start(Component* owner, Coroutine routine);
    void Stop(CoroutineHandle h);
    void StopOwner(const Component* owner);
    /// Resumes every coroutine whose wait is over (the per-frame step).
    void Update(double gameTime, double realTime, std::int64_t frame);
    /// Resumes coroutines waiting for the end of the frame.
    void EndOfFrame();
    std::size_t runningCount() const;
    /// The clock that new waits are measured from (set at the start of each frame).
    void SetClock(double gameTime, double realTime, std::int64_t frame);
    double gameTimeNow() const { return gameTime_; }
    double realTimeNow() const { return realTime_; }
    std::int64_t frameNow() const { return frame_; }

private:
    struct Routine {
        std::uint64_t id;
        Weak<Component> owner;
        const Component* ownerRaw;
        Coroutine::Handle h;
        bool dead = false;
    };
    Routine* Launch(Component* owner, Coroutine::Handle h);
    void Resume(Routine& r);
    bool Ready(Routine& r, double gameTime, double realTime, std::int64_t frame);
    bool IsDone(std::uint64_t id) const;
    void Compact();

    static CoroutineScheduler* current_;
    std::vector<std::unique_ptr<Routine>> routines_;
    std::uint64_t nextId_ = 1;
    double gameTime_ = 0, realTime_ = 0;
    std::int64_t frame_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
