#pragma once
// ConfetiPlay: the confetti burst played when a cover level completes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class ConfetiPlay final : public engine::Component {
    SOAK_COMPONENT(ConfetiPlay)
public:
    /// The UI particle effect played.
    engine::Ref<engine::UiParticleEffect> particleImage;
    /// Carried particle systems; not used.
    std::vector<engine::Ref<engine::ParticleSystem>> ps;

    void PlayConfetti();
};

}  // namespace game
