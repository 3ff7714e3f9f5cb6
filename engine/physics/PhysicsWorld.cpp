#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr std::uint32_t kGone = 0xffffffffu;

float& Axis(Vec3& v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}
float Axis(const Vec3& v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}

std::uint32_t LayerOf(const GameObject* go) {
    int l = go->layer;
    return l >= 0 && l < 32 ? static_cast<std::uint32_t>(l) : 0u;
}

// An object that is going away (itself or an ancestor asked to be destroyed)
// hears no more physics callbacks; its exits reach the other side when it is freed.
bool Going(const GameObject* go) {
    for (; go; go = go->parentObject())
        if (go->IsDestroying()) return true;
    return false;
}

// Slab test. Rays starting inside a box do not report it (a car probing from
// its own position must not see itself).
bool RayBox(Vec3 o, Vec3 d, const Bounds& b, float& t, Vec3& normal) {
    float tmin = -std::numeric_limits<float>::infinity();
    float tmax = std::numeric_limits<float>::infinity();
    int entry = -1;
    for (int a = 0; a < 3; ++a) {
        float oa = Axis(o, a), da = Axis(d, a), lo = Axis(b.min, a), hi = Axis(b.max, a);
        if (std::fabs(da) < 1e-12f) {
            if (oa < lo || oa > hi) return false;
            continue;
        }
        float inv = 1.0f / da;
        float t1 = (lo - oa) * inv, t2 = (hi - oa) * inv;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            entry = a;
        }
        if (t2 < tmax) tmax = t2;
        if (tmin > tmax) return false;
    }
    if (tmax < 0 || tmin < 0 || entry < 0) return false;
    t = tmin;
    normal = Vec3{};
    Axis(normal, entry) = Axis(d, entry) > 0 ? -1.0f : 1.0f;
    return true;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_)
        if (c) {
            c->world_ = nullptr;
            c->listedLayer_ = -1;
        }
    for (Rigidbody* rb : bodies_)
        if (rb) rb->world_ = nullptr;
    if (current_ == this) current_ = nullptr;
}

std::size_t PhysicsWorld::colliderCount() const {
    return static_cast<std::size_t>(
        std::count_if(colliders_.begin(), colliders_.end(), [](Collider* c) { return c; }));
}

// ---------------------------------------------------------------- membership

void PhysicsWorld::AddCollider(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    c->slot_ = static_cast<std::uint32_t>(colliders_.size());
    c->id_ = nextId_++;
    colliders_.push_back(c);
    proxiesStale_ = true;
    // Lists that no longer follow the layers are made again before the next ray.
    if (listed_ && listedAt_ == LayerClock::now()) ListCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (c->world_ != this) return;
    UnlistCollider(c);
    colliders_[c->slot_] = nullptr;
    collidersDirty_ = true;
    proxiesStale_ = true;
    c->world_ = nullptr;
    for (auto& d : deliveries_)
        if (d.self == c || d.other == c) d.left = true;

    // Every pair the collider was in ends now; the other side hears the exit
    // if it had heard the enter. The leaving side hears nothing.
    struct Todo {
        Weak<Collider> other;
        Kind kind;
    };
    std::vector<Todo> todo;
    for (std::uint32_t s = 0; s < pairs_.size() && c->pairCount_ > 0; ++s) {
        Pair& p = pairs_[s];
        if (!p.alive || (p.a != c && p.b != c)) continue;
        bool cIsA = p.a == c;
        Collider* o = cIsA ? p.b : p.a;
        bool heard = cIsA ? p.enteredB : p.enteredA;
        Kind k = p.kind;
        KillPair(s);
        if (heard) todo.push_back({Weak<Collider>(o), k});
    }
    // Exits gathered by the last step and not yet delivered go out now too.
    for (auto& e : exits_) {
        if (e.a == c) {
            e.pendingA = false;
            if (e.pendingB) {
                e.pendingB = false;
                todo.push_back({Weak<Collider>(e.b), e.kind});
            }
        } else if (e.b == c) {
            e.pendingB = false;
            if (e.pendingA) {
                e.pendingA = false;
                todo.push_back({Weak<Collider>(e.a), e.kind});
            }
        }
    }
    c->id_ = 0;
    for (auto& t : todo) {
        Collider* o = t.other.get();
        if (!o || o->world_ != this) continue;
        Deliver(o, c, Phase::Exit, t.kind, VelocityOf(o) - VelocityOf(c));
    }
}

void PhysicsWorld::DropCollider(Collider* c) {
    if (c->world_ != this) return;
    UnlistCollider(c);
    colliders_[c->slot_] = nullptr;
    collidersDirty_ = true;
    proxiesStale_ = true;
    c->world_ = nullptr;
    for (auto& d : deliveries_)
        if (d.self == c || d.other == c) d.left = true;
    for (std::uint32_t s = 0; s < pairs_.size() && c->pairCount_ > 0; ++s)
        if (pairs_[s].alive && (pairs_[s].a == c || pairs_[s].b == c)) KillPair(s);
    c->id_ = 0;
    for (auto& e : exits_)
        if (e.a == c || e.b == c) e.pendingA = e.pendingB = false;
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (rb->world_) return;
    rb->world_ = this;
    ++bodyEpoch_;
    rb->slot_ = static_cast<std::uint32_t>(bodies_.size());
    bodies_.push_back(rb);
    bodyByObject_.try_emplace(rb->gameObject(), rb);
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    if (rb->world_ != this) return;
    bodies_[rb->slot_] = nullptr;
    bodiesDirty_ = true;
    rb->world_ = nullptr;
    ++bodyEpoch_;
    const GameObject* go = rb->gameObject();
    auto it = bodyByObject_.find(go);
    if (it != bodyByObject_.end() && it->second == rb) {
        bodyByObject_.erase(it);
        // A second body on the same object takes over.
        for (Rigidbody* other : bodies_)
            if (other && other->gameObject() == go) {
                bodyByObject_.emplace(go, other);
                break;
            }
    }
}

Rigidbody* PhysicsWorld::FindBody(const GameObject* go) const {
    if (bodyByObject_.empty()) return nullptr;
    for (const GameObject* g = go; g; g = g->parentObject()) {
        auto it = bodyByObject_.find(g);
        if (it != bodyByObject_.end() && !it->second->IsDestroying()) return it->second;
    }
    return nullptr;
}

Rigidbody* PhysicsWorld::BodyOf(const Collider* c) const {
    const GameObject* go = c->gameObject();
    if (c->bodyEpoch_ == bodyEpoch_) {
        const GameObject* g = go;
        int k = 0;
        while (k < c->chainLength_ && g == c->chain_[k]) {
            g = g->parentObject();
            ++k;
        }
        bool same = k == c->chainLength_ && g == nullptr;
        if (same && (!c->body_ || !c->body_->IsDestroying())) return c->body_;
    }
    Rigidbody* rb = FindBody(go);
    int k = 0;
    for (const GameObject* g = go; g; g = g->parentObject()) {
        if (k == Collider::kChainCache) {
            c->bodyEpoch_ = 0;  // too deep to remember; look it up each time
            return rb;
        }
        c->chain_[k++] = g;
    }
    c->chainLength_ = static_cast<std::uint8_t>(k);
    c->body_ = rb;
    c->bodyEpoch_ = bodyEpoch_;
    return rb;
}

void PhysicsWorld::CompactColliders() {
    std::size_t n = colliders_.size();
    if (!collidersDirty_) {
        for (std::size_t s = sortedCount_; s < n; ++s) {
            sweep_.push_back(
                {0, 0, 0, 0, 0, 0, static_cast<std::uint32_t>(s), -1, 0, 0, false, false});
            kept_.emplace_back();
        }
        sortedCount_ = n;
        return;
    }
    std::vector<std::uint32_t>& remap = remap_;
    remap.assign(n, kGone);
    std::size_t w = 0;
    for (std::size_t r = 0; r < n; ++r) {
        Collider* c = colliders_[r];
        if (!c) continue;
        remap[r] = static_cast<std::uint32_t>(w);
        c->slot_ = static_cast<std::uint32_t>(w);
        colliders_[w++] = c;
    }
    colliders_.resize(w);
    for (Pair& p : pairs_)
        if (p.alive) {
            p.ia = remap[p.ia];
            p.ib = remap[p.ib];
        }
    std::size_t k = 0;
    for (std::size_t at = 0; at < sweep_.size(); ++at)
        if (remap[sweep_[at].slot] != kGone) {
            sweep_[k] = sweep_[at];
            sweep_[k].slot = remap[sweep_[at].slot];
            kept_[k++] = kept_[at];
        }
    sweep_.resize(k);
    kept_.resize(k);
    // Colliders that joined since the last step go at the end; the sort places them.
    for (std::size_t s = sortedCount_; s < n; ++s)
        if (remap[s] != kGone) {
            sweep_.push_back({0, 0, 0, 0, 0, 0, remap[s], -1, 0, 0, false, false});
            kept_.emplace_back();
        }
    sortedCount_ = w;
    collidersDirty_ = false;
}

void PhysicsWorld::CompactBodies() {
    if (!bodiesDirty_) return;
    std::size_t w = 0;
    for (Rigidbody* rb : bodies_) {
        if (!rb) continue;
        rb->slot_ = static_cast<std::uint32_t>(w);
        bodies_[w++] = rb;
    }
    bodies_.resize(w);
    bodiesDirty_ = false;
}

// ---------------------------------------------------------------- layers

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Debug::LogError("IgnoreLayerCollision: layers must be 0..31 (got {} and {})", a, b);
        return;
    }
    if (ignore) {
        ignoreMatrix_[a] |= 1u << b;
        ignoreMatrix_[b] |= 1u << a;
    } else {
        ignoreMatrix_[a] &= ~(1u << b);
        ignoreMatrix_[b] &= ~(1u << a);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignoreMatrix_[a] >> b) & 1u;
}

// ---------------------------------------------------------------- step

void PhysicsWorld::Step(float dt) {
    if (dispatching_ || stepping_) {
        Debug::LogError("Physics: Step called from inside a physics callback; ignored");
        return;
    }
    stepping_ = true;
    ++stamp_;
    CompactBodies();
    CompactColliders();
    IntegrateBodies(dt);
    BuildProxies();
    SortProxies();
    SweepProxies();
    PushOutContacts();
    GatherEvents();
    stepping_ = false;
}

// Bodies: queued moves, then velocity for the dynamic ones.
void PhysicsWorld::IntegrateBodies(float dt) {
    const bool kept = statesHierarchy_ == HierarchyClock::now() && statesEpoch_ == bodyEpoch_ &&
                      bodyStates_.size() == bodies_.size();
    bodyStates_.resize(bodies_.size());
    velocities_.resize(bodies_.size() + 1);
    velocities_[0] = Vec3{};
    bool dynamicsHold = kept;
    const std::size_t ahead = bodies_.size() >= kAheadFrom ? bodies_.size() : 0;
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (i + kAhead < ahead) {
            __builtin_prefetch(&bodies_[i + kAhead]->velocity);
            if (kept) __builtin_prefetch(&bodyStates_[i + kAhead].transform->localPosition);
        }
        Rigidbody* rb = bodies_[i];
        BodyState& s = bodyStates_[i];
        if (!kept) {
            s.transform = rb->transform();
            s.root = s.transform->parent() == nullptr;
        }
        s.delta = Vec3{};
        Vec3& velocity = velocities_[i + 1];
        velocity = Vec3{};
        s.moved = false;
        s.stopped = false;
        s.constraints = rb->constraints;
        const bool dynamic = !rb->isKinematic;
        if (dynamic != s.dynamic) dynamicsHold = false;
        s.dynamic = dynamic;
        s.invMass = rb->mass > 0 ? 1.0f / rb->mass : 1.0f;
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            Vec3 from = PositionOf(s);
            Place(s, rb->moveTarget_);
            if (!s.dynamic && dt > 0) velocity = (rb->moveTarget_ - from) / dt;
        }
        if (s.dynamic) {
            Vec3 v = rb->velocity;
            if (rb->useGravity) v += gravity * dt;
            if (rb->drag > 0) v *= 1.0f / (1.0f + rb->drag * dt);
            for (int a = 0; a < 3; ++a)
                if (IsFrozen(s.constraints, a)) Axis(v, a) = 0;
            rb->velocity = v;
            velocity = v;
            s.pushed = v;
            if (v.x != 0 || v.y != 0 || v.z != 0) Place(s, PositionOf(s) + v * dt);
        }
    }
    statesHierarchy_ = HierarchyClock::now();
    statesEpoch_ = bodyEpoch_;
    dynamicsHold_ = dynamicsHold;
}

// Transform::position and SetPosition, without visiting the object for a root.
Vec3 PhysicsWorld::PositionOf(const BodyState& s) {
    return s.root ? s.transform->localPosition.get() : s.transform->position();
}

void PhysicsWorld::Place(BodyState& s, Vec3 position) {
    if (s.root)
        s.transform->localPosition = position;
    else
        s.transform->SetPosition(position);
}

// Colliders: world boxes as they stand now, in the sweep's order. Which
// body, layer and listeners a collider has only change with the membership,
// the layers or the shape of the scene graph, so they are looked up again
// only then.
void PhysicsWorld::BuildProxies() {
    const std::size_t n = colliders_.size();
    const bool refresh = proxiesStale_ || proxies_.size() != n || stepBodyEpoch_ != bodyEpoch_ ||
                         stepHierarchy_ != HierarchyClock::now() ||
                         stepLayers_ != LayerClock::now() || stepDestroys_ != DestroyClock::now();
    proxies_.resize(n);
    records_.resize(n);
    const bool clocksHold =
        keptShapes_ == ShapeClock::now() && keptHierarchy_ == HierarchyClock::now();
    // No collider turned trigger or solid: the flags in the sweep stand.
    const bool triggersHold = !refresh && stepTriggers_ == TriggerClock::now();
    // Nor any body kinematic or dynamic: their flags in the sweep stand too.
    const bool dynamicsHold = !refresh && dynamicsHold_;
    if (refresh) {
        // Slots and components may have changed: listener lists are made again.
        ++hearingGen_;
        listeners_.clear();
    }
    const std::size_t ahead = n >= kAheadFrom ? n : 0;
    for (std::size_t at = 0; at < n; ++at) {
        if (at + kBuildAhead < ahead) Ahead(at + kBuildAhead, clocksHold, triggersHold);
        SweepEntry& e = sweep_[at];
        const std::uint32_t i = e.slot;
        if (refresh) {
            Collider* c = colliders_[i];
            Proxy& p = proxies_[i];
            GameObject* go = c->gameObject();
            Rigidbody* rb = BodyOf(c);
            Record& r = records_[i];
            p.body = rb ? static_cast<std::int32_t>(rb->slot_) : -1;
            r.object = go;
            r.bodyObject = rb ? rb->gameObject() : nullptr;
            r.bodyHooks = rb ? r.bodyObject->componentHooks() : 0u;
            r.hooks = p.hooks = go->componentHooks() | r.bodyHooks;
            r.going = Going(go);
            e.body = p.body;
            e.id = c->id_;
            e.layer = static_cast<std::uint8_t>(LayerOf(go));
        }
        BoxOf(at, clocksHold);
        if (!triggersHold) e.trigger = colliders_[i]->isTrigger;
        if (!dynamicsHold) e.dynamic = e.body >= 0 && bodyStates_[e.body].dynamic;
    }
    keptShapes_ = ShapeClock::now();
    keptHierarchy_ = HierarchyClock::now();
    proxiesStale_ = false;
    stepBodyEpoch_ = bodyEpoch_;
    stepHierarchy_ = HierarchyClock::now();
    stepLayers_ = LayerClock::now();
    stepDestroys_ = DestroyClock::now();
    stepTriggers_ = TriggerClock::now();
}

// Asks the memory for what BuildProxies will read of a later collider, so
// that the colliders and poses spread over the heap arrive meanwhile.
void PhysicsWorld::Ahead(std::size_t at, bool clocksHold, bool triggersHold) const {
    if (!triggersHold) __builtin_prefetch(&colliders_[sweep_[at].slot]->isTrigger);
    const KeptBox& k = kept_[at];
    if (!clocksHold) return;
    for (int d = 0; d < k.depth; ++d) {
        __builtin_prefetch(&k.chain[d]->localPosition);
        __builtin_prefetch(&k.chain[d]->localScale);
    }
}

// What Collider::bounds decides, from the kept copy of what it keeps: the
// box stands while no pose on the chain changed, and follows a move of the
// root alone by the same sums; anything else asks the collider, and the
// copy is taken again from it.
void PhysicsWorld::BoxOf(std::size_t at, bool clocksHold) {
    KeptBox& k = kept_[at];
    SweepEntry& e = sweep_[at];
    auto put = [&e](const Bounds& b) {
        e.minZ = b.min.z;
        e.maxZ = b.max.z;
        e.minX = b.min.x;
        e.maxX = b.max.x;
        e.minY = b.min.y;
        e.maxY = b.max.y;
    };
    if (clocksHold && k.depth > 0) {
        const int root = k.depth - 1;
        bool same = true;
        for (int d = 0; d < root && same; ++d)
            same = k.chain[d]->poseChangedAt() == k.posedAt[d];
        const Transform* t = k.chain[root];
        // A stamp newer than the kept one is a change since.
        if (same && t->turnedOrScaledAt() <= k.posedAt[root]) {
            const std::uint64_t placed = t->localPosition.changedAt();
            if (placed > k.posedAt[root]) {
                Vec3 centre = k.centre;
                centre += t->localPosition;
                put({centre - k.half, centre + k.half});
                k.posedAt[root] = placed;
            }
            return;
        }
    }
    const Collider* c = colliders_[e.slot];
    put(c->bounds());
    k.depth = c->poseDepth_ <= kKeptChain ? c->poseDepth_ : 0;
    k.centre = c->lift_.centre;
    k.half = c->lift_.half;
    for (int d = 0; d < k.depth; ++d) {
        k.chain[d] = c->poses_[d].transform;
        k.posedAt[d] = std::max(c->poses_[d].placedAt, c->poses_[d].turnedAt);
    }
}

// Insertion sort by min z: bodies keep their order from step to step, so
// this is close to one pass. The sweep reads only this array until two
// boxes overlap along z. What each box was derived from moves with it.
void PhysicsWorld::SortProxies() {
    const std::size_t n = sweep_.size();
    for (std::size_t i = 1; i < n; ++i) {
        if (!(sweep_[i - 1].minZ > sweep_[i].minZ)) continue;
        const SweepEntry v = sweep_[i];
        const KeptBox kv = kept_[i];
        std::size_t j = i;
        while (j > 0 && sweep_[j - 1].minZ > v.minZ) {
            sweep_[j] = sweep_[j - 1];
            kept_[j] = kept_[j - 1];
            --j;
        }
        sweep_[j] = v;
        kept_[j] = kv;
    }
}

// Sweep: each box meets only the boxes that start before it ends along z.
// Two static colliders, or two parts of one body, never make a pair, and
// boxes apart across the road (other lanes) are passed over here already.
// A static box looks only at the moving ones: the road's walls and markers
// overlap each other all along it.
void PhysicsWorld::SweepProxies() {
    const std::size_t n = sweep_.size();
    // nextMoving_[k]: the first entry at k or after it that has a body (n: none).
    nextMoving_.resize(n + 1);
    nextMoving_[n] = static_cast<std::uint32_t>(n);
    for (std::size_t k = n; k-- > 0;)
        nextMoving_[k] = sweep_[k].body >= 0 ? static_cast<std::uint32_t>(k) : nextMoving_[k + 1];
    const float margin = std::max(0.0f, contactOffset);
    // A moving box's neighbours along z lie in every lane with no pattern:
    // those in its own are gathered a few at a time without a branch per
    // box, then considered in order. A static box (a wall, a marker) meets
    // the moving ones in the same few ways all along the road, so a branch
    // per box is cheaper there.
    constexpr std::size_t kBatch = 32;
    std::uint32_t met[kBatch];
    const SweepEntry* s = sweep_.data();
    for (std::size_t oi = 0; oi < n; ++oi) {
        const SweepEntry& a = s[oi];
        const float reach = a.maxZ + margin;
        const float left = a.minX - margin, right = a.maxX + margin;
        if (a.body < 0) {
            for (std::size_t oj = nextMoving_[oi + 1]; oj < n && s[oj].minZ <= reach;
                 oj = nextMoving_[oj + 1]) {
                const SweepEntry& b = s[oj];
                if (b.minX > right || b.maxX < left) continue;
                Consider(a, b);
            }
            continue;
        }
        std::size_t count = 0;
        for (std::size_t oj = oi + 1; oj < n && s[oj].minZ <= reach; ++oj) {
            const SweepEntry& b = s[oj];
            met[count] = static_cast<std::uint32_t>(oj);
            count += (b.body != a.body) & !(b.minX > right) & !(b.maxX < left);
            if (count == kBatch) {
                for (std::size_t k = 0; k < count; ++k)
                    Consider(a, s[met[k]]);
                count = 0;
            }
        }
        for (std::size_t k = 0; k < count; ++k)
            Consider(a, s[met[k]]);
    }
    while (touchCount_ > 0)
        TouchNext();
}

// Pairs found wait in a short queue, in order, while the pair map is asked
// for their buckets; each is then looked up as the queue moves on.
void PhysicsWorld::Queue(const SweepEntry& a, const SweepEntry& b, Kind kind) {
    if (touchCount_ == touching_.size()) TouchNext();
    const bool swap = a.id > b.id;
    const std::uint64_t key = swap ? (static_cast<std::uint64_t>(b.id) << 32) | a.id
                                   : (static_cast<std::uint64_t>(a.id) << 32) | b.id;
    pairMap_.Prefetch(key);
    Touching& t = touching_[(touchFirst_ + touchCount_) % touching_.size()];
    t.key = key;
    t.i = swap ? b.slot : a.slot;
    t.j = swap ? a.slot : b.slot;
    t.kind = kind;
    if (kind == Kind::Contact) {
        const auto at = static_cast<std::uint32_t>(&a - sweep_.data());
        const auto bt = static_cast<std::uint32_t>(&b - sweep_.data());
        t.at = swap ? bt : at;
        t.bt = swap ? at : bt;
    }
    ++touchCount_;
}

void PhysicsWorld::TouchNext() {
    const Touching t = touching_[touchFirst_];
    touchFirst_ = (touchFirst_ + 1) % touching_.size();
    --touchCount_;
    Touch(t);
}

// Push-out reads only the sweep's entries and the bodies' states, in the
// sweep's order; what it does to the bodies is written to them after.
void PhysicsWorld::PushOutContacts() {
    for (const ContactAt& c : contacts_)
        PushOut(sweep_[c.a], sweep_[c.b]);
    contacts_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        BodyState& s = bodyStates_[i];
        if (s.moved) Place(s, PositionOf(s) + s.delta);
        if (s.stopped) bodies_[i]->velocity = s.pushed;
    }
}

// Events, in pair-slot order (the same on every run).
void PhysicsWorld::GatherEvents() {
    auto heard = [&](const Pair& p, Kind kind, Phase phase) {
        const std::uint32_t hook = HookOf(kind, phase);
        return static_cast<std::uint8_t>(((proxies_[p.ia].hooks & hook) ? 1 : 0) |
                                         ((proxies_[p.ib].hooks & hook) ? 2 : 0));
    };
    auto rel = [&](const Pair& p) {
        // A static side (body -1) reads the zero before the bodies' velocities.
        return velocities_[proxies_[p.ia].body + 1] - velocities_[proxies_[p.ib].body + 1];
    };
    // The last step's events still wait: deliver every stay of both in full.
    if (!events_.empty() || !quiet_.empty()) mixedSteps_ = true;
    // Room for the most a pair can queue: an exit and an enter, or a quiet
    // stay. Whether a stay is heard follows no pattern along the road, so
    // it is written to both lists and kept in one.
    std::size_t eventCount = events_.size(), quietCount = quiet_.size();
    events_.resize(eventCount + 2 * pairs_.size());
    quiet_.resize(quietCount + pairs_.size());
    for (std::uint32_t s = 0; s < pairs_.size(); ++s) {
        Pair& p = pairs_[s];
        if (!p.alive) continue;
        const auto quiet = static_cast<std::uint32_t>(quietCount);
        auto exit = [&](Kind kind) {
            events_[eventCount++] = {static_cast<std::uint32_t>(exits_.size()),
                                     p.serial,
                                     quiet,
                                     rel(p),
                                     Phase::Exit,
                                     kind,
                                     heard(p, kind, Phase::Exit)};
            exits_.push_back({p.a, p.b, p.ia, p.ib, kind, p.enteredA, p.enteredB});
        };
        if (!marks_[s].SeenAt(stamp_)) {
            if (p.enteredA || p.enteredB) exit(p.kind);
            KillPair(s);
            continue;
        }
        Phase phase = Phase::Stay;
        if (p.flipped) {
            // A side turned trigger or solid: the old kind of pair ends, the new one begins.
            if (p.enteredA || p.enteredB) exit(p.oldKind);
            p.enteredA = p.enteredB = false;
            p.serial = nextSerial_++;
            p.flipped = false;
            phase = Phase::Enter;
        } else if (p.fresh) {
            phase = Phase::Enter;
        }
        p.fresh = false;
        // A stay nobody on either side listens for would be passed over
        // when delivered; it waits aside.
        const std::uint8_t who = heard(p, p.kind, phase);
        const Vec3 v = rel(p);
        const bool aside = phase == Phase::Stay && who == 0;
        quiet_[quietCount] = {s, p.serial, v};
        events_[eventCount] = {s, p.serial, quiet, v, phase, p.kind, who};
        quietCount += aside;
        eventCount += !aside;
    }
    events_.resize(eventCount);
    quiet_.resize(quietCount);
}

void PhysicsWorld::Consider(const SweepEntry& P, const SweepEntry& Q) {
    if (P.body < 0 && Q.body < 0) return;  // two static colliders never report
    if (P.body == Q.body) return;          // parts of one body
    if ((ignoreMatrix_[P.layer] >> Q.layer) & 1u) return;
    if (P.trigger || Q.trigger) {
        // Overlapping or touching, as Bounds::Intersects.
        if (P.minX <= Q.maxX && Q.minX <= P.maxX && P.minY <= Q.maxY && Q.minY <= P.maxY &&
            P.minZ <= Q.maxZ && Q.minZ <= P.maxZ)
            Queue(P, Q, Kind::Trigger);
        return;
    }
    if (!P.dynamic && !Q.dynamic) return;
    const float m = std::max(0.0f, contactOffset);
    if (P.minX > Q.maxX + m || Q.minX > P.maxX + m || P.minY > Q.maxY + m || Q.minY > P.maxY + m ||
        P.minZ > Q.maxZ + m || Q.minZ > P.maxZ + m)
        return;
    Queue(P, Q, Kind::Contact);
}

void PhysicsWorld::Touch(const Touching& t) {
    const std::uint64_t key = t.key;
    const std::uint32_t i = t.i, j = t.j;
    const Kind kind = t.kind;
    std::uint32_t slot = pairMap_.Find(key);
    if (slot == PairMap::kNone) {
        Collider* a = colliders_[i];
        Collider* b = colliders_[j];
        if (!freePairs_.empty()) {
            slot = freePairs_.back();
            freePairs_.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(pairs_.size());
            pairs_.emplace_back();
            marks_.emplace_back();
        }
        pairMap_.Insert(key, slot);
        Pair& p = pairs_[slot];
        p = Pair{};
        p.a = a;
        p.b = b;
        p.ia = i;
        p.ib = j;
        p.serial = nextSerial_++;
        p.kind = kind;
        p.alive = true;
        p.fresh = true;
        ++a->pairCount_;
        ++b->pairCount_;
    } else if (marks_[slot].kind() != kind) {
        // Its slots ia and ib already follow the colliders (CompactColliders).
        Pair& p = pairs_[slot];
        p.flipped = true;
        p.oldKind = p.kind;
        p.kind = kind;
    }
    marks_[slot].See(stamp_, kind);
    if (kind == Kind::Contact) contacts_.push_back({t.at, t.bt});
}

void PhysicsWorld::PushOut(const SweepEntry& P, const SweepEntry& Q) {
    BodyState* A = P.body >= 0 ? &bodyStates_[P.body] : nullptr;
    BodyState* B = Q.body >= 0 ? &bodyStates_[Q.body] : nullptr;
    const BodyState* ra = A && A->dynamic ? A : nullptr;
    const BodyState* rb = B && B->dynamic ? B : nullptr;
    if (!ra && !rb) return;
    // Boxes as moved by the push-outs resolved before this one.
    const Bounds boxA{{P.minX, P.minY, P.minZ}, {P.maxX, P.maxY, P.maxZ}};
    const Bounds boxB{{Q.minX, Q.minY, Q.minZ}, {Q.maxX, Q.maxY, Q.maxZ}};
    Bounds ba = A ? boxA.Translated(A->delta) : boxA;
    Bounds bb = B ? boxB.Translated(B->delta) : boxB;

    int best = -1;
    float bestPen = 0, bestSign = 0;
    bool bestMa = false, bestMb = false;
    // Horizontal axes first, so a tie never lifts a car off the road.
    for (int axis : {0, 2, 1}) {
        float up = Axis(ba.max, axis) - Axis(bb.min, axis);    // move a towards -axis by this
        float down = Axis(bb.max, axis) - Axis(ba.min, axis);  // move a towards +axis by this
        if (up <= 0 || down <= 0) return;                      // only touching
        bool ma = ra && !IsFrozen(ra->constraints, axis);
        bool mb = rb && !IsFrozen(rb->constraints, axis);
        if (!ma && !mb) continue;
        float pen, sign;
        if (up < down) {
            pen = up;
            sign = -1;
        } else if (down < up) {
            pen = down;
            sign = 1;
        } else {
            pen = up;
            sign = Axis(ba.center(), axis) < Axis(bb.center(), axis) ? -1.0f : 1.0f;
        }
        if (best < 0 || pen < bestPen) {
            best = axis;
            bestPen = pen;
            bestSign = sign;
            bestMa = ma;
            bestMb = mb;
        }
    }
    if (best < 0) return;
    float wa = 0, wb = 0;
    if (bestMa && bestMb) {
        wa = A->invMass / (A->invMass + B->invMass);
        wb = 1 - wa;
    } else {
        wa = bestMa ? 1.0f : 0.0f;
        wb = bestMb ? 1.0f : 0.0f;
    }
    if (bestMa) {
        Axis(A->delta, best) += bestSign * bestPen * wa;
        A->moved = true;
        float& v = Axis(A->pushed, best);
        if (v * bestSign < 0) {  // was moving into the other box
            v = 0;
            A->stopped = true;
        }
    }
    if (bestMb) {
        Axis(B->delta, best) -= bestSign * bestPen * wb;
        B->moved = true;
        float& v = Axis(B->pushed, best);
        if (v * bestSign > 0) {
            v = 0;
            B->stopped = true;
        }
    }
}

void PhysicsWorld::KillPair(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    if (!p.alive) return;
    p.alive = false;
    --p.a->pairCount_;
    --p.b->pairCount_;
    pairMap_.Erase(KeyOf(p));
    freePairs_.push_back(slot);
}

// The sides keep their ids while the pair lives: a collider that leaves
// ends its pairs before it gives its id up.
std::uint64_t PhysicsWorld::KeyOf(const Pair& p) {
    return (static_cast<std::uint64_t>(p.a->id_) << 32) | p.b->id_;
}

// ---------------------------------------------------------------- events

bool PhysicsWorld::PairLive(const Event& e) const {
    const Pair& p = pairs_[e.slot];
    return p.alive && p.serial == e.serial;
}

Vec3 PhysicsWorld::VelocityOf(const Collider* c) const {
    Rigidbody* rb = StepBody(c);
    return rb && !rb->isKinematic ? rb->velocity : Vec3{};
}

// The body a collider had at the last step, while that still holds; events
// are gathered then, and this spares a walk up the hierarchy per callback.
Rigidbody* PhysicsWorld::StepBody(const Collider* c) const {
    if (c->slot_ < proxies_.size() && colliders_[c->slot_] == c) {
        std::int32_t b = proxies_[c->slot_].body;
        if (b < 0 && stepBodyEpoch_ == bodyEpoch_) return nullptr;
        if (b >= 0 && static_cast<std::size_t>(b) < bodies_.size() && bodies_[b]) return bodies_[b];
    }
    return BodyOf(c);
}

void PhysicsWorld::DispatchEvents() {
    if (dispatching_ || stepping_) return;
    dispatching_ = true;
    // Quiet stays go out in their turn only once a callback has changed
    // what the step knew of the listeners (or two steps' events wait);
    // until then delivering them would pass over both sides.
    bool full = mixedSteps_;
    std::size_t quietDone = 0;
    auto quietUpTo = [&](std::size_t end) {
        full = full || stepHierarchy_ != HierarchyClock::now() || stepBodyEpoch_ != bodyEpoch_;
        if (full)
            for (; quietDone < end; ++quietDone)
                DeliverQuiet(quiet_[quietDone]);
        quietDone = end;
    };
    // No step can run while dispatching, so events_ and quiet_ keep their
    // size; a collider leaving meanwhile only clears flags in them.
    const std::size_t ahead = events_.size() >= kAheadFrom ? events_.size() : 0;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        if (i + kAhead < ahead) Ahead(events_[i + kAhead], false);
        if (i + kAhead / 2 < ahead) Ahead(events_[i + kAhead / 2], true);
        Event& e = events_[i];
        quietUpTo(e.quietBefore);
        // A side without a listener by the step's records would be passed
        // over by Deliver; while those records hold, it is passed over here.
        auto hears = [&](unsigned side) {
            return (e.heard & side) || mixedSteps_ || stepHierarchy_ != HierarchyClock::now() ||
                   stepBodyEpoch_ != bodyEpoch_;
        };
        if (e.phase == Phase::Exit) {
            // By index: a delivery may clear a later side's flag.
            if (exits_[e.slot].pendingA) {
                exits_[e.slot].pendingA = false;
                const ExitSides x = exits_[e.slot];
                if (hears(1))
                    Deliver(x.a, x.b, Phase::Exit, e.kind, e.relativeVelocity, x.ia, true);
            }
            if (exits_[e.slot].pendingB) {
                exits_[e.slot].pendingB = false;
                const ExitSides x = exits_[e.slot];
                if (hears(2))
                    Deliver(x.b, x.a, Phase::Exit, e.kind, -e.relativeVelocity, x.ib, true);
            }
            continue;
        }
        // While the pair lives with the event's serial, its sides are the event's.
        if (!PairLive(e)) continue;
        if (e.phase == Phase::Enter) pairs_[e.slot].enteredA = true;
        if (hears(1)) {
            const Pair& p = pairs_[e.slot];
            Deliver(p.a, p.b, e.phase, e.kind, e.relativeVelocity, p.ia, true);
        }
        if (!PairLive(e)) continue;
        if (e.phase == Phase::Enter) pairs_[e.slot].enteredB = true;
        if (hears(2)) {
            const Pair& p = pairs_[e.slot];
            Deliver(p.b, p.a, e.phase, e.kind, -e.relativeVelocity, p.ib, true);
        }
    }
    quietUpTo(quiet_.size());
    events_.clear();
    exits_.clear();
    quiet_.clear();
    mixedSteps_ = false;
    dispatching_ = false;
}

// Asks the memory for what delivering a later event will read: the
// records of its listening sides, their first listeners, and the colliders
// (callbacks mostly look at the other side's object).
void PhysicsWorld::Ahead(const Event& e, bool near) const {
    // The records name objects only while the scene graph stands.
    if (stepHierarchy_ != HierarchyClock::now()) return;
    const Sides x = SidesOf(e);
    for (unsigned side : {1u, 2u}) {
        if (!(e.heard & side)) continue;
        const std::uint32_t slot = side == 1 ? x.ia : x.ib, other = side == 1 ? x.ib : x.ia;
        if (slot >= records_.size() || other >= records_.size()) continue;
        const Record& r = records_[slot];
        if (!near) {
            // Both lines a record may lie across.
            __builtin_prefetch(&r);
            __builtin_prefetch(reinterpret_cast<const char*>(&r + 1) - 1);
            __builtin_prefetch(&records_[other]);
            __builtin_prefetch(side == 1 ? x.b : x.a);
            continue;
        }
        // The records asked for before have arrived by now.
        if (r.heardAt == hearingGen_ && r.ownCount > 0)
            __builtin_prefetch(listeners_[r.own].component);
        if (const GameObject* go = records_[other].object) __builtin_prefetch(&go->tag);
    }
}

PhysicsWorld::Sides PhysicsWorld::SidesOf(const Event& e) const {
    if (e.phase == Phase::Exit) {
        const ExitSides& x = exits_[e.slot];
        return {x.a, x.b, x.ia, x.ib};
    }
    const Pair& p = pairs_[e.slot];
    return {p.a, p.b, p.ia, p.ib};
}

void PhysicsWorld::DeliverQuiet(const QuietStay& q) {
    const Pair& p = pairs_[q.slot];
    if (!p.alive || p.serial != q.serial) return;
    Deliver(p.a, p.b, Phase::Stay, p.kind, q.relativeVelocity, p.ia, true);
    if (!p.alive || p.serial != q.serial) return;
    Deliver(p.b, p.a, Phase::Stay, p.kind, -q.relativeVelocity, p.ib, true);
}

bool PhysicsWorld::KeptHolds() const {
    return stepHierarchy_ == HierarchyClock::now() && stepDestroys_ == DestroyClock::now();
}

const PhysicsWorld::Record& PhysicsWorld::HearingOf(std::uint32_t slot) {
    Record& r = records_[slot];
    if (r.heardAt == hearingGen_) return r;
    r.own = static_cast<std::uint32_t>(listeners_.size());
    ListListeners(r.object);
    r.ownCount = static_cast<std::uint32_t>(listeners_.size()) - r.own;
    r.body = static_cast<std::uint32_t>(listeners_.size());
    if (r.bodyObject && r.bodyObject != r.object) ListListeners(r.bodyObject);
    r.bodyCount = static_cast<std::uint32_t>(listeners_.size()) - r.body;
    r.heardAt = hearingGen_;
    return r;
}

void PhysicsWorld::ListListeners(const GameObject* go) {
    constexpr std::uint32_t kPhysicsHooks = Component::kTriggerEnter | Component::kTriggerStay |
                                            Component::kTriggerExit | Component::kCollisionEnter |
                                            Component::kCollisionStay | Component::kCollisionExit;
    if (!(go->componentHooks() & kPhysicsHooks)) return;
    const auto& comps = go->components();
    for (std::size_t k = 0; k < comps.size(); ++k)
        if (std::uint32_t h = comps[k]->hooks() & kPhysicsHooks)
            listeners_.push_back({comps[k].get(), static_cast<std::uint32_t>(k), h});
}

void PhysicsWorld::Deliver(Collider* self, Collider* other, Phase phase, Kind kind, Vec3 relVel,
                           std::uint32_t selfSlot, bool queued) {
    // Nobody on either object listens: skip it without visiting them. The
    // step's record holds while no component came or went and no body moved;
    // whether the object is going holds while nothing more was asked to go.
    const std::uint32_t hook = HookOf(kind, phase);
    int going = -1;  // not known
    const Record* record = nullptr;
    if (stepHierarchy_ == HierarchyClock::now() && stepBodyEpoch_ == bodyEpoch_) {
        if (selfSlot >= proxies_.size() || colliders_[selfSlot] != self) selfSlot = self->slot_;
        if (selfSlot < proxies_.size() && colliders_[selfSlot] == self) {
            record = &records_[selfSlot];
            if (!(record->hooks & hook)) return;
            if (stepDestroys_ == DestroyClock::now()) going = record->going ? 1 : 0;
        }
    }
    deliveries_.push_back({self, other, false});
    const std::size_t rec = deliveries_.size() - 1;
    Collision col;
    if (kind == Kind::Contact) {
        col.collider = other;
        col.gameObject = other->gameObject();
        col.rigidbody = StepBody(other);
        col.transform = other->transform();
        col.relativeVelocity = relVel;
    }
    GameObject* go = record ? record->object : self->gameObject();
    GameObject* bodyGo = nullptr;
    if (record) {
        bodyGo = record->bodyObject;
    } else if (Rigidbody* body = StepBody(self)) {
        bodyGo = body->gameObject();
    }
    // A queued event's sides were in the world at the step and still are
    // (a side that left cleared the event), so their objects are active;
    // while the scene graph and the destroy marks stand as the step saw
    // them, the kept listener lists say who hears it.
    const bool kept = queued && record && going == 0 && KeptHolds();
    if (kept) {
        const Record& h = HearingOf(selfSlot);
        DeliverToKept(go, h.own, h.ownCount, rec, other, phase, kind, col);
    } else {
        DeliverTo(go, rec, other, phase, kind, col, going);
    }
    // Callbacks may have asked for more objects to go, or added listeners.
    if (stepDestroys_ != DestroyClock::now()) going = -1;
    const bool bodyDeaf = record && stepHierarchy_ == HierarchyClock::now() &&
                          stepBodyEpoch_ == bodyEpoch_ && !(record->bodyHooks & hook);
    // The body's object is an ancestor of self's, so it lives as long as self does.
    if (!bodyDeaf && !deliveries_[rec].left && bodyGo && bodyGo != go) {
        if (kept && going == 0 && KeptHolds()) {
            const Record& h = HearingOf(selfSlot);
            DeliverToKept(bodyGo, h.body, h.bodyCount, rec, other, phase, kind, col);
        } else {
            DeliverTo(bodyGo, rec, other, phase, kind, col, going);
        }
    }
    deliveries_.pop_back();
}

std::uint32_t PhysicsWorld::HookOf(Kind kind, Phase phase) {
    static constexpr std::uint32_t kHook[2][3] = {
        {Component::kTriggerEnter, Component::kTriggerStay, Component::kTriggerExit},
        {Component::kCollisionEnter, Component::kCollisionStay, Component::kCollisionExit}};
    return kHook[static_cast<int>(kind)][static_cast<int>(phase)];
}

void PhysicsWorld::DeliverTo(GameObject* go, std::size_t rec, Collider* other, Phase phase,
                             Kind kind, const Collision& col, int going) {
    const std::uint32_t hook = HookOf(kind, phase);
    if (!(go->componentHooks() & hook)) return;
    // The body's object is an ancestor: it is going only if self's object is.
    if (going == 1 || (going < 0 && Going(go))) return;
    DeliverFrom(go, 0, rec, other, phase, kind, col);
}

void PhysicsWorld::Call(Component* c, Phase phase, Kind kind, Collider* other,
                        const Collision& col) {
    if (kind == Kind::Trigger) {
        switch (phase) {
            case Phase::Enter:
                c->OnTriggerEnter(other);
                break;
            case Phase::Stay:
                c->OnTriggerStay(other);
                break;
            case Phase::Exit:
                c->OnTriggerExit(other);
                break;
        }
    } else {
        switch (phase) {
            case Phase::Enter:
                c->OnCollisionEnter(col);
                break;
            case Phase::Stay:
                c->OnCollisionStay(col);
                break;
            case Phase::Exit:
                c->OnCollisionExit(col);
                break;
        }
    }
}

void PhysicsWorld::DeliverFrom(GameObject* go, std::size_t from, std::size_t rec, Collider* other,
                               Phase phase, Kind kind, const Collision& col) {
    const std::uint32_t hook = HookOf(kind, phase);
    // By index: a callback may add components to this object.
    for (std::size_t k = from; k < go->components().size(); ++k) {
        if (deliveries_[rec].left) return;
        if (!go->activeInHierarchy() || go->IsDestroying()) return;
        Component* c = go->components()[k].get();
        if (!(c->hooks() & hook) || !c->enabled() || c->IsDestroying()) continue;
        Call(c, phase, kind, other, col);
    }
}

void PhysicsWorld::DeliverToKept(GameObject* go, std::uint32_t first, std::uint32_t count,
                                 std::size_t rec, Collider* other, Phase phase, Kind kind,
                                 const Collision& col) {
    const std::uint32_t hook = HookOf(kind, phase);
    // The walk of DeliverFrom over the listeners alone: go is active while
    // the delivery's colliders stay, and not going while no destroy mark
    // came. Once a callback changes either, the walk goes on in full.
    for (std::uint32_t i = 0; i < count; ++i) {
        // A copy: a delivery inside the callback may lengthen listeners_.
        const Listener l = listeners_[first + i];
        if (!(l.hooks & hook)) continue;
        if (deliveries_[rec].left) return;
        Component* c = l.component;
        if (!c->enabled() || c->IsDestroying()) continue;
        Call(c, phase, kind, other, col);
        if (!KeptHolds()) {
            DeliverFrom(go, l.index + 1, rec, other, phase, kind, col);
            return;
        }
    }
}

// ---------------------------------------------------------------- queries

struct PhysicsWorld::RayQuery {
    Vec3 origin;
    Vec3 direction;  // unit length
    float maxDistance;
    std::uint32_t mask;
    bool triggers;
    // The nearest hit, or every hit when `all` is set.
    RaycastHit* nearest = nullptr;
    bool found = false;
    std::vector<RaycastHit>* all = nullptr;

    // The box the ray's segment spans, padded so that rounding never drops a
    // box the slab test would find (extra candidates only cost a test).
    Bounds span{};
    void Span() {
        for (int a = 0; a < 3; ++a) {
            const float d = Axis(direction, a), o = Axis(origin, a);
            const float end =
                d == 0 ? o : (std::isinf(maxDistance) ? d * maxDistance : o + d * maxDistance);
            float lo = std::min(o, end), hi = std::max(o, end);
            Axis(span.min, a) = lo - (1e-3f + std::fabs(lo) * 1e-5f);
            Axis(span.max, a) = hi + (1e-3f + std::fabs(hi) * 1e-5f);
        }
    }
    void Test(Collider* c) {
        if (c->isTrigger && !triggers) return;
        const Bounds& b = c->bounds();
        if (!span.Intersects(b)) return;
        float t;
        Vec3 n;
        if (!RayBox(origin, direction, b, t, n) || t > maxDistance) return;
        if (all) {
            all->push_back({c, origin + direction * t, n, t});
            return;
        }
        // Of two boxes at the same distance the older collider wins, on every run.
        if (found &&
            (t > nearest->distance || (t == nearest->distance && c->id_ > nearest->collider->id_)))
            return;
        found = true;
        nearest->collider = c;
        nearest->distance = t;
        nearest->point = origin + direction * t;
        nearest->normal = n;
    }
};

void PhysicsWorld::ListCollider(Collider* c) const {
    auto layer = LayerOf(c->gameObject());
    layers_[layer].members.push_back(c);
    layers_[layer].sorted = false;
    c->listedLayer_ = static_cast<std::int8_t>(layer);
}

void PhysicsWorld::UnlistCollider(Collider* c) const {
    if (c->listedLayer_ < 0) return;
    LayerList& list = layers_[static_cast<std::size_t>(c->listedLayer_)];
    auto it = std::find(list.members.begin(), list.members.end(), c);
    if (it != list.members.end()) list.members.erase(it);
    list.sorted = false;
    c->listedLayer_ = -1;
}

void PhysicsWorld::SyncLayerLists() const {
    if (listed_ && listedAt_ == LayerClock::now()) return;
    // Some object changed layer: list every collider again.
    for (LayerList& list : layers_) {
        list.members.clear();
        list.sorted = false;
    }
    for (Collider* c : colliders_)
        if (c) ListCollider(c);
    listedAt_ = LayerClock::now();
    listed_ = true;
}

void PhysicsWorld::CastAgainst(RayQuery& q) const {
    SyncLayerLists();
    q.Span();
    const float lo = q.span.min.z, hi = q.span.max.z;
    const std::uint32_t mask = q.mask;
    for (std::uint32_t layer = 0; layer < layers_.size(); ++layer) {
        if (!((mask >> layer) & 1u)) continue;
        LayerList& list = layers_[layer];
        if (list.members.size() <= kWalkedLayer) {
            for (Collider* c : list.members)
                q.Test(c);
            continue;
        }
        if (!list.sorted || list.sortedAt != PoseClock::now() ||
            list.shapesAt != ShapeClock::now()) {
            list.byZ.clear();
            list.longest = 0;
            for (Collider* c : list.members) {
                const Bounds& b = c->bounds();
                list.byZ.push_back({b.min.z, b.max.z, c});
                list.longest = std::max(list.longest, b.max.z - b.min.z);
            }
            std::sort(list.byZ.begin(), list.byZ.end(),
                      [](const RayEntry& a, const RayEntry& b) { return a.minZ < b.minZ; });
            list.sortedAt = PoseClock::now();
            list.shapesAt = ShapeClock::now();
            list.sorted = true;
        }
        // A box reaches the span when it starts before the span ends and
        // ends after it starts; none starts more than `longest` before its end.
        auto it = std::lower_bound(list.byZ.begin(), list.byZ.end(), lo - list.longest,
                                   [](const RayEntry& e, float z) { return e.minZ < z; });
        for (; it != list.byZ.end() && it->minZ <= hi; ++it)
            if (it->maxZ >= lo) q.Test(it->collider);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction q) const {
    float len = direction.Magnitude();
    if (!(len > 1e-6f) || !(maxDistance >= 0)) return false;
    RayQuery query{origin, direction / len, maxDistance, static_cast<std::uint32_t>(layerMask),
                   q == QueryTriggerInteraction::Collide ||
                       (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers)};
    RaycastHit nearest;
    query.nearest = &nearest;
    CastAgainst(query);
    if (query.found) hit = nearest;
    return query.found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction q) const {
    std::vector<RaycastHit> out;
    float len = direction.Magnitude();
    if (!(len > 1e-6f) || !(maxDistance >= 0)) return out;
    RayQuery query{origin, direction / len, maxDistance, static_cast<std::uint32_t>(layerMask),
                   q == QueryTriggerInteraction::Collide ||
                       (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers)};
    query.all = &out;
    CastAgainst(query);
    // Nearest first; equal distances in registration order.
    std::sort(out.begin(), out.end(), [](const RaycastHit& x, const RaycastHit& y) {
        if (x.distance != y.distance) return x.distance < y.distance;
        return x.collider->id_ < y.collider->id_;
    });
    return out;
}

}  // namespace engine
