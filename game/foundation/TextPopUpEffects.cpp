/*
 * Moves one reusable pop-up to the given transform before triggering its animator and particles,
 * each of which is skipped when unset.
 */
#include "game/foundation/TextPopUpEffects.h"

#include "engine/content/Reflect.h"

namespace game {

void TextPopUpEffects::PlayEnemyDeathEffect(const engine::Transform& t, engine::Vec3 offset) {
    GetTransform().SetPositionAndRotation(t.Position() + offset, t.Rotation());
    if (engine::Animator* anim = enemyDeath.anim.Get()) anim->SetTrigger(Die);
    if (engine::ParticleSystem* fx = enemyDeath.fx.Get()) fx->Play();
}

REFLECT_COMPONENT(TextPopUpEffects, FIELDS(enemyDeath));

}  // namespace game
