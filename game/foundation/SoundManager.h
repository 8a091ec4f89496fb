#pragma once
// SoundManager: the run-long owner of the two volume factors ("soundVolume", "musicVolume"), which it sets to full
// on the very first run. The factors live in the store only: the static properties read and write it each time.
//
// Singleton, settled when it starts (not when it wakes): the first manager of the run becomes `Instance` and
// survives scene loads; a later copy destroys its own object. Both then run the first-run set-up, which does
// something only while "FirstTimeSoundManager" reads 0.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class SoundManager final : public engine::Component {
    SOAK_COMPONENT(SoundManager)
public:
    static inline engine::Ref<SoundManager> Instance;

    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::AudioSource> musicAudioSource;
    /// Plays the button sound of PlayBtnSound.
    engine::Ref<engine::AudioSource> soundAudioSource;
    engine::AssetRef<engine::AudioClip> btnSound;

    /// Effects volume factor [0, 1]; 0.0 until the first run has set it.
    static float SoundVolume();
    static void SetSoundVolume(float value);
    /// Music volume factor [0, 1]; 0.0 until the first run has set it.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    /// 1 once the first run has set the volumes.
    static int FirstTime();
    static void SetFirstTime(int value);

    /// Makes `btnSound` the clip of `soundAudioSource` and plays it (bound to buttons in scenes).
    void PlayBtnSound();

protected:
    void OnStart() override;
};

}  // namespace game
