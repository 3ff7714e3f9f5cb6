#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

/// Waits a component's coroutine can `co_await`.
struct WaitForSeconds {
    float seconds;  ///< game time: frozen while the time scale is 0
};
struct WaitForSecondsRealtime {
    float seconds;  ///< real time: runs on while the game is paused
};
struct WaitForEndOfFrame {};  ///< after the frame is drawn, before destroys and loads
struct WaitForNextFrame {};   ///< the coroutine step of the next frame
struct WaitUntil {
    std::function<bool()> condition;  ///< checked once a frame
};
struct WaitWhile {
    std::function<bool()> condition;
};

/// A coroutine owned by a component (see Component::StartCoroutine). The body
/// runs at once up to its first wait; `co_await` another Coroutine runs it as
/// a child and resumes when the child has finished.
class Coroutine {
public:
    enum class WaitKind { None, GameTime, RealTime, EndOfFrame, NextFrame, Until, While, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        std::int64_t frame = 0;
        std::function<bool()> condition;
        std::uint64_t child = 0;
        std::coroutine_handle<promise_type> pendingChild;

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Awaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(WaitForSeconds w);
        Awaiter await_transform(WaitForSecondsRealtime w);
        Awaiter await_transform(WaitForEndOfFrame);
        Awaiter await_transform(WaitForNextFrame);
        Awaiter await_transform(WaitUntil w);
        Awaiter await_transform(WaitWhile w);
        Awaiter await_transform(Coroutine&& child);
        /// `co_await nullptr` waits for the next frame.
        Awaiter await_transform(std::nullptr_t) { return await_transform(WaitForNextFrame{}); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : h_(h) {}
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

}  // namespace engine
