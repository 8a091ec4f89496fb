#pragma once
// How the cover shooter reaches components that belong to other parts of the fighter set, without building on
// their headers: the enemy's TovekAIEnemyManager and the fighter's alert patrol and attack behaviours.
//
// The manager is found on (or attached to) the enemy by its registered type name; the cover shooter never joins its
// schedule. What the cover shooter reads from those components goes through the hooks below, which their owners
// bind once at start-up; an unbound hook gives that component's defaults (callEnemies on, alert walking speed 3 and
// turn speed 5 without animations, no calls received).

#include <functional>
#include <string>

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace game::CoverShooterLinks {

/// Registered type name of the enemy manager.
inline constexpr const char* kEnemyManagerType = "TovekAIEnemyManager";

/// The alert patrol's walking settings, used by the cover shooter while it searches.
struct AlertWalk {
    float moveSpeed = 3.0f;
    float turnSpeed = 5.0f;
    std::string moveAnim;
    /// The first of its idle animations (empty when it has none).
    std::string firstIdleAnim;
};

/// `enemy`'s manager, attached when missing; null when no manager type is registered.
engine::Component* AttachEnemyManager(engine::SceneObject& enemy);

/// Whether the manager lets its attackers fire on their own (its `callEnemies`).
inline std::function<bool(const engine::Component& manager)> callEnemiesOf;
/// The alert patrol's settings (the alertStateBehaviour slot's component).
inline std::function<AlertWalk(const engine::Component& alertBehaviour)> alertWalkOf;
/// Whether a fighter's attack behaviour (not a cover shooter) accepts calls from others (`receiveCallFromOthers`).
inline std::function<bool(const engine::Component& attackBehaviour)> receivesCallsOf;

bool CallEnemies(const engine::Component* manager);
AlertWalk AlertWalkOf(const engine::Component* alertBehaviour);
bool ReceivesCalls(const engine::Component& attackBehaviour);

}  // namespace game::CoverShooterLinks
