#pragma once

namespace engine {

/// A held key that steps once when pressed and, held on, again after a
/// delay and then at a steady rate (as a text cursor does), so a held
/// stick steps rather than races.
class HoldRepeat {
public:
    static constexpr float kDelay = 0.4f;
    static constexpr float kInterval = 0.12f;

    /// The key went down (true: it steps now) or up.
    void Set(bool down) {
        held_ = down;
        wait_ = kDelay;
    }
    bool held() const { return held_; }
    /// Advances by dt seconds; the number of repeat steps that fell due.
    int Advance(float dt) {
        if (!held_ || dt <= 0) return 0;
        int steps = 0;
        wait_ -= dt;
        while (wait_ <= 0) {
            ++steps;
            wait_ += kInterval;
        }
        return steps;
    }

private:
    bool held_ = false;
    float wait_ = kDelay;
};

}  // namespace engine
