#pragma once
// Small value types of the physics module: force modes, collision detection modes, rigid-body constraints and the
// query trigger switch. RigidbodyConstraints are bit flags: content writes a value name ("FreezeRotation") or the
// number of a combination (80 = FreezeRotationX | FreezeRotationZ).

#include <cstdint>

#include "engine/content/EnumInfo.h"

namespace engine {

/// How AddForce and friends apply their vector.
enum class ForceMode {
    Force,          ///< Newtons, spread over the next physics step (mass matters).
    Acceleration,   ///< m/s^2 over the next physics step (mass ignored).
    Impulse,        ///< N*s, applied at once (mass matters).
    VelocityChange  ///< m/s, applied at once (mass ignored).
};

/// Continuous modes sweep fast dynamic bodies along their motion so they cannot pass through thin colliders (see
/// Rigidbody.h for which bodies). All three continuous modes map to the same swept-sphere test; Discrete tests only
/// the end pose of each step.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Axes a rigid body may not move along or turn about (world axes). Combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};

inline constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
inline constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}
/// True when every flag of `flags` is set in `value`.
inline constexpr bool HasFlags(RigidbodyConstraints value, RigidbodyConstraints flags) {
    return (static_cast<int>(value) & static_cast<int>(flags)) == static_cast<int>(flags);
}

/// Whether a query reports trigger colliders. UseGlobal follows Physics::QueriesHitTriggers() (default: true).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

REFLECT_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange);
REFLECT_ENUM(CollisionDetectionMode, Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative);
REFLECT_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
             FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll);
REFLECT_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide);

}  // namespace engine
