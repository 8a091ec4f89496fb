/*
 * Three independent operations that event bindings reach through reflection; none calls another or
 * keeps state between calls.
 */
#include "game/fighters/TovekDamage.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void TovekDamage::PlayDeathVFX() {
    if (!deathVFX) {
        engine::Log::Warning("TovekDamage on {}: no deathVFX template to show", Object().Path());
        return;
    }
    // A point that has been destroyed reads as empty too, so the effect then falls back to this
    // object's own pose.
    const engine::Transform& point = deathVFXPoint ? *deathVFXPoint : GetTransform();
    engine::Instantiate(deathVFX, point.Position(), point.Rotation());
}

void TovekDamage::DisableObject() {
    Object().SetActive(false);
}

void TovekDamage::DestroyMe() {
    engine::Destroy(&Object());
}

REFLECT_COMPONENT(TovekDamage, FIELDS(maxHealth, useTextEffect, useDeathVFX, deathVFXPoint, deathVFX),
                  OPERATIONS(PlayDeathVFX, DisableObject, DestroyMe));

}  // namespace game
