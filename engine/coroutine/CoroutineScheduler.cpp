/*
 * Runs coroutines by polling: a co_await stores its wait condition in the promise and suspends,
 * and the scheduler resumes the body once that condition holds. Start runs a body up to its first
 * wait; after that Update checks the waits once per call, and EndOfFrame handles those meant for
 * the end of the frame. The clock set by SetClock or Update is the base for new timed waits.
 * Stopping only marks a routine dead, because its body may be on the call stack, and Compact frees
 * it after the resume loop.
 */
#include "engine/coroutine/CoroutineScheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"

namespace engine {

CoroutineScheduler* CoroutineScheduler::current_ = nullptr;

void Coroutine::promise_type::unhandled_exception() {
    // Game logic never throws across a frame; a throw here is a bug.
    Debug::LogError("coroutine ended by an exception");
    std::terminate();
}

using Awaiter = Coroutine::promise_type::Awaiter;

Awaiter Coroutine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::GameTime;
    // At game time 10 in frame 7, a wait of 0.5 gives until = 10.5. The frame is stored too, so a
    // wait of 0 still lasts until frame 8.
    until = CoroutineScheduler::Current()->gameTimeNow() + w.seconds;
    frame = CoroutineScheduler::Current()->frameNow();
    return {};
}
Awaiter Coroutine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealTime;
    until = CoroutineScheduler::Current()->realTimeNow() + w.seconds;
    frame = CoroutineScheduler::Current()->frameNow();
    return {};
}
Awaiter Coroutine::promise_type::await_transform(WaitForEndOfFrame) {
    // No time or frame is needed: EndOfFrame looks for this kind, and Ready refuses it in Update.
    wait = WaitKind::EndOfFrame;
    return {};
}
Awaiter Coroutine::promise_type::await_transform(WaitForNextFrame) {
    wait = WaitKind::NextFrame;
    frame = CoroutineScheduler::Current()->frameNow();
    return {};
}
Awaiter Coroutine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    // The condition is not tested here, so the coroutine suspends even if it already holds; the
    // next check is made by Update.
    condition = std::move(w.condition);
    return {};
}
Awaiter Coroutine::promise_type::await_transform(WaitWhile w) {
    wait = WaitKind::While;
    condition = std::move(w.condition);
    return {};
}
Awaiter Coroutine::promise_type::await_transform(Coroutine&& c) {
    wait = WaitKind::Child;
    // Release takes the frame away from the temporary Coroutine, whose destructor would otherwise
    // destroy it. Resume starts the child once the parent is suspended.
    pendingChild = c.Release();
    child = 0;
    return {};
}

CoroutineScheduler::~CoroutineScheduler() {
    // Routines hold bare handles, which do not free their frames, so suspended ones are destroyed
    // by hand.
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    if (current_ == this) current_ = nullptr;
}

CoroutineHandle CoroutineScheduler::Start(Component* owner, Coroutine routine) {
    // From here on the frame belongs to this method, so each way out has to destroy it or pass it
    // on.
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        Debug::LogWarning("StartCoroutine on an inactive object is ignored");
        h.destroy();
        return {};
    }
    Routine* r = Launch(owner, h);
    // Id 0 stands for nothing left to stop: the body ran to its end, or was stopped, before Launch
    // returned.
    return {r ? r->id : 0};
}

CoroutineScheduler::Routine* CoroutineScheduler::Launch(Component* owner, Coroutine::Handle h) {
    auto r = std::make_unique<Routine>(Routine{nextId_++, Weak<Component>(owner), owner, h});
    Routine* raw = r.get();
    // The entry is listed before the body runs, so Stop and StopOwner can already find it from
    // inside.
    routines_.push_back(std::move(r));
    Resume(*raw);
    // The vector may have grown while the body ran; find our entry again.
    for (auto& p : routines_)
        if (p.get() == raw) return raw->dead ? nullptr : raw;
    return nullptr;
}

void CoroutineScheduler::Resume(Routine& r) {
    if (r.dead || !r.h) return;
    r.h.promise().wait = Coroutine::WaitKind::None;
    r.h.resume();
    if (r.dead) return;  // stopped from inside its own body
    // final_suspend keeps a finished frame alive, which makes done() valid here and leaves the
    // destroying to this code.
    if (r.h.done()) {
        r.h.destroy();
        r.h = {};
        r.dead = true;
        dirty_ = true;
        return;
    }
    auto& p = r.h.promise();
    if (p.wait == Coroutine::WaitKind::Child && p.pendingChild) {
        Coroutine::Handle child = std::exchange(p.pendingChild, {});
        std::uint64_t parentId = r.id;
        Component* owner = r.owner.get();
        // The child gets the same owner as its parent, so StopOwner ends both.
        auto c = std::make_unique<Routine>(
            Routine{nextId_++, Weak<Component>(owner), r.ownerRaw, child});
        Routine* craw = c.get();
        // Kept aside because the child may have finished and been removed by the time Resume
        // returns.
        std::uint64_t cid = craw->id;
        routines_.push_back(std::move(c));  // invalidates nothing: routines are heap-held
        // r may not be touched after this if the child stops its parent; look it up by id.
        Resume(*craw);
        // Even if the child is already done, the parent is not resumed here; a later Update finds
        // IsDone(cid) true and continues it.
        for (auto& q : routines_)
            if (q->id == parentId && !q->dead) q->h.promise().child = cid;
    }
}

bool CoroutineScheduler::IsDone(std::uint64_t id) const {
    for (auto& r : routines_)
        if (r->id == id) return r->dead;
    // Compact removes finished routines and ids are not handed out again, so an id that is not
    // listed counts as done.
    return true;
}

bool CoroutineScheduler::Ready(Routine& r, double gameTime, double realTime, std::int64_t frame) {
    auto& p = r.h.promise();
    switch (p.wait) {
        case Coroutine::WaitKind::None:
            return true;
        case Coroutine::WaitKind::GameTime:
            // Both tests must pass: the time has been reached and a later frame has begun.
            return gameTime >= p.until && frame > p.frame;
        case Coroutine::WaitKind::RealTime:
            return realTime >= p.until && frame > p.frame;
        case Coroutine::WaitKind::NextFrame:
            return frame > p.frame;
        case Coroutine::WaitKind::EndOfFrame:
            return false;
        case Coroutine::WaitKind::Until:
            // Calling an empty std::function would throw. An empty WaitUntil therefore stays
            // waiting, while an empty WaitWhile ends at the next check.
            return p.condition && p.condition();
        case Coroutine::WaitKind::While:
            return !p.condition || !p.condition();
        case Coroutine::WaitKind::Child:
            return IsDone(p.child);
    }
    return false;
}

void CoroutineScheduler::SetClock(double gameTime, double realTime, std::int64_t frame) {
    gameTime_ = gameTime;
    realTime_ = realTime;
    frame_ = frame;
}

void CoroutineScheduler::Update(double gameTime, double realTime, std::int64_t frame) {
    SetClock(gameTime, realTime, frame);
    // Routines started during the loop have already run to their first wait, so they are left for
    // the next Update. Resuming may grow the vector, but the Routine objects stay in place on the
    // heap.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (r.dead) continue;
        Component* owner = r.owner.get();
        // The owner's object must be active; a merely disabled component keeps its coroutines.
        if (!owner || !owner->gameObject()->activeInHierarchy()) {
            if (r.h) r.h.destroy();
            r.h = {};
            r.dead = true;
            dirty_ = true;
            continue;
        }
        if (Ready(r, gameTime, realTime, frame)) Resume(r);
    }
    if (dirty_) Compact();
}

void CoroutineScheduler::EndOfFrame() {
    // Fixing the count and visiting each entry once means a body that waits for the end of frame
    // again is resumed in the next pass, not in this one.
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Routine& r = *routines_[i];
        if (r.dead || !r.h) continue;
        if (r.h.promise().wait != Coroutine::WaitKind::EndOfFrame) continue;
        Component* owner = r.owner.get();
        // Skipped rather than ended here: Update drops the routine if the owner is still inactive
        // then.
        if (!owner || !owner->gameObject()->activeInHierarchy()) continue;
        Resume(r);
    }
    if (dirty_) Compact();
}

void CoroutineScheduler::Stop(CoroutineHandle h) {
    for (auto& r : routines_)
        if (r->id == h.id && !r->dead) {
            r->dead = true;
            dirty_ = true;
            // The frame may be inside this very coroutine; destroy it at compaction.
        }
}

void CoroutineScheduler::StopOwner(const Component* owner) {
    // Compares the plain address, which works even when the weak reference no longer resolves, as
    // during the owner's destruction.
    for (auto& r : routines_)
        if (r->ownerRaw == owner && !r->dead) {
            r->dead = true;
            dirty_ = true;
        }
}

void CoroutineScheduler::Compact() {
    // A routine that stopped itself is still on the call stack only while it
    // runs; compaction happens after the resume loop, so destroying is safe.
    for (auto& r : routines_)
        if (r->dead && r->h) {
            r->h.destroy();
            r->h = {};
        }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](auto& r) { return r->dead; }),
        routines_.end());
    dirty_ = false;
}

std::size_t CoroutineScheduler::runningCount() const {
    // A parent waiting for its child counts as well, so the pair adds 2. Dead entries awaiting
    // Compact are left out.
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->dead; }));
}

}  // namespace engine
