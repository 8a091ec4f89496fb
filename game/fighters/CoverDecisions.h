#pragma once
// The cover shooter's decisions, set per fighter in content: what it does on first sight of an enemy and when its
// cover is blown, and whether its shots go to the enemy or to the enemy's cover.

#include "engine/content/EnumInfo.h"

namespace game::TovekAISpace {

/// On first sight, once at its distance: fight at once, run for a cover, or either with probability 1/2.
enum class FirstSightDecision { AlwaysAttack = 0, TakeCover = 1, Randomize = 2 };

/// When the enemy sees the fighter in its cover: fight from there, look for another cover, or either (1/2 each).
enum class CoverBlownDecision { AlwaysAttack = 0, TakeCover = 1, Randomize = 2 };

/// The target of each attack order: the enemy's cover, the enemy, or either (1/2 each).
enum class AttackEnemyCover { AlwaysAttackCover = 0, AlwaysAttackEnemy = 1, Randomize = 2 };

REFLECT_ENUM(FirstSightDecision, AlwaysAttack, TakeCover, Randomize);
REFLECT_ENUM(CoverBlownDecision, AlwaysAttack, TakeCover, Randomize);
REFLECT_ENUM(AttackEnemyCover, AlwaysAttackCover, AlwaysAttackEnemy, Randomize);

}  // namespace game::TovekAISpace
