/*
 * Registers the component's three audio source references as reflected fields; there is no other
 * logic.
 */
#include "game/foundation/AudioSourcesManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(AudioSourcesManager, FIELDS(hurtAudioSource, footStepsAudioSource, deathAudioSource));

}  // namespace game
