/*
 * Both trees are walked without recursion: a node the ray misses is dropped with everything below
 * it, an inner node puts its children on the stack, and a leaf hands its proxy to the callback.
 * The override lends its member stack, so one broadphase can run only one walk at a time.
 */
#include "engine/physics/RayWalkBroadphase.h"

#include "engine/physics/RaySlabs.h"

namespace engine::physics_world {

void WalkRay(const btDbvtBroadphase& broadphase, const btVector3& from, btBroadphaseRayCallback& callback,
             const btVector3& aabbMin, const btVector3& aabbMax, std::vector<const btDbvtNode*>& stack) {
    const RaySlabs ray(from, callback.m_rayDirectionInverse, callback.m_lambda_max);
    if (stack.size() < 128) stack.resize(128);
    for (const btDbvt& tree : broadphase.m_sets) {
        if (!tree.m_root) continue;
        size_t depth = 0;
        stack[depth++] = tree.m_root;
        do {
            const btDbvtNode* node = stack[--depth];
            // A node counts when the ray meets its box grown by the swept shape, as the library computes it.
            if (!ray.Crosses(node->volume.Mins() - aabbMax, node->volume.Maxs() - aabbMin)) continue;
            if (node->isinternal()) {
                // The pop has already lowered depth, and two slots are needed: at size 128 and
                // depth 127, 129 exceeds 128 and the stack grows to 256.
                if (depth + 2 > stack.size()) stack.resize(stack.size() * 2);
                stack[depth++] = node->childs[0];
                stack[depth++] = node->childs[1];
            } else {
                callback.process(static_cast<const btBroadphaseProxy*>(node->data));
            }
        } while (depth > 0);
    }
}

void RayWalkBroadphase::rayTest(const btVector3& rayFrom, const btVector3& /*rayTo*/,
                                btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                                const btVector3& aabbMax) {
    WalkRay(*this, rayFrom, rayCallback, aabbMin, aabbMax, stack_);
}

}  // namespace engine::physics_world
