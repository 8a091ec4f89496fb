#pragma once
// A resting character's capsule hovers a few centimetres above the ground box, so the narrowphase would run the
// iterative distance solver every step only to confirm that the pair is apart. For solid pairs of a sphere or capsule
// against a box, a closed-form lower bound of their distance answers that case first: while the pair's manifold is
// empty and the bound is clearly beyond the manifold's contact breaking threshold, the step adds no point (exactly
// what the solver would have concluded); any other case goes to the library's convex-convex algorithm unchanged.
// Internal to engine/physics (pulls in Bullet).

struct btCollisionAlgorithmConstructionInfo;
class btCollisionAlgorithm;
class btCollisionConfiguration;
struct btCollisionObjectWrapper;

namespace engine::physics_world {

/// The gap-checked algorithm for a solid sphere/capsule-box pair (either order) that `config` answers with its
/// convex-convex algorithm; null for any other pair.
btCollisionAlgorithm* CreateSolidGapAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                              const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                              btCollisionConfiguration& config);

}  // namespace engine::physics_world
