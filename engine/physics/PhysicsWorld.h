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
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {

class Collider;
class Component;
struct Collision;
class GameObject;
class Rigidbody;
class Transform;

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
        std::uint32_t serial = 0;
        Kind kind = Kind::Trigger;  // as in its PairMark
        Kind oldKind = Kind::Trigger;
        bool alive = false;
        bool fresh = false;    // created by this step
        bool flipped = false;  // a side turned trigger or solid since the last step
        bool enteredA = false;
        bool enteredB = false;
    };
    // What the sweep reads and writes of a pair, apart from the rest, in
    // one byte so that the marks of every pair stay in the cache: the kind
    // and the low bits of the last step that saw the overlap. Each step drops
    // the live pairs it did not see, so a live pair was seen by this step or
    // the one before, and the low bits tell the two apart.
    struct PairMark {
        std::uint8_t bits = 0;
        static constexpr std::uint8_t kContact = 0x80;
        static constexpr std::uint8_t kStep = 0x7f;
        bool SeenAt(std::uint32_t step) const { return (bits & kStep) == (step & kStep); }
        Kind kind() const { return (bits & kContact) ? Kind::Contact : Kind::Trigger; }
        void See(std::uint32_t step, Kind k) {
            bits = static_cast<std::uint8_t>((step & kStep) | (k == Kind::Contact ? kContact : 0));
        }
    };
    // An event names its pair by slot, and reads the sides from the pair
    // while the pair lives with the same serial; an exit's pair is gone, so
    // its sides wait in exits_. Small, so that a step's events stay few lines.
    struct Event {
        // Left unset when made: the step makes room for its events ahead.
        Event() {}
        Event(std::uint32_t slot, std::uint32_t serial, std::uint32_t quietBefore,
              Vec3 relativeVelocity, Phase phase, Kind kind, std::uint8_t heard)
            : slot(slot),
              serial(serial),
              quietBefore(quietBefore),
              relativeVelocity(relativeVelocity),
              phase(phase),
              kind(kind),
              heard(heard) {}
        std::uint32_t slot;  // the pair's; for an exit, its place in exits_
        std::uint32_t serial;
        std::uint32_t quietBefore;  // quiet_.size() when it was queued
        union {                     // a union, so that making room writes nothing
            Vec3 relativeVelocity;  // a's velocity minus b's
        };
        Phase phase;
        Kind kind;
        // Which sides have a listener for it by the step's records (bit 0: a).
        std::uint8_t heard;
    };
    struct ExitSides {
        Collider* a;
        Collider* b;
        std::uint32_t ia, ib;  // their collider slots at the step
        Kind kind;             // as in its event
        // Which sides still have to hear it.
        bool pendingA;
        bool pendingB;
    };
    struct Sides {
        Collider* a;
        Collider* b;
        std::uint32_t ia, ib;
    };
    /// The sides of a queued event: from its pair, or for an exit from exits_.
    Sides SidesOf(const Event& e) const;
    // A stay that neither side listens for. It is kept only in case a
    // callback adds a listener before the stay's turn comes.
    struct QuietStay {
        QuietStay() {}  // as Event
        QuietStay(std::uint32_t slot, std::uint32_t serial, Vec3 relativeVelocity)
            : slot(slot), serial(serial), relativeVelocity(relativeVelocity) {}
        std::uint32_t slot;
        std::uint32_t serial;
        union {  // as in Event
            Vec3 relativeVelocity;
        };
    };
    // Each collider as the step saw it, by slot: its body and listeners,
    // which the events read, and apart from it what deliveries read.
    struct Proxy {
        std::int32_t body;    // index into bodies_, -1 for static
        std::uint32_t hooks;  // Component hooks on its object and its body's
    };
    struct Record {
        GameObject* object;       // its own object
        GameObject* bodyObject;   // its body's object, null for static
        std::uint32_t hooks;      // as in Proxy
        std::uint32_t bodyHooks;  // those on its body's object alone
        bool going;               // its object or an ancestor was asked to be destroyed
        // Its kept listeners: listeners_[own, own + ownCount) on its object,
        // then those on its body's, while heardAt is hearingGen_.
        std::uint32_t heardAt;
        std::uint32_t own, ownCount;
        std::uint32_t body, bodyCount;
    };
    struct BodyState {
        Vec3 delta;  // push-out gathered this step
        // The body's velocity as push-out leaves it, written back to the
        // body once every push-out is done (when `stopped`).
        Vec3 pushed;
        float invMass;
        RigidbodyConstraints constraints;
        bool dynamic;
        bool moved;
        bool stopped;          // push-out stopped it along some axis
        bool root;             // its object has no parent: local position is world position
        Transform* transform;  // its object's, both kept while the scene graph stands
    };
    static Vec3 PositionOf(const BodyState& s);
    static void Place(BodyState& s, Vec3 position);
    // A delivery in progress; a collider leaving meanwhile stops it.
    struct Delivery {
        Collider* self;
        Collider* other;
        bool left;
    };
    // The components of an object that have a contact or trigger hook, in
    // the object's order. A collider's lists are made when a delivery first
    // needs them and hold while the scene graph and the destroy marks stand
    // as the step saw them.
    struct Listener {
        Component* component;
        std::uint32_t index;  // in its object's components
        std::uint32_t hooks;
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
    struct SweepEntry;
    struct Touching;
    void ListCollider(Collider* c) const;
    void UnlistCollider(Collider* c) const;
    void SyncLayerLists() const;
    void CastAgainst(RayQuery& q) const;

    void CompactColliders();
    void CompactBodies();
    // The phases of Step, in the order it runs them.
    void IntegrateBodies(float dt);
    void BuildProxies();
    // How far ahead of its loop BuildProxies and DispatchEvents prefetch.
    // Only for loops this long: shorter ones find their data in the cache.
    static constexpr std::size_t kAhead = 6;
    // BuildProxies walks the sweep's order, so the poses it reads lie all
    // over the heap: it asks further ahead.
    static constexpr std::size_t kBuildAhead = 16;
    static constexpr std::size_t kAheadFrom = 256;
    /// triggersHold: the sweep's trigger flags still stand for the colliders.
    void Ahead(std::size_t at, bool clocksHold, bool triggersHold) const;
    /// near: the second look, kAhead / 2 events before delivery.
    void Ahead(const Event& e, bool near) const;
    /// Brings the box of sweep_[at] to its collider's world box now;
    /// clocksHold: kept_[at] may stand for it.
    void BoxOf(std::size_t at, bool clocksHold);
    void SortProxies();
    void SweepProxies();
    void PushOutContacts();
    void GatherEvents();
    void Consider(const SweepEntry& a, const SweepEntry& b);
    void Queue(const SweepEntry& a, const SweepEntry& b, Kind kind);
    void TouchNext();
    /// t.key: the pair's ids, the registered-first side's high.
    void Touch(const Touching& t);
    /// a: the pair's registered-first side.
    void PushOut(const SweepEntry& a, const SweepEntry& b);
    void KillPair(std::uint32_t slot);
    /// The pair map's key of a live pair: its sides' ids, a's high.
    static std::uint64_t KeyOf(const Pair& p);
    bool PairLive(const Event& e) const;
    Vec3 VelocityOf(const Collider* c) const;
    Rigidbody* StepBody(const Collider* c) const;
    /// selfSlot, when known, spares a visit to self just to find its slot;
    /// queued: an event of the step's queue (both sides were in the world then).
    void Deliver(Collider* self, Collider* other, Phase phase, Kind kind, Vec3 relVel,
                 std::uint32_t selfSlot = 0xffffffffu, bool queued = false);
    void DeliverQuiet(const QuietStay& q);
    static std::uint32_t HookOf(Kind kind, Phase phase);
    static void Call(Component* c, Phase phase, Kind kind, Collider* other,
                     const Collision& collision);
    /// going: 1 or 0 when the step's record tells whether go is going, -1 to look.
    void DeliverTo(GameObject* go, std::size_t record, Collider* other, Phase phase, Kind kind,
                   const Collision& collision, int going);
    /// DeliverTo's walk over go's components, from the index `from` on.
    void DeliverFrom(GameObject* go, std::size_t from, std::size_t record, Collider* other,
                     Phase phase, Kind kind, const Collision& collision);
    /// DeliverTo for go's kept listeners listeners_[first, first + count).
    void DeliverToKept(GameObject* go, std::uint32_t first, std::uint32_t count, std::size_t record,
                       Collider* other, Phase phase, Kind kind, const Collision& collision);
    /// Whether kept listener lists and the step's destroy marks still hold.
    bool KeptHolds() const;
    /// The record of slot with its listener lists made.
    const Record& HearingOf(std::uint32_t slot);
    void ListListeners(const GameObject* go);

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
    std::vector<Record> records_;
    // What each collider's world box in the sweep was derived from, as the
    // collider keeps it, so that a step reads the poses it depends on
    // without visiting the collider. The derivation holds while no shape
    // and nothing in the scene graph changed since the last step. Kept in
    // the sweep's order, so that a step reads and writes both in turn.
    // Pose stamps are never reused and only grow, so the latest of a
    // transform's three stamps changes exactly when one of them does: one
    // stamp per transform tells whether it moved, and for the root, whose
    // move alone is followed, whether it was also turned or scaled.
    static constexpr int kKeptChain = 3;
    struct KeptBox {
        Vec3 centre, half;                   // the collider's RootLift
        const Transform* chain[kKeptChain];  // its object's first, the root's last
        std::uint64_t posedAt[kKeptChain];   // the latest of each one's pose stamps
        std::uint8_t depth = 0;              // 0: ask the collider
    };
    std::vector<KeptBox> kept_;        // by place in sweep_
    std::uint64_t keptShapes_ = 0;     // ShapeClock::now() at the last step
    std::uint64_t keptHierarchy_ = 0;  // HierarchyClock::now() then
    std::vector<BodyState> bodyStates_;
    // Each body's velocity as integrated, before push-out, which the events
    // report; apart from the states so that gathering them reads few lines.
    // Body b's is at b + 1, after a zero that stands for the static side.
    std::vector<Vec3> velocities_;
    // No body turned kinematic or dynamic in the last integration, and the
    // bodies kept their places: the sweep's flags for them stand.
    bool dynamicsHold_ = false;
    std::uint64_t statesHierarchy_ = 0;  // HierarchyClock::now() the kept transforms follow
    std::uint32_t statesEpoch_ = 0;      // bodyEpoch_ then
    // The sweep's view of each collider, kept sorted by box min z: all
    // that finding and testing a pair reads.
    struct SweepEntry {
        float minZ;
        float maxZ;
        float minX;
        float maxX;
        float minY;
        float maxY;
        std::uint32_t slot;  // into colliders_ and proxies_
        std::int32_t body;   // as in Proxy
        std::uint32_t id;    // the collider's registration serial
        std::uint8_t layer;
        bool trigger;
        bool dynamic;  // its body is not kinematic
    };
    std::vector<SweepEntry> sweep_;
    std::vector<std::uint32_t> remap_;       // CompactColliders' scratch
    std::vector<std::uint32_t> nextMoving_;  // SweepProxies' scratch
    bool proxiesStale_ = true;               // a collider came or went since the last step
    std::uint64_t stepLayers_ = 0;           // LayerClock::now() as the last step saw it
    std::uint64_t stepDestroys_ = 0;         // DestroyClock::now() as the last step saw it
    std::uint64_t stepTriggers_ = 0;         // TriggerClock::now() as the last step saw it

    std::vector<Pair> pairs_;
    std::vector<PairMark> marks_;  // by pair slot
    std::vector<std::uint32_t> freePairs_;
    PairMap pairMap_;
    struct Touching {
        std::uint64_t key;
        std::uint32_t i, j;    // collider slots, the registered-first side's first
        std::uint32_t at, bt;  // for contacts: their places in sweep_, in the same order
        Kind kind;
    };
    // Queue's ring. On a long road the pair map no longer stays in the
    // core's own cache, and a bucket takes longer to arrive than a few
    // pairs take to find: the ring is long enough to cover that wait.
    std::array<Touching, 32> touching_{};
    std::size_t touchFirst_ = 0;
    std::size_t touchCount_ = 0;
    // Solid pairs of this step, for push-out: their sides' places in sweep_
    // (the registered-first side's first), which hold until the next sort.
    struct ContactAt {
        std::uint32_t a, b;
    };
    std::vector<ContactAt> contacts_;
    std::uint32_t stamp_ = 0;
    std::uint32_t nextSerial_ = 1;

    std::vector<Event> events_;
    std::vector<ExitSides> exits_;  // the sides of the exits in events_
    std::vector<QuietStay> quiet_;
    // Events of more than one step wait: their quiet stays are delivered in full.
    bool mixedSteps_ = false;
    std::vector<Delivery> deliveries_;
    std::vector<Listener> listeners_;
    std::uint32_t hearingGen_ = 1;
    bool dispatching_ = false;
    bool stepping_ = false;

    std::array<std::uint32_t, 32> ignoreMatrix_{};  // bit b of row a: a and b ignore each other

    mutable std::array<LayerList, 32> layers_;
    mutable std::uint64_t listedAt_ = 0;  // LayerClock::now() the lists follow
    mutable bool listed_ = false;
};

}  // namespace engine
