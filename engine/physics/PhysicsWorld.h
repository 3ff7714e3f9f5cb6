#pragma once
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PairMap.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
struct Collision;
class GameObject;
class Rigidbody;

/// The engine's physics: the registered colliders and bodies, their contact
/// and trigger pairs, and ray casts. One world is current at a time (the
/// engine's); game code reaches it through the Physics facade.
///
/// Each fixed step, Step moves the dynamic bodies by their velocity, finds the
/// overlapping pairs (a sweep along z, where the road runs), pushes dynamic
/// bodies out of solid colliders and queues enter / stay / exit events;
/// DispatchEvents then delivers them, so no callback sees a half-moved world.
///
/// Which pairs report:
/// - trigger events when at least one side is a trigger and at least one side
///   has a body (kinematic or not);
/// - contact events between two solid colliders when at least one body is
///   dynamic (kinematic against static or kinematic reports nothing);
/// - never between colliders of the same body, nor between layers set to
///   ignore each other.
/// Each side hears about the OTHER collider, on every enabled component of its
/// own object and, when its body sits on an ancestor, on the body's object
/// too. Objects asked to be destroyed hear nothing more. A pair whose side
/// turns trigger or solid ends (exit) and begins again as the other kind.
/// Events go out in the order of their pairs' slots, the same on every run.
///
/// Ray casts look only at the layers their mask names: the world keeps each
/// layer's colliders in registration order and, for a layer with many of
/// them, also sorted along z (where the road runs), which stays valid while
/// no pose or shape changes. A ray then tests only the colliders its z span reaches.
/// The answers are those of testing every collider: nearest first, and of
/// two at the same distance the older collider.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* Current() { return current_; }
    static void SetCurrent(PhysicsWorld* p) { current_ = p; }
    /// Moves bodies, resolves push-out and gathers contact/trigger events.
    void Step(float dt);
    /// Delivers the events gathered by the last Step.
    void DispatchEvents();

    // --- membership (colliders and bodies call these from their hooks) ---
    void AddCollider(Collider* c);
    /// Ends the collider's pairs and tells each other side about the exit now.
    void RemoveCollider(Collider* c);
    /// Forgets a collider without any callback (it is being freed unannounced).
    void DropCollider(Collider* c);
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    /// The registered body on go or its nearest ancestor that has one.
    Rigidbody* FindBody(const GameObject* go) const;
    /// FindBody for a collider's object, remembered between calls.
    Rigidbody* BodyOf(const Collider* c) const;

    // --- layers ---
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // --- queries (see Physics for the game-facing forms) ---
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction q) const;
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction q) const;

    Vec3 gravity{0, -9.81f, 0};
    /// Whether ray casts report triggers unless told otherwise.
    bool queriesHitTriggers = true;
    /// Solid colliders closer than this count as touching, so a body pushed
    /// out to the surface keeps its contact (and its stay events).
    float contactOffset = 0.01f;

    std::size_t colliderCount() const;
    std::size_t pairCount() const { return pairMap_.size(); }

private:
    enum class Kind : std::uint8_t { Trigger, Contact };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };

    struct Pair {
        Collider* a = nullptr;  // the side registered first
        Collider* b = nullptr;
        std::uint32_t ia = 0, ib = 0;  // their proxies (collider slots), kept through compaction
        std::uint64_t key = 0;
        std::uint32_t serial = 0;
        std::uint32_t stamp = 0;  // last step that saw the overlap
        Kind kind = Kind::Trigger;
        Kind oldKind = Kind::Trigger;
        bool alive = false;
        bool fresh = false;    // created by this step
        bool flipped = false;  // a side turned trigger or solid since the last step
        bool enteredA = false;
        bool enteredB = false;
    };
    struct Event {
        Collider* a;
        Collider* b;
        std::uint32_t ia, ib;  // their collider slots at the step
        std::uint32_t slot;
        std::uint32_t serial;
        Phase phase;
        Kind kind;
        // Exit events: which sides still have to hear it.
        bool pendingA;
        bool pendingB;
        Vec3 relativeVelocity;  // a's velocity minus b's
    };
    struct Proxy {
        Bounds box;
        std::uint32_t id;   // the collider's registration serial
        std::int32_t body;  // index into bodies_, -1 for static
        std::uint32_t layer;
        std::uint32_t hooks;      // Component hooks on its object and its body's
        std::uint32_t bodyHooks;  // those on its body's object alone
        GameObject* bodyObject;   // its body's object, null for static
        bool trigger;
        bool going;  // its object or an ancestor was asked to be destroyed
    };
    struct BodyState {
        Vec3 delta;  // push-out gathered this step
        Vec3 velocity;
        float invMass;
        bool dynamic;
        bool moved;
    };
    // A delivery in progress; a collider leaving meanwhile stops it.
    struct Delivery {
        Collider* self;
        Collider* other;
        bool left;
    };

    // Ray casts (see the class comment).
    struct RayEntry {
        float minZ;
        float maxZ;
        Collider* collider;
    };
    struct LayerList {
        std::vector<Collider*> members;  // registration order
        std::vector<RayEntry> byZ;       // sorted by minZ while `sorted`
        float longest = 0;               // largest maxZ - minZ in byZ
        std::uint64_t sortedAt = 0;      // PoseClock::now() when byZ was made
        std::uint64_t shapesAt = 0;      // ShapeClock::now() then
        bool sorted = false;
    };
    // Layers with at most this many colliders are simply walked.
    static constexpr std::size_t kWalkedLayer = 24;
    struct RayQuery;
    void ListCollider(Collider* c) const;
    void UnlistCollider(Collider* c) const;
    void SyncLayerLists() const;
    void CastAgainst(RayQuery& q) const;

    void CompactColliders();
    void CompactBodies();
    // The phases of Step, in the order it runs them.
    void IntegrateBodies(float dt);
    void BuildProxies();
    void SortProxies();
    void SweepProxies();
    void PushOutContacts();
    void GatherEvents();
    void Consider(std::uint32_t i, std::uint32_t j);
    void Touch(std::uint32_t i, std::uint32_t j, Kind kind);
    void PushOut(const Pair& p);
    void KillPair(std::uint32_t slot);
    bool PairLive(const Event& e) const;
    Vec3 VelocityOf(const Collider* c) const;
    Rigidbody* StepBody(const Collider* c) const;
    /// selfSlot, when known, spares a visit to self just to find its slot.
    void Deliver(Collider* self, Collider* other, Phase phase, Kind kind, Vec3 relVel,
                 std::uint32_t selfSlot = 0xffffffffu);
    static std::uint32_t HookOf(Kind kind, Phase phase);
    /// going: 1 or 0 when the step's record tells whether go is going, -1 to look.
    void DeliverTo(GameObject* go, std::size_t record, Collider* other, Phase phase, Kind kind,
                   const Collision& collision, int going);

    static inline PhysicsWorld* current_ = nullptr;

    std::vector<Collider*> colliders_;  // registration order; null where one left
    std::size_t sortedCount_ = 0;       // colliders_[0, sortedCount_) are in sweep_
    bool collidersDirty_ = false;
    std::uint32_t nextId_ = 1;

    std::vector<Rigidbody*> bodies_;
    bool bodiesDirty_ = false;
    std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
    std::uint32_t bodyEpoch_ = 1;      // changes whenever a body joins or leaves
    std::uint32_t stepBodyEpoch_ = 0;  // bodyEpoch_ as the last step saw it
    std::uint64_t stepHierarchy_ = 0;  // HierarchyClock::now() as the last step saw it

    std::vector<Proxy> proxies_;
    std::vector<BodyState> bodyStates_;
    // The sweep's view of each collider, kept sorted by box min z.
    struct SweepEntry {
        float minZ;
        float maxZ;
        float minX;
        float maxX;
        std::uint32_t slot;  // into colliders_ and proxies_
        std::int32_t body;   // as in Proxy
    };
    std::vector<SweepEntry> sweep_;
    std::vector<std::uint32_t> sweepAt_;     // each collider slot's place in sweep_
    std::vector<std::uint32_t> remap_;       // CompactColliders' scratch
    std::vector<std::uint32_t> nextMoving_;  // SweepProxies' scratch
    bool proxiesStale_ = true;               // a collider came or went since the last step
    std::uint64_t stepLayers_ = 0;           // LayerClock::now() as the last step saw it
    std::uint64_t stepDestroys_ = 0;         // DestroyClock::now() as the last step saw it

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> freePairs_;
    PairMap pairMap_;
    std::vector<std::uint32_t> contacts_;  // solid pairs of this step, for push-out
    std::uint32_t stamp_ = 0;
    std::uint32_t nextSerial_ = 1;

    std::vector<Event> events_;
    std::vector<Delivery> deliveries_;
    bool dispatching_ = false;
    bool stepping_ = false;

    std::array<std::uint32_t, 32> ignoreMatrix_{};  // bit b of row a: a and b ignore each other

    mutable std::array<LayerList, 32> layers_;
    mutable std::uint64_t listedAt_ = 0;  // LayerClock::now() the lists follow
    mutable bool listed_ = false;
};

}  // namespace engine
