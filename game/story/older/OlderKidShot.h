#pragma once
// SoakKid: what a water shot does to a kid opponent of the older levels. The shot takes its damage off through
// OpponentKidDamage::ApplyDamage (coming from the shooter, along the shooter's facing); the shot that soaks the kid
// out drops it as a ragdoll, tells the older controller (GameManager::OpponentDied: praise, "TotalScore", the
// level's count) and swaps in its dead body. A kid already at 0 takes nothing more and is not counted again.

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class OpponentKidDamage;

/// Returns true when this shot soaked the kid out.
bool SoakKid(OpponentKidDamage& kid, float damage, engine::Transform& shooter);

}  // namespace game
