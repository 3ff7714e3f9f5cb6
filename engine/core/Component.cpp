/*
 * Ties a component to its object and hands its requests to the current world, coroutine scheduler
 * and delayed-call list. Coroutines and delayed calls are filed under the component's own pointer,
 * so stopping or cancelling by owner touches only what this component started. Enabling goes
 * through the world.
 */
#include "engine/core/Component.h"

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/coroutine/CoroutineScheduler.h"
#include "engine/coroutine/DelayedCalls.h"

namespace engine {

Component::~Component() {
    // The chain above is still there: objects are freed before their parents.
    GameObject::NoteTreeChange(gameObject_, HierarchyClock::Tick());
    // The world can already be gone at shutdown, so it is checked here, unlike in the calls below.
    if (World* w = World::Current()) w->Unregister(this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    // A component not yet attached only stores the flag; its object's Attach brings it to the
    // world later.
    if (gameObject_) World::Current()->RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

bool Component::CompareTag(const std::string& tag) const {
    return gameObject_ && gameObject_->tag == tag;
}

CoroutineHandle Component::StartCoroutine(Coroutine routine) {
    return CoroutineScheduler::Current()->Start(this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle h) {
    CoroutineScheduler::Current()->Stop(h);
}

void Component::StopAllCoroutines() {
    CoroutineScheduler::Current()->StopOwner(this);
}

void Component::Invoke(std::function<void()> fn, float delay) {
    // The -1 fills the slot where InvokeRepeating passes its interval, marking a call that does
    // not repeat.
    DelayedCalls::Current()->Add(this, std::move(fn), delay, -1.0f);
}

void Component::InvokeRepeating(std::function<void()> fn, float delay, float rate) {
    DelayedCalls::Current()->Add(this, std::move(fn), delay, rate);
}

void Component::CancelInvoke() {
    DelayedCalls::Current()->CancelOwner(this);
}

bool Component::IsInvoking() const {
    return DelayedCalls::Current()->HasOwner(this);
}

}  // namespace engine
