#pragma once
// What the PhysicsWorld sources share (PhysicsWorld.cpp, PhysicsWorldBuild.cpp, PhysicsWorldQueries.cpp): the
// broadphase group every object joins, and the record behind a Bullet object. Internal to those files.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsProxies.h"

namespace engine::physics_world {

// One group that meets every group: which pairs collide is decided by PhysicsWorld::ShouldCollide.
inline constexpr int kGroup = 1;
inline constexpr int kMask = -1;

/// The collider or body record a Bullet object of ours points at; null for an object of nobody's.
inline const WorldObjectTag* TagOf(const btCollisionObject* o) {
    return o ? static_cast<const WorldObjectTag*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine::physics_world
