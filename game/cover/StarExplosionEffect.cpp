/*
 * Replays one shared particle effect at a given world position instead of creating a new one per
 * hit.
 */
#include "game/cover/StarExplosionEffect.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void StarExplosionEffect::PlayExplosion(engine::Vec3 position) {
    engine::ParticleSystem* effect = explosionEffect.Get();
    if (!effect) return;
    // Moved before Play, so the burst starts at the new place.
    effect->GetTransform().SetPosition(position);
    effect->Play();
}

REFLECT_COMPONENT(StarExplosionEffect, FIELDS(explosionEffect));

}  // namespace game
