#pragma once
// TextPopUpEffectsStr: the parts of a death pop-up: the animator that shows the text and the burst under it.

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/ParticleSystem.h"

namespace game {

struct TextPopUpEffectsStr {
    SOAK_RECORD(TextPopUpEffectsStr)
    /// Gets the trigger "Die".
    engine::Ref<engine::Animator> anim;
    /// Played with the text.
    engine::Ref<engine::ParticleSystem> fx;
};

}  // namespace game
