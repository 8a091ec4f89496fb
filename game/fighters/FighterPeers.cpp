/*
 * Free functions that look into a fighter's behaviour slots on behalf of its fighting behaviours.
 * The slots hold general references, so each lookup casts to the concrete type, and an empty slot
 * and one holding another type end alike: in the fallback or in false.
 */
#include "game/fighters/FighterPeers.h"

#include "game/fighters/AlertStateBehaviour.h"
#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/TovekAI.h"

namespace game {

AlertPatrolWalk AlertPatrolWalkOf(const TovekAI& fighter, const std::string& fallbackMoveAnim,
                                  const std::string& fallbackIdleAnim) {
    const auto* patrol = dynamic_cast<const AlertStateBehaviour*>(fighter.alertStateBehaviour.Get());
    // Both speeds are left out on purpose, so they keep the struct's own defaults, 3 and 5.
    if (!patrol) return {.moveAnim = fallbackMoveAnim, .firstIdleAnim = fallbackIdleAnim};
    return {patrol->moveSpeed, patrol->turnSpeed, patrol->moveAnim, patrol->FirstIdleAnim()};
}

bool ReceivesCallsFromOthers(const TovekAI& fighter) {
    // The mode alone picks the slot: in cover-shooter mode an attack behaviour that accepts calls
    // is not consulted.
    if (fighter.coverShooterMode) {
        const auto* shooter =
            dynamic_cast<const TovekAISpace::CoverShooterBehaviour*>(fighter.coverShooterBehaviour.Get());
        return shooter && shooter->receiveCallFromOthers;
    }
    const auto* attack = dynamic_cast<const TovekAISpace::AttackStateBehaviour*>(fighter.attackStateBehaviour.Get());
    return attack && attack->receiveCallFromOthers;
}

bool SearchWalkEnded(const TovekAI& fighter, bool arrived) {
    return arrived || !fighter.isPathReachable;
}

}  // namespace game
