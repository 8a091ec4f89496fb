/*
 * Plays menu sounds through audio sources created at run time rather than placed in content.
 * OnStart makes a source just for a clip that is set; an unset clip leaves its Ref empty, and play
 * calls that need that source do nothing.
 */
#include "game/frontend/SoundsManager.h"

#include <memory>

#include "engine/content/Reflect.h"

namespace game {

engine::Ref<engine::AudioSource> SoundsManager::AddSource(const engine::AssetRef<engine::AudioClip>& clip) {
    auto source = std::make_unique<engine::AudioSource>();
    source->clip = clip;
    source->playOnAwake = false;  // a fresh source must stay silent until asked
    // Ownership of the source moves to the object here; the class keeps just a Ref to it.
    return engine::Ref<engine::AudioSource>(
        static_cast<engine::AudioSource*>(Object().AttachComponent(std::move(source))));
}

void SoundsManager::OnStart() {
    if (buttonClickSound.IsSet()) buttonClickAudioSource = AddSource(buttonClickSound);
    if (eventSound.IsSet()) eventSoundAudioSource = AddSource(eventSound);
}

void SoundsManager::playSound(BasicSoundType type, bool play) {
    engine::AudioSource* source = nullptr;
    switch (type) {
        case BasicSoundType::ButtonSound: source = buttonClickAudioSource.Get(); break;
        case BasicSoundType::EventSound: source = eventSoundAudioSource.Get(); break;
        default: return;
    }
    if (!source) return;
    source->Stop();
    if (play) source->Play();
}

// The unlock clip has no source of its own: it needs the event source, which exists when
// eventSound is set.
void SoundsManager::UnlockAllSound() {
    if (eventSoundAudioSource) eventSoundAudioSource->PlayOneShot(unlockSound);
}

void SoundsManager::PlayEventSound() {
    if (eventSoundAudioSource) eventSoundAudioSource->PlayOneShot(eventSound);
}

REFLECT_COMPONENT(SoundsManager, FIELDS(buttonClickSound, eventSound, unlockSound),
                  OPERATIONS(playButtonSound, UnlockAllSound, PlayEventSound));

}  // namespace game
