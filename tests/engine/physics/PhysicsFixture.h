/*
 * Gives physics tests an engine, scene boxes and a text log of the callbacks their objects
 * receive. Box builds an object whose Recorder writes into the fixture's log, Tick advances the
 * world and delivers its events, and TickLog returns what that one step wrote. Tests can so
 * compare whole steps as lists of strings, order included.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Engine.h"

namespace physics_test {

using namespace engine;

// Static means no Rigidbody at all; the other two get one and differ in isKinematic.
enum class BodyKind { Static, Kinematic, Dynamic };

// Writes "self.Event(other)" for every physics callback it receives.
struct Recorder : Component {
    // Not owned and used unchecked, so it must point to a live vector whenever a callback can
    // arrive.
    std::vector<std::string>* log = nullptr;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void Add(const char* what, const GameObject* other) {
        log->push_back(gameObject()->name + "." + what + "(" + other->name + ")");
    }
    void OnTriggerEnter(Collider* o) override { Add("TriggerEnter", o->gameObject()); }
    void OnTriggerStay(Collider* o) override { Add("TriggerStay", o->gameObject()); }
    void OnTriggerExit(Collider* o) override { Add("TriggerExit", o->gameObject()); }
    void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", c.gameObject); }
    void OnCollisionStay(const Collision& c) override { Add("CollisionStay", c.gameObject); }
    void OnCollisionExit(const Collision& c) override { Add("CollisionExit", c.gameObject); }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Declared first so it outlives the engine: tearing the scene down still
    // reports exits to the recorders.
    std::vector<std::string> log;
    Engine engine{1};

    PhysicsWorld& world() { return *PhysicsWorld::Current(); }
    void Tick() {
        // Step comes first: the recorders hear of its contacts when DispatchEvents delivers them.
        world().Step(0.02f);
        world().DispatchEvents();
    }
    std::vector<std::string> TickLog() {
        // Drops what earlier ticks or the test's own setup logged, so the result holds this step
        // alone.
        log.clear();
        Tick();
        return log;
    }
    // A unit box (or the given size) with a body, a BoxCollider and a Recorder.
    GameObject* Box(const std::string& name, Vec3 pos, BodyKind body = BodyKind::Static,
                    bool trigger = false, Vec3 size = Vec3::one(), Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        go->transform()->localPosition = pos;
        if (body != BodyKind::Static)
            go->AddComponent<Rigidbody>()->isKinematic = body == BodyKind::Kinematic;
        go->AddComponent<BoxCollider>(Vec3{}, size, trigger);
        go->AddComponent<Recorder>(&log);
        return go;
    }
};

}  // namespace physics_test
