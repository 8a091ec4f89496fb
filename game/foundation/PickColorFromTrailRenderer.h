#pragma once
// PickColorFromTrailRenderer: keeps a particle effect in the colour of a trail (a water jet takes its water colour
// from the projectile's trail). Every frame, when the particle start colour differs from the trail's start colour
// (squared difference of the four channels at least 1e-10), it copies the trail's colour and switches on the colour
// over lifetime module (unless `disableColorOverLifeTime`) and the trails module (unless `disableTrails`).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace game {

class PickColorFromTrailRenderer final : public engine::Component {
    SOAK_COMPONENT(PickColorFromTrailRenderer)
public:
    /// Squared colour distance below which the colours count as equal.
    static constexpr float kColorTolerance = 1e-10f;

    engine::Ref<engine::TrailRenderer> trailRenderer;
    bool disableColorOverLifeTime = false;
    bool disableTrails = false;
    /// The particle system on this object, taken when it starts.
    engine::Ref<engine::ParticleSystem> ps;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
