#pragma once
// RayWalkBroadphase: the broadphase of every physics world, Bullet's pair of AABB trees with a faster ray walk. The
// walk visits the nodes btDbvtBroadphase::rayTest visits, in the same order, with the same answer at each node
// (RaySlabs), on a stack kept between walks; the library's sweeps (continuous collision detection of fast bodies,
// sphere casts) and our ray queries all go through it. Internal to engine/physics.

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine::physics_world {

/// Calls `callback.process` for every leaf of both trees of `broadphase` whose box, grown by the swept shape's
/// bounds [`aabbMin`, `aabbMax`] (zero for a ray), the ray from `from` crosses (direction and length as `callback`
/// holds them).
void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, btBroadphaseRayCallback& callback,
             const btVector3& aabbMin, const btVector3& aabbMax, std::vector<const btDbvtNode*>& stack);

class RayWalkBroadphase final : public btDbvtBroadphase {
public:
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;

private:
    std::vector<const btDbvtNode*> stack_;
};

}  // namespace engine::physics_world
