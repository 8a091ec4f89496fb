#pragma once
// PhysicsSystem: the engine module that runs physics (Engine::Module<PhysicsSystem>()). It keeps one Bullet world
// per loaded scene; colliders, rigid bodies and joints register with the world of their object's scene when they
// are enabled and leave it when disabled or destroyed (an object moved to another scene moves with it at the next
// step). Objects of different scenes never touch; queries merge every world (see Physics.h).
//
// Each fixed step (OnFixedStep, frame phase 3, after OnPhysicsStep):
//  1. moved transforms go into the simulation (teleports of dynamic bodies, moves of kinematic ones, static
//     colliders), changed fields are applied, new or changed colliders are built;
//  2. every world advances by exactly the fixed step (one Bullet substep, deterministic);
//  3. dynamic bodies write their poses back to their transforms (parents before children);
//  4. trigger enter/stay/exit and collision enter/exit are found by comparing the touching pairs with those of the
//     step before, and are delivered after all worlds have stepped, never from inside Bullet.
// Delivery: each callback goes to every component of the collider's object and, when the collider moves with a rigid
// body on another object, of the body's object. Disabled components receive them too (a disabled behaviour can
// react); objects that are inactive or being destroyed receive nothing. A step's callbacks come in pair order (the
// creation order of the first collider, then of the second); for each pair the first collider's side goes first.
// Triggers report against any collider when at least one of the two moves with a rigid body (a static trigger
// notices kinematic and dynamic bodies, sleeping ones included); collisions need a dynamic body on one side. A pair
// is touching when a trigger overlaps with positive depth, or when solids have contact points (within 2 cm).
// Exceptions thrown by callbacks are logged; the delivery goes on.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
class PhysicsWorld;
class Scene;
struct ContactEvent;

class PhysicsSystem final : public EngineModule {
public:
    explicit PhysicsSystem(Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The current engine's physics (created on first use); null when there is no engine.
    static PhysicsSystem* Current();

    void OnFixedStep(float fixedDeltaTime) override;
    void OnSceneUnloaded(Scene& scene) override;

    // --- Settings (see Physics.h) ---
    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const {
        return (layerMatrix_[static_cast<unsigned>(layerA) & 31u] >> (static_cast<unsigned>(layerB) & 31u)) & 1u;
    }
    bool QueriesHitTriggers() const { return queriesHitTriggers_; }
    void SetQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }
    bool AutoSyncTransforms() const { return autoSyncTransforms_; }
    void SetAutoSyncTransforms(bool sync) { autoSyncTransforms_ = sync; }
    void SyncTransforms();

    // --- Queries (the Physics facade forwards here; directions need not be unit length) ---
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 RaycastHit* hit);
    /// Appends every hit, nearest first, one per collider.
    void RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                    std::vector<RaycastHit>& out);
    bool SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, RaycastHit* hit);
    void SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance, int layerMask,
                       QueryTriggerInteraction triggers, std::vector<RaycastHit>& out);
    /// Appends the colliders touching the sphere, nearest surface first.
    void OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& out);

    // --- Inspection (tests and tools) ---
    size_t WorldCount() const { return worlds_.size(); }
    /// Bullet objects (static colliders, triggers, bodies) in the world of `scene`; 0 when it has none.
    size_t SimulatedObjectCount(const Scene& scene);
    /// Touching pairs (trigger and collision) in the world of `scene` after the last step.
    size_t ContactPairCount(const Scene& scene) const;

    Engine& GetEngine() const { return engine_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class CharacterJoint;
    friend class PhysicsWorld;

    void Register(Collider& collider);
    void Unregister(Collider& collider, bool deliverExits);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(CharacterJoint& joint);
    void Unregister(CharacterJoint& joint);

    PhysicsWorld* WorldFor(Scene* scene, bool create);
    PhysicsWorld* FindWorld(const Scene& scene) const;
    void FlushAll();
    void BeforeQuery();
    bool UseTriggers(QueryTriggerInteraction triggers) const {
        return triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers_
                                                              : triggers == QueryTriggerInteraction::Collide;
    }
    /// Re-registers components whose object moved to another scene; their exits go to `events`.
    void MoveStrays(std::vector<ContactEvent>& events);
    void Deliver(std::vector<ContactEvent>& events);

    Engine& engine_;
    std::vector<std::unique_ptr<PhysicsWorld>> worlds_;  // creation order
    std::vector<ContactEvent> pending_;                  // exits queued outside a step (scene moves)
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, 32> layerMatrix_;
    bool queriesHitTriggers_ = true;
    bool autoSyncTransforms_ = false;
};

}  // namespace engine
