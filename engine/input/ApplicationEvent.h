#pragma once

namespace engine {

/// A notification about the application as a whole, queued by the backend
/// and drained by the frame loop.
struct ApplicationEvent {
    enum class Kind { Pause, Resume, Quit };
    Kind kind = Kind::Pause;
    constexpr bool operator==(const ApplicationEvent&) const = default;
};

}  // namespace engine
