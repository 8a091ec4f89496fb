/*
 * Answers from the values at hand: the walking settings are the struct's default speeds with the
 * caller's two animations, and a fighter whose attack behaviour is missing or of another type
 * counts as taking no calls.
 */
#include "game/fighters/AttackStatePeers.h"

#include "game/fighters/AttackStateBehaviour.h"
#include "game/fighters/TovekAI.h"

namespace game {

AlertPatrolMoves AlertMovesOf(TovekAI& /*fighter*/, const std::string& fallbackMoveAnim,
                              const std::string& fallbackIdleAnim) {
    AlertPatrolMoves moves;
    moves.moveAnim = fallbackMoveAnim;
    moves.firstIdleAnim = fallbackIdleAnim;
    return moves;
}

bool ReceivesCallsFromOthers(const TovekAI& fighter) {
    if (fighter.coverShooterMode) return false;
    const auto* attack = dynamic_cast<const TovekAISpace::AttackStateBehaviour*>(fighter.attackStateBehaviour.Get());
    return attack && attack->receiveCallFromOthers;
}

}  // namespace game
