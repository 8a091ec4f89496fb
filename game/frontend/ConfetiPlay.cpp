/*
 * Starts the linked UI particle effect on request, or does nothing without one.
 */
#include "game/frontend/ConfetiPlay.h"

#include "engine/content/Reflect.h"

namespace game {

void ConfetiPlay::PlayConfetti() {
    if (particleImage) particleImage->Play();
}

REFLECT_COMPONENT(ConfetiPlay, FIELDS(particleImage, ps), OPERATIONS(PlayConfetti));

}  // namespace game
