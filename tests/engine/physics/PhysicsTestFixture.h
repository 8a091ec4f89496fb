#pragma once
// Shared set-up of the physics tests: an engine with one scene made in code, helpers that build objects with
// colliders and bodies, and a component that records the contact callbacks its object receives.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {

/// Counts the physics steps and notes which one is running, so callbacks can say when they came.
class StepCounter final : public Component {
public:
    int steps = 0;

protected:
    void OnPhysicsStep() override { ++steps; }
};

/// Records every contact callback its object receives, as "Kind:OtherObjectName@step".
class ContactRecorder final : public Component {
public:
    const StepCounter* clock = nullptr;
    std::vector<std::string> events;
    Collision lastCollision;

    std::vector<std::string> Kinds(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& e : events)
            if (e.rfind(kind + ":", 0) == 0) out.push_back(e);
        return out;
    }
    int Count(const std::string& kind) const { return static_cast<int>(Kinds(kind).size()); }

    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Collision& c) override {
        lastCollision = c;
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }

private:
    void Note(const char* kind, Collider& other) {
        events.push_back(std::string(kind) + ":" + other.Object().Name() + "@" +
                         std::to_string(clock ? clock->steps : -1));
    }
};

class PhysicsTest : public EngineFixture {
protected:
    static constexpr double kStep = 0.02;  // one frame = one physics step (the default fixed step)

    PhysicsTest() {
        scene_ = &engine().Scenes().CreateScene("Physics");
        clock_ = engine().CreateObject("Clock").AddComponent<StepCounter>();
    }

    PhysicsSystem& physics() { return engine().Module<PhysicsSystem>(); }
    Scene& scene() { return *scene_; }
    const StepCounter& clock() const { return *clock_; }
    /// Runs `n` frames of one physics step each.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine().Step(kStep);
    }

    SceneObject& Make(const std::string& name, Vec3 position, int layer = 0, SceneObject* parent = nullptr) {
        SceneObject& o = engine().CreateObject(name, parent);
        o.GetTransform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    BoxCollider& Box(SceneObject& o, Vec3 size, bool trigger = false) {
        auto* c = o.AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return *c;
    }
    SphereCollider& Sphere(SceneObject& o, float radius, bool trigger = false) {
        auto* c = o.AddComponent<SphereCollider>();
        c->radius = radius;
        c->isTrigger = trigger;
        return *c;
    }
    CapsuleCollider& Capsule(SceneObject& o, float radius, float height, bool trigger = false) {
        auto* c = o.AddComponent<CapsuleCollider>();
        c->radius = radius;
        c->height = height;
        c->isTrigger = trigger;
        return *c;
    }
    Rigidbody& Body(SceneObject& o, bool kinematic = false, float mass = 1.0f) {
        auto* b = o.AddComponent<Rigidbody>();
        b->isKinematic = kinematic;
        b->mass = mass;
        return *b;
    }
    ContactRecorder& Recorder(SceneObject& o) {
        auto* r = o.AddComponent<ContactRecorder>();
        r->clock = clock_;
        return *r;
    }
    /// A 20 x 1 x 20 static box whose top is at y = 0.
    SceneObject& Ground(int layer = 0) {
        SceneObject& g = Make("Ground", {0.0f, -0.5f, 0.0f}, layer);
        Box(g, {20.0f, 1.0f, 20.0f});
        return g;
    }

private:
    Scene* scene_ = nullptr;
    StepCounter* clock_ = nullptr;
};

}  // namespace engine::test
