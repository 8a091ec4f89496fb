#pragma once
// Physics: the static facade game code uses for queries and global settings, over the current engine's
// PhysicsSystem (engine/physics/PhysicsSystem.h).
//
// Queries
//  - See the colliders of every loaded scene (each scene has its own world; their results are merged), in the
//    poses of the last physics step (or of Physics::SyncTransforms, or where a collider entered the simulation).
//  - `layerMask` selects colliders by their object's layer (bit n = layer n). Raycasts and sphere casts default to
//    DefaultRaycastLayers (every layer but 2, "Ignore Raycast"); overlaps default to AllLayers.
//  - `triggers`: UseGlobal follows QueriesHitTriggers(), which is true unless changed (triggers are reported).
//  - Directions need not be unit length (a zero direction hits nothing). maxDistance is in metres; the default
//    (infinity) is limited to 100 km.
//  - Order: RaycastAll/SphereCastAll and the NonAlloc variants report each collider once, nearest first (ties by
//    collider creation order). OverlapSphere reports colliders by distance from the centre to the collider's surface
//    (0 for a centre inside), ties by creation order. NonAlloc variants fill the caller's buffer with the first
//    results in that order and return how many they wrote (never more than the buffer holds).
//  - A ray that starts inside a sphere, box or capsule collider does not hit that collider.
//  - Sphere casts report colliders that already overlap the sphere at the origin with distance 0, point (0,0,0) and
//    normal -direction; they are the nearest results.
//  - Result pointers stay valid until the end of the frame; keep a Ref<Collider> beyond that.
//
// Settings (per engine): gravity (default (0, -9.81, 0)), the layer collision matrix (all pairs collide by
// default), QueriesHitTriggers, AutoSyncTransforms (default false).

#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int AllLayers = ~0;
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static constexpr float MaxRayLength = 100000.0f;

    // --- Rays ---
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = math::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = math::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = math::Infinity,
                                              int layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int RaycastNonAlloc(Vec3 origin, Vec3 direction, std::span<RaycastHit> results,
                               float maxDistance = math::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// True when something on the mask lies on the segment from `start` to `end`.
    static bool Linecast(Vec3 start, Vec3 end, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- Sphere casts (radius in metres, > 0) ---
    static bool SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit,
                           float maxDistance = math::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                                 float maxDistance = math::Infinity,
                                                 int layerMask = DefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                                  float maxDistance = math::Infinity, int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- Overlaps (touching counts) ---
    static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, int layerMask = AllLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vec3 center, float radius, int layerMask = AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // --- Settings ---
    static Vec3 Gravity();
    /// Applies to every world at once and wakes the bodies that use gravity.
    static void SetGravity(Vec3 gravity);
    /// Stops (ignore = true) or restores contacts between layers a and b (0..31; others are logged and ignored).
    /// Takes effect from the next physics step; contacts between the two layers end with exits then.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    /// True: every query first pushes moved transforms into the simulation (as SyncTransforms).
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    /// Pushes transforms moved since the last step into the simulation now, so queries see them.
    static void SyncTransforms();
};

}  // namespace engine
