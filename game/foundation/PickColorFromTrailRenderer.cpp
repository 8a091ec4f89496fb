/*
 * Compares two start colours every frame and writes to the particle system only when they differ,
 * so the module switches run on a colour change, not continuously. Nothing happens while the
 * particle system or the trail is missing.
 */
#include "game/foundation/PickColorFromTrailRenderer.h"

#include "engine/content/Reflect.h"

namespace game {

namespace {

float SquaredDistance(const engine::Color& a, const engine::Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da;
}

}  // namespace

void PickColorFromTrailRenderer::OnStart() {
    ps = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

void PickColorFromTrailRenderer::OnUpdate() {
    engine::ParticleSystem* particles = ps.Get();
    const engine::TrailRenderer* trail = trailRenderer.Get();
    if (!particles || !trail) return;
    if (SquaredDistance(particles->main.startColor, trail->startColor) < kColorTolerance) return;
    particles->main.startColor = trail->startColor;
    // The disable flags only skip the switching on; a module that is already enabled stays
    // enabled.
    if (!disableColorOverLifeTime) particles->colorOverLifetime.enabled = true;
    if (!disableTrails) particles->trails.enabled = true;
}

REFLECT_COMPONENT(PickColorFromTrailRenderer, FIELDS(trailRenderer, disableColorOverLifeTime, disableTrails, ps));

}  // namespace game
