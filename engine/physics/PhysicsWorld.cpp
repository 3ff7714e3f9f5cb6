#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/ChangeClock.h"
#include "engine/core/GameObject.h"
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
    for (auto& e : events_) {
        if (e.phase != Phase::Exit) continue;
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
    c->id_ = 0;
    for (auto& d : deliveries_)
        if (d.self == c || d.other == c) d.left = true;
    for (std::uint32_t s = 0; s < pairs_.size() && c->pairCount_ > 0; ++s)
        if (pairs_[s].alive && (pairs_[s].a == c || pairs_[s].b == c)) KillPair(s);
    for (auto& e : events_)
        if (e.phase == Phase::Exit && (e.a == c || e.b == c)) e.pendingA = e.pendingB = false;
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
            sweepAt_.push_back(static_cast<std::uint32_t>(sweep_.size()));
            sweep_.push_back({0, 0, 0, 0, static_cast<std::uint32_t>(s), -1});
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
    for (const SweepEntry& e : sweep_)
        if (remap[e.slot] != kGone) {
            sweep_[k] = e;
            sweep_[k++].slot = remap[e.slot];
        }
    sweep_.resize(k);
    // Colliders that joined since the last step go at the end; the sort places them.
    for (std::size_t s = sortedCount_; s < n; ++s)
        if (remap[s] != kGone) sweep_.push_back({0, 0, 0, 0, remap[s], -1});
    sweepAt_.resize(w);
    for (std::size_t at = 0; at < sweep_.size(); ++at)
        sweepAt_[sweep_[at].slot] = static_cast<std::uint32_t>(at);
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
    bodyStates_.resize(bodies_.size());
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* rb = bodies_[i];
        BodyState& s = bodyStates_[i];
        Transform* t = rb->transform();
        s.delta = Vec3{};
        s.velocity = Vec3{};
        s.moved = false;
        s.dynamic = !rb->isKinematic;
        s.invMass = rb->mass > 0 ? 1.0f / rb->mass : 1.0f;
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            Vec3 from = t->position();
            t->SetPosition(rb->moveTarget_);
            if (!s.dynamic && dt > 0) s.velocity = (rb->moveTarget_ - from) / dt;
        }
        if (s.dynamic) {
            Vec3 v = rb->velocity;
            if (rb->useGravity) v += gravity * dt;
            if (rb->drag > 0) v *= 1.0f / (1.0f + rb->drag * dt);
            for (int a = 0; a < 3; ++a)
                if (IsFrozen(rb->constraints, a)) Axis(v, a) = 0;
            rb->velocity = v;
            s.velocity = v;
            if (v.x != 0 || v.y != 0 || v.z != 0) t->SetPosition(t->position() + v * dt);
        }
    }
}

// Colliders: world boxes as they stand now. Which body, layer and listeners
// a collider has only change with the membership, the layers or the shape of
// the scene graph, so they are looked up again only then.
void PhysicsWorld::BuildProxies() {
    const std::size_t n = colliders_.size();
    const bool refresh = proxiesStale_ || proxies_.size() != n || stepBodyEpoch_ != bodyEpoch_ ||
                         stepHierarchy_ != HierarchyClock::now() ||
                         stepLayers_ != LayerClock::now() || stepDestroys_ != DestroyClock::now();
    proxies_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        Collider* c = colliders_[i];
        Proxy& p = proxies_[i];
        p.box = c->bounds();
        p.trigger = c->isTrigger;
        SweepEntry& e = sweep_[sweepAt_[i]];
        e.minZ = p.box.min.z;
        e.maxZ = p.box.max.z;
        e.minX = p.box.min.x;
        e.maxX = p.box.max.x;
        if (!refresh) continue;
        const GameObject* go = c->gameObject();
        Rigidbody* rb = BodyOf(c);
        p.body = rb ? static_cast<std::int32_t>(rb->slot_) : -1;
        p.layer = LayerOf(go);
        p.bodyObject = rb ? rb->gameObject() : nullptr;
        p.bodyHooks = rb ? p.bodyObject->componentHooks() : 0u;
        p.hooks = go->componentHooks() | p.bodyHooks;
        p.id = c->id_;
        p.going = Going(go);
        e.body = p.body;
    }
    proxiesStale_ = false;
    stepBodyEpoch_ = bodyEpoch_;
    stepHierarchy_ = HierarchyClock::now();
    stepLayers_ = LayerClock::now();
    stepDestroys_ = DestroyClock::now();
}

// Insertion sort by min z: bodies keep their order from step to step, so
// this is close to one pass. The sweep reads only this array until two
// boxes overlap along z.
void PhysicsWorld::SortProxies() {
    const std::size_t n = sweep_.size();
    for (std::size_t i = 1; i < n; ++i) {
        if (!(sweep_[i - 1].minZ > sweep_[i].minZ)) continue;
        SweepEntry v = sweep_[i];
        std::size_t j = i;
        while (j > 0 && sweep_[j - 1].minZ > v.minZ) {
            sweep_[j] = sweep_[j - 1];
            sweepAt_[sweep_[j].slot] = static_cast<std::uint32_t>(j);
            --j;
        }
        sweep_[j] = v;
        sweepAt_[v.slot] = static_cast<std::uint32_t>(j);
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
    for (std::size_t oi = 0; oi < n; ++oi) {
        const SweepEntry& a = sweep_[oi];
        const float reach = a.maxZ + margin;
        const float left = a.minX - margin, right = a.maxX + margin;
        const bool still = a.body < 0;
        for (std::size_t oj = still ? nextMoving_[oi + 1] : oi + 1;
             oj < n && sweep_[oj].minZ <= reach; oj = still ? nextMoving_[oj + 1] : oj + 1) {
            const SweepEntry& b = sweep_[oj];
            if (b.body == a.body || b.minX > right || b.maxX < left) continue;
            Consider(a.slot, b.slot);
        }
    }
}

void PhysicsWorld::PushOutContacts() {
    for (std::uint32_t s : contacts_)
        PushOut(pairs_[s]);
    contacts_.clear();
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        if (!bodyStates_[i].moved) continue;
        Transform* t = bodies_[i]->transform();
        t->SetPosition(t->position() + bodyStates_[i].delta);
    }
}

// Events, in pair-slot order (the same on every run).
void PhysicsWorld::GatherEvents() {
    auto rel = [&](const Pair& p) {
        const Proxy& a = proxies_[p.ia];
        const Proxy& b = proxies_[p.ib];
        Vec3 va = a.body >= 0 ? bodyStates_[a.body].velocity : Vec3{};
        Vec3 vb = b.body >= 0 ? bodyStates_[b.body].velocity : Vec3{};
        return va - vb;
    };
    for (std::uint32_t s = 0; s < pairs_.size(); ++s) {
        Pair& p = pairs_[s];
        if (!p.alive) continue;
        if (p.stamp != stamp_) {
            if (p.enteredA || p.enteredB)
                events_.push_back({p.a, p.b, p.ia, p.ib, s, p.serial, Phase::Exit, p.kind,
                                   p.enteredA, p.enteredB, rel(p)});
            KillPair(s);
            continue;
        }
        Phase phase = Phase::Stay;
        if (p.flipped) {
            // A side turned trigger or solid: the old kind of pair ends, the new one begins.
            if (p.enteredA || p.enteredB)
                events_.push_back({p.a, p.b, p.ia, p.ib, s, p.serial, Phase::Exit, p.oldKind,
                                   p.enteredA, p.enteredB, rel(p)});
            p.enteredA = p.enteredB = false;
            p.serial = nextSerial_++;
            p.flipped = false;
            phase = Phase::Enter;
        } else if (p.fresh) {
            phase = Phase::Enter;
        }
        p.fresh = false;
        events_.push_back({p.a, p.b, p.ia, p.ib, s, p.serial, phase, p.kind, true, true, rel(p)});
    }
}

void PhysicsWorld::Consider(std::uint32_t i, std::uint32_t j) {
    const Proxy& P = proxies_[i];
    const Proxy& Q = proxies_[j];
    if (P.body < 0 && Q.body < 0) return;  // two static colliders never report
    if (P.body == Q.body) return;          // parts of one body
    if ((ignoreMatrix_[P.layer] >> Q.layer) & 1u) return;
    if (P.trigger || Q.trigger) {
        if (P.box.Intersects(Q.box)) Touch(i, j, Kind::Trigger);
        return;
    }
    bool dynP = P.body >= 0 && bodyStates_[P.body].dynamic;
    bool dynQ = Q.body >= 0 && bodyStates_[Q.body].dynamic;
    if (!dynP && !dynQ) return;
    const float m = std::max(0.0f, contactOffset);
    const Bounds& a = P.box;
    const Bounds& b = Q.box;
    if (a.min.x > b.max.x + m || b.min.x > a.max.x + m || a.min.y > b.max.y + m ||
        b.min.y > a.max.y + m || a.min.z > b.max.z + m || b.min.z > a.max.z + m)
        return;
    Touch(i, j, Kind::Contact);
}

void PhysicsWorld::Touch(std::uint32_t i, std::uint32_t j, Kind kind) {
    if (proxies_[i].id > proxies_[j].id) std::swap(i, j);
    std::uint64_t key = (static_cast<std::uint64_t>(proxies_[i].id) << 32) | proxies_[j].id;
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
        }
        pairMap_.Insert(key, slot);
        Pair& p = pairs_[slot];
        p = Pair{};
        p.a = a;
        p.b = b;
        p.key = key;
        p.serial = nextSerial_++;
        p.kind = kind;
        p.alive = true;
        p.fresh = true;
        ++a->pairCount_;
        ++b->pairCount_;
    } else {
        Pair& p = pairs_[slot];
        if (p.kind != kind) {
            p.flipped = true;
            p.oldKind = p.kind;
            p.kind = kind;
        }
    }
    pairs_[slot].stamp = stamp_;
    pairs_[slot].ia = i;
    pairs_[slot].ib = j;
    if (kind == Kind::Contact) contacts_.push_back(slot);
}

void PhysicsWorld::PushOut(const Pair& p) {
    const Proxy& P = proxies_[p.ia];
    const Proxy& Q = proxies_[p.ib];
    BodyState* A = P.body >= 0 ? &bodyStates_[P.body] : nullptr;
    BodyState* B = Q.body >= 0 ? &bodyStates_[Q.body] : nullptr;
    Rigidbody* ra = A && A->dynamic ? bodies_[P.body] : nullptr;
    Rigidbody* rb = B && B->dynamic ? bodies_[Q.body] : nullptr;
    if (!ra && !rb) return;
    // Boxes as moved by the push-outs resolved before this one.
    Bounds ba = A ? P.box.Translated(A->delta) : P.box;
    Bounds bb = B ? Q.box.Translated(B->delta) : Q.box;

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
        float& v = Axis(ra->velocity, best);
        if (v * bestSign < 0) v = 0;  // was moving into the other box
    }
    if (bestMb) {
        Axis(B->delta, best) -= bestSign * bestPen * wb;
        B->moved = true;
        float& v = Axis(rb->velocity, best);
        if (v * bestSign > 0) v = 0;
    }
}

void PhysicsWorld::KillPair(std::uint32_t slot) {
    Pair& p = pairs_[slot];
    if (!p.alive) return;
    p.alive = false;
    --p.a->pairCount_;
    --p.b->pairCount_;
    pairMap_.Erase(p.key);
    freePairs_.push_back(slot);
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
    // No step can run while dispatching, so events_ keeps its size; a
    // collider leaving meanwhile only clears flags in it.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        Event& e = events_[i];
        if (e.phase == Phase::Exit) {
            if (e.pendingA) {
                e.pendingA = false;
                Deliver(e.a, e.b, Phase::Exit, e.kind, e.relativeVelocity, e.ia);
            }
            if (e.pendingB) {
                e.pendingB = false;
                Deliver(e.b, e.a, Phase::Exit, e.kind, -e.relativeVelocity, e.ib);
            }
            continue;
        }
        if (!PairLive(e)) continue;
        if (e.phase == Phase::Enter) pairs_[e.slot].enteredA = true;
        Deliver(e.a, e.b, e.phase, e.kind, e.relativeVelocity, e.ia);
        if (!PairLive(e)) continue;
        if (e.phase == Phase::Enter) pairs_[e.slot].enteredB = true;
        Deliver(e.b, e.a, e.phase, e.kind, -e.relativeVelocity, e.ib);
    }
    events_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(Collider* self, Collider* other, Phase phase, Kind kind, Vec3 relVel,
                           std::uint32_t selfSlot) {
    // Nobody on either object listens: skip it without visiting them. The
    // step's record holds while no component came or went and no body moved;
    // whether the object is going holds while nothing more was asked to go.
    const std::uint32_t hook = HookOf(kind, phase);
    int going = -1;  // not known
    const Proxy* record = nullptr;
    if (stepHierarchy_ == HierarchyClock::now() && stepBodyEpoch_ == bodyEpoch_) {
        if (selfSlot >= proxies_.size() || colliders_[selfSlot] != self) selfSlot = self->slot_;
        if (selfSlot < proxies_.size() && colliders_[selfSlot] == self) {
            record = &proxies_[selfSlot];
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
    GameObject* go = self->gameObject();
    GameObject* bodyGo = nullptr;
    if (record) {
        bodyGo = record->bodyObject;
    } else if (Rigidbody* body = StepBody(self)) {
        bodyGo = body->gameObject();
    }
    DeliverTo(go, rec, other, phase, kind, col, going);
    // Callbacks may have asked for more objects to go, or added listeners.
    if (stepDestroys_ != DestroyClock::now()) going = -1;
    const bool bodyDeaf = record && stepHierarchy_ == HierarchyClock::now() &&
                          stepBodyEpoch_ == bodyEpoch_ && !(record->bodyHooks & hook);
    // The body's object is an ancestor of self's, so it lives as long as self does.
    if (!bodyDeaf && !deliveries_[rec].left && bodyGo && bodyGo != go)
        DeliverTo(bodyGo, rec, other, phase, kind, col, going);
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
    // By index: a callback may add components to this object.
    for (std::size_t k = 0; k < go->components().size(); ++k) {
        if (deliveries_[rec].left) return;
        if (!go->activeInHierarchy() || go->IsDestroying()) return;
        Component* c = go->components()[k].get();
        if (!(c->hooks() & hook) || !c->enabled() || c->IsDestroying()) continue;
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
