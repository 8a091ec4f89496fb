#pragma once
// What the two fighting behaviours (the attack behaviour and the cover shooter) read from a fighter's other
// behaviours: the alert patrol's walk, used while searching around a lost enemy and as the stance before returning
// to alert, whether a fighter answers calls into a fight, and when a search walk is over.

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

/// Whether a search walk is over: the fighter `arrived`, or no complete path leads to the point (MoveTo has given
/// up and the fighter comes no nearer), so it carries on from where it stands instead of waiting there for good.
bool SearchWalkEnded(const TovekAI& fighter, bool arrived);

}  // namespace game
