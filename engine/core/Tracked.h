#pragma once
#include <cstdint>

#include "engine/core/ChangeClock.h"

namespace engine {

/// A value that remembers when it last changed, so that whoever derives
/// something from it (a collider's world box from its transform) can tell
/// cheaply whether to derive it again. Reads see a plain const T (members
/// through ->); every assignment counts as a change, whether or not the
/// value differs. Stamps come from Clock.
template <class T, class Clock = PoseClock>
class Tracked {
public:
    Tracked() = default;
    Tracked(const T& v) : value_(v) {}
    Tracked(const Tracked& o) : value_(o.value_) {}  // a fresh stamp
    Tracked& operator=(const Tracked& o) { return *this = o.value_; }
    Tracked& operator=(const T& v) {
        value_ = v;
        stamp_ = Clock::Tick();
        return *this;
    }
    Tracked& operator+=(const T& d) { return *this = value_ + d; }
    Tracked& operator-=(const T& d) { return *this = value_ - d; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }
    /// The clock's stamp of the last change; no two changes share one.
    std::uint64_t changedAt() const { return stamp_; }

    friend bool operator==(const Tracked& a, const T& b) { return a.value_ == b; }
    friend bool operator==(const Tracked& a, const Tracked& b) { return a.value_ == b.value_; }

private:
    T value_{};
    std::uint64_t stamp_ = Clock::Fresh();
};

}  // namespace engine
