#pragma once
#include <memory>
#include <string>

#include "engine/core/ChangeClock.h"

namespace engine {

/// Shared flag that outlives an object so weak references can tell it died.
struct Lifetime {
    bool alive = true;
};

/// Base of everything that lives in the world (game objects and components).
/// Destruction flips the shared lifetime flag that `Weak` references read.
class Object {
public:
    Object() : life_(std::make_shared<Lifetime>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    /// True between the object's creation and the moment it is freed.
    bool Alive() const { return life_->alive; }
    /// True once Destroy has been asked for (the object still exists until the end of the frame).
    bool IsDestroying() const { return destroying_; }

protected:
    friend class World;
    /// Sets the destroying flag; the DestroyClock tells caches that it moved.
    void MarkDestroying() {
        destroying_ = true;
        DestroyClock::Tick();
    }
    bool destroying_ = false;

private:
    std::shared_ptr<Lifetime> life_;
};

/// A reference that reads as empty once its object is gone.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* p) : ptr_(p), life_(p ? p->lifetime() : nullptr) {}
    template <typename U>
    Weak(const Weak<U>& o) : ptr_(o.get()), life_(o.get() ? o.get()->lifetime() : nullptr) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Weak& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace engine
