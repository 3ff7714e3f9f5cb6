#pragma once
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Coroutine;

/// Identifies a running coroutine so it can be stopped.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

/// Behaviour attached to a game object. Hooks, in the order a frame calls them:
/// - Awake: once, when the object is first active in the hierarchy. Every
///   component a scene or prefab authored on the object (and its authored
///   values) exists by then.
/// - OnEnable / OnDisable: each time the component becomes enabled and active,
///   or stops being so.
/// - Start: once, before the component's first FixedUpdate or Update.
/// - FixedUpdate: on every fixed step (0.02 s of game time); physics follows
///   and its contact and trigger callbacks are dispatched after the step.
/// - Update, then coroutines resume, then LateUpdate, once a frame.
/// - OnGUI: in the immediate-mode pass after rendering.
/// - OnDestroy: when the object is freed at the end of the frame, if Awake ran.
/// Hooks must be public in subclasses (the engine detects which ones a type
/// overrides so it only calls those).
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool CompareTag(const std::string& tag) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& c) {}
    virtual void OnCollisionStay(const Collision& c) {}
    virtual void OnCollisionExit(const Collision& c) {}
    virtual void OnTriggerEnter(Collider* other) {}
    virtual void OnTriggerStay(Collider* other) {}
    virtual void OnTriggerExit(Collider* other) {}
    /// The application was sent to the background (true) or came back (false).
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    /// Runs the coroutine now until its first wait; it then resumes as its
    /// waits complete. Stopped when this object is deactivated or destroyed.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    /// Calls fn after delay seconds of game time (stops with this component).
    void Invoke(std::function<void()> fn, float delay);
    void InvokeRepeating(std::function<void()> fn, float delay, float rate);
    void CancelInvoke();
    bool IsInvoking() const;

    template <typename T>
    T* GetComponent() const;

    enum Hook : std::uint32_t {
        kFixedUpdate = 1,
        kUpdate = 2,
        kLateUpdate = 4,
        kOnGUI = 8,
        kTriggerEnter = 16,
        kTriggerStay = 32,
        kTriggerExit = 64,
        kCollisionEnter = 128,
        kCollisionStay = 256,
        kCollisionExit = 512,
    };
    template <typename T>
    static constexpr std::uint32_t HookMaskOf() {
        std::uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            m |= kFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            m |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= kOnGUI;
        using Trigger = void (Component::*)(Collider*);
        using Contact = void (Component::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>) m |= kTriggerEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>) m |= kTriggerStay;
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>) m |= kTriggerExit;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), Contact>)
            m |= kCollisionEnter;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), Contact>) m |= kCollisionStay;
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), Contact>) m |= kCollisionExit;
        return m;
    }
    std::uint32_t hooks() const { return hooks_; }
    /// A number for each component class, given on first use; a component
    /// added as T carries TypeIdOf<T>(), so a final class is found without a cast.
    template <typename T>
    static std::uint32_t TypeIdOf() {
        static const std::uint32_t id = ++typeCount_;
        return id;
    }
    std::uint32_t typeId() const { return typeId_; }
    /// Whether c is a T. A class is asked once, by a cast on its first
    /// component seen, and the answer kept by its type number: a failed cast
    /// walks the whole class graph, and lookups ask of every component.
    template <typename T>
    static bool IsA(const Component* c) {
        static std::vector<std::int8_t> known;  // by type number: 1 a T, -1 not, 0 not asked
        const std::uint32_t id = c->typeId_;
        if (id == 0) return dynamic_cast<const T*>(c) != nullptr;  // not numbered
        if (id >= known.size()) known.resize(id + 1, 0);
        std::int8_t& k = known[id];
        if (k == 0) k = dynamic_cast<const T*>(c) ? 1 : -1;
        return k > 0;
    }
    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    std::uint32_t hooks_ = 0;
    std::uint32_t typeId_ = 0;
    static inline std::uint32_t typeCount_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;  // OnEnable delivered and not yet OnDisable
    bool started_ = false;
    bool startQueued_ = false;
};

}  // namespace engine
