#pragma once
// What the two fighting behaviours (the attack behaviour and the cover shooter) read from a fighter's other
// behaviours: the alert patrol's walk, used while searching around a lost enemy and as the stance before returning
// to alert, and whether a fighter answers calls into a fight.

#include <string>

namespace game {

class TovekAI;

/// The alert patrol's walking settings.
struct AlertPatrolWalk {
    float moveSpeed = 3.0f;
    float turnSpeed = 5.0f;
    std::string moveAnim;
    /// The first of its idle animations, or empty.
    std::string firstIdleAnim;
};

/// The walk of `fighter`'s alert patrol (the AlertStateBehaviour in its alert slot). A fighter whose alert slot
/// holds none walks at the patrol's default speeds with `fallbackMoveAnim` and `fallbackIdleAnim` (the calling
/// behaviour's own animations), so that it still animates.
AlertPatrolWalk AlertPatrolWalkOf(const TovekAI& fighter, const std::string& fallbackMoveAnim,
                                  const std::string& fallbackIdleAnim);

/// Whether `fighter` answers calls from other fighters: the receiveCallFromOthers of the behaviour that fights for
/// it (the cover shooter in cover-shooter mode, else the attack behaviour); false when that slot holds neither.
bool ReceivesCallsFromOthers(const TovekAI& fighter);

}  // namespace game
