/*
 * Gives access to the stored volume factors and keeps one manager alive for the run. The static
 * accessors go straight to the preference store and need no instance.
 */
#include "game/foundation/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "game/foundation/PrefKeys.h"

namespace game {

float SoundManager::SoundVolume() {
    return keys::Get(keys::SoundVolume);
}
void SoundManager::SetSoundVolume(float value) {
    keys::Set(keys::SoundVolume, value);
}
float SoundManager::MusicVolume() {
    return keys::Get(keys::MusicVolume);
}
void SoundManager::SetMusicVolume(float value) {
    keys::Set(keys::MusicVolume, value);
}
int SoundManager::FirstTime() {
    return keys::Get(keys::FirstTimeSoundManager);
}
void SoundManager::SetFirstTime(int value) {
    keys::Set(keys::FirstTimeSoundManager, value);
}

void SoundManager::OnStart() {
    if (!Instance) {
        Instance = SelfRef<SoundManager>();
        KeepAcrossSceneLoads();
    } else {
        // There is no return here, so a duplicate still reaches the set-up below, which the first
        // manager has normally completed already.
        engine::Destroy(Object());
    }
    // The stored flag keeps later runs from resetting volumes that the settings dialog has
    // changed.
    if (FirstTime() == 0) {
        SetFirstTime(1);
        SetSoundVolume(1.0f);
        SetMusicVolume(1.0f);
    }
}

void SoundManager::PlayBtnSound() {
    if (!soundAudioSource) return;
    // Replaces whatever clip the source held before.
    soundAudioSource->clip = btnSound;
    soundAudioSource->Play();
}

REFLECT_COMPONENT(SoundManager, FIELDS(musicAudioSource, soundAudioSource, btnSound), OPERATIONS(PlayBtnSound));

}  // namespace game
