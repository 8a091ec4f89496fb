/*
 * Plays or stops a set of particle systems as one, filling the set from the children on first
 * need.
 */
#include "game/cover/BulletParticles.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void BulletParticles::OnStart() {
    if (!collected_) Collect();
}

void BulletParticles::Collect() {
    // Set before the preset check, so a preset or empty set is not searched for again.
    collected_ = true;
    if (!bulletParticles.empty()) return;  // set in content
    for (engine::ParticleSystem* system : Object().GetComponentsInChildren<engine::ParticleSystem>(true))
        bulletParticles.emplace_back(system);
}

void BulletParticles::EnableBulletParticles() {
    if (!collected_) Collect();
    for (const auto& ref : bulletParticles) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        // Activation comes before Play; DisableBulletParticles goes the other way, stopping first.
        system->Object().SetActive(true);
        system->Play();
    }
}

void BulletParticles::DisableBulletParticles() {
    // This does not collect: with no preset and nothing gathered yet, the list is empty and
    // nothing happens.
    for (const auto& ref : bulletParticles) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        system->Stop();
        system->Object().SetActive(false);
    }
}

REFLECT_COMPONENT(BulletParticles, FIELDS(bulletParticles), OPERATIONS(EnableBulletParticles, DisableBulletParticles));

}  // namespace game
