/*
 * Forwards each static call to the running engine's PhysicsSystem, looked up anew every time.
 * Without an engine a call logs an error and falls back to no hit, an empty list or the setting's
 * default. The smaller queries build on the fuller ones: the NonAlloc variants copy from the
 * vector versions, Linecast goes through Raycast and CheckSphere through OverlapSphere. Checking
 * rays, sorting and merging across scenes happen in PhysicsSystem.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Null when no engine is current, so callers test the result before using it. The error is logged
// on each such call, not just the first.
PhysicsSystem* System() {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) Log::Error("Physics used without an engine; nothing happens");
    return system;
}

}  // namespace

bool Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggerInteraction t) {
    PhysicsSystem* s = System();
    return s && s->Raycast(origin, direction, maxDistance, layerMask, t, nullptr);
}

bool Physics::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction t) {
    // Cleared first because PhysicsSystem writes the hit only on success; a miss then leaves a
    // default hit, not the caller's old values.
    hit = RaycastHit{};
    PhysicsSystem* s = System();
    return s && s->Raycast(origin, direction, maxDistance, layerMask, t, &hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask,
                                            QueryTriggerInteraction t) {
    std::vector<RaycastHit> hits;
    if (PhysicsSystem* s = System()) s->RaycastAll(origin, direction, maxDistance, layerMask, t, hits);
    return hits;
}

int Physics::RaycastNonAlloc(Vec3 origin, Vec3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggerInteraction t) {
    // The complete sorted list is built before the cut, so a short buffer gets the nearest hits: 5
    // hits into 3 slots store the nearest 3 and return 3.
    const std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, t);
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool Physics::Linecast(Vec3 start, Vec3 end, int layerMask, QueryTriggerInteraction t) {
    // The direction needs no unit length here because PhysicsSystem normalizes it; the length
    // travels separately. From (0,0,0) to (3,4,0) this is a ray along (0.6,0.8,0) limited to 5 m.
    return Raycast(start, end - start, math::Distance(start, end), layerMask, t);
}

bool Physics::Linecast(Vec3 start, Vec3 end, RaycastHit& hit, int layerMask, QueryTriggerInteraction t) {
    return Raycast(start, end - start, hit, math::Distance(start, end), layerMask, t);
}

bool Physics::SphereCast(Vec3 origin, float radius, Vec3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction t) {
    hit = RaycastHit{};
    PhysicsSystem* s = System();
    return s && s->SphereCast(origin, radius, direction, maxDistance, layerMask, t, &hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               int layerMask, QueryTriggerInteraction t) {
    std::vector<RaycastHit> hits;
    if (PhysicsSystem* s = System()) s->SphereCastAll(origin, radius, direction, maxDistance, layerMask, t, hits);
    return hits;
}

int Physics::SphereCastNonAlloc(Vec3 origin, float radius, Vec3 direction, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggerInteraction t) {
    const std::vector<RaycastHit> hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, t);
    const size_t n = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), n, results.begin());
    return static_cast<int>(n);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction t) {
    std::vector<Collider*> out;
    if (PhysicsSystem* s = System()) s->OverlapSphere(center, radius, layerMask, t, out);
    return out;
}

int Physics::OverlapSphereNonAlloc(Vec3 center, float radius, std::span<Collider*> results, int layerMask,
                                   QueryTriggerInteraction t) {
    // Already sorted by distance, so the colliders that do not fit are the farthest ones.
    const std::vector<Collider*> found = OverlapSphere(center, radius, layerMask, t);
    const size_t n = std::min(found.size(), results.size());
    std::copy_n(found.begin(), n, results.begin());
    return static_cast<int>(n);
}

bool Physics::CheckSphere(Vec3 center, float radius, int layerMask, QueryTriggerInteraction t) {
    // Runs the full overlap and keeps only whether it found something, so mask and trigger rules
    // match OverlapSphere exactly.
    return !OverlapSphere(center, radius, layerMask, t).empty();
}

Vec3 Physics::Gravity() {
    PhysicsSystem* s = System();
    // Without an engine the answer is the default gravity, not zero.
    return s ? s->Gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::SetGravity(Vec3 gravity) {
    if (PhysicsSystem* s = System()) s->SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsSystem* s = System()) s->IgnoreLayerCollision(a, b, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
    PhysicsSystem* s = System();
    // The range test comes before the matrix lookup; an out-of-range layer counts as not ignored.
    // The matrix stores "collides", hence the negation below.
    if (!s || a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !s->LayersCollide(a, b);
}

bool Physics::QueriesHitTriggers() {
    PhysicsSystem* s = System();
    // No engine yields true, the default for this setting, whereas AutoSyncTransforms yields
    // false, which is its own default.
    return !s || s->QueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
    if (PhysicsSystem* s = System()) s->SetQueriesHitTriggers(hit);
}

bool Physics::AutoSyncTransforms() {
    PhysicsSystem* s = System();
    return s && s->AutoSyncTransforms();
}

void Physics::SetAutoSyncTransforms(bool sync) {
    if (PhysicsSystem* s = System()) s->SetAutoSyncTransforms(sync);
}

void Physics::SyncTransforms() {
    if (PhysicsSystem* s = System()) s->SyncTransforms();
}

}  // namespace engine
