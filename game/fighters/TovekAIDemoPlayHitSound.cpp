/*
 * Plays a sound when a tagged object enters the trigger, reading the flag at that moment only, so
 * an object already inside when the flag is set stays silent until it enters again.
 */
#include "game/fighters/TovekAIDemoPlayHitSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/fighters/TovekAIDemoFlagAttack.h"

namespace game::TovekAIDemo {

void PlayHitSound::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag("Player") || !flagAttack || !flagAttack->attacking) return;
    if (hitSound && !hitSound->IsPlaying()) hitSound->Play();
}

REFLECT_COMPONENT(PlayHitSound, FIELDS(hitSound, flagAttack));

}  // namespace game::TovekAIDemo
