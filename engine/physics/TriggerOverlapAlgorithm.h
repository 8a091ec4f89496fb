#pragma once
// Trigger pairs of convex shapes only need to know whether they overlap, not how deep: the narrowphase's
// penetration solver (run every step on every overlapping trigger pair, e.g. the bone triggers of a crowd of
// characters) is replaced for them by a distance test. Internal to engine/physics (pulls in Bullet).

class btCollisionDispatcher;
class btCollisionConfiguration;

namespace engine::physics_world {

/// Makes `dispatcher` measure convex trigger pairs by distance; solid pairs keep the configuration's algorithms
/// (sphere/capsule-box pairs behind a gap check, SolidGapAlgorithm.h).
void UseTriggerOverlapTests(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

}  // namespace engine::physics_world
