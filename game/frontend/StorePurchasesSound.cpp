/*
 * Plays the purchase clip through the audio source found beside the component on waking; a source
 * attached later is not picked up.
 */
#include "game/frontend/StorePurchasesSound.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace game {

void StorePurchasesSound::OnWake() {
    Instance = SelfRef<StorePurchasesSound>();
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void StorePurchasesSound::PlayPurchaseSound() {
    engine::AudioSource* source = audioSource.Get();
    // Both clip checks must pass, since a reference can be set and still yield no clip.
    if (source && source->clip.IsSet() && source->clip.Get()) {
        source->Play();
        return;
    }
    engine::Log::Warning("No AudioSource or AudioClip assigned to StorePurchases.");
}

REFLECT_COMPONENT(StorePurchasesSound, OPERATIONS(PlayPurchaseSound));

}  // namespace game
