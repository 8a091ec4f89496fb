/*
 * Applies one shot to a kid and runs the closing steps when it uses up the hit points.
 */
#include "game/story/older/OlderKidShot.h"

#include "engine/core/Transform.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/OpponentKidDamage.h"

namespace game {

bool SoakKid(OpponentKidDamage& kid, float damage, engine::Transform& shooter) {
    if (kid.CurrentHitPoints() <= 0.0f) return false;
    kid.ApplyDamage(damage, shooter.Forward(), shooter.Position(), &shooter, true, false, nullptr, 0.0f);
    // The kid had hit points left on entry, so getting past this line means this shot ended them.
    if (kid.CurrentHitPoints() > 0.0f) return false;
    kid.RagDollDie(nullptr, 0.0f);
    if (GameManager* level = GameManager::Instance.Get()) level->OpponentDied();
    kid.Die();
    return true;
}

}  // namespace game
