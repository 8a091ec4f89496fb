#pragma once
// What the attack behaviour reads from the fighter's other behaviours, kept in one place because those behaviours
// live in their own files: the alert patrol's walking settings (used while searching and as the stance before
// returning to alert) and whether another fighter accepts calls into a fight.

#include <string>

namespace game {

class TovekAI;

/// The alert patrol's walking settings.
struct AlertPatrolMoves {
    float moveSpeed = 3.0f;
    float turnSpeed = 5.0f;
    std::string moveAnim;
    /// The first of its idle animations, or empty.
    std::string firstIdleAnim;
};

/// The settings of `fighter`'s alert behaviour. While its type is unknown here, the alert patrol's defaults with
/// `fallbackMoveAnim` and `fallbackIdleAnim` (the attack behaviour's own animations).
AlertPatrolMoves AlertMovesOf(TovekAI& fighter, const std::string& fallbackMoveAnim,
                              const std::string& fallbackIdleAnim);

/// Whether `fighter`'s fighting behaviour (cover shooter in cover-shooter mode, else the attack behaviour) takes
/// calls from other fighters (its receiveCallFromOthers).
bool ReceivesCallsFromOthers(const TovekAI& fighter);

}  // namespace game
