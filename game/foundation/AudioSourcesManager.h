#pragma once
// AudioSourcesManager: the three audio sources of the cover-mode player character, set in the editor. The player
// plays its hurt clips on the first and its death clip on the third.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AudioSourcesManager final : public engine::Component {
    SOAK_COMPONENT(AudioSourcesManager)
public:
    engine::Ref<engine::AudioSource> hurtAudioSource;
    engine::Ref<engine::AudioSource> footStepsAudioSource;
    engine::Ref<engine::AudioSource> deathAudioSource;

    /// Null when unset or destroyed.
    engine::AudioSource* HurtAudioSource() const { return hurtAudioSource.Get(); }
    engine::AudioSource* FootStepsAudioSource() const { return footStepsAudioSource.Get(); }
    engine::AudioSource* DeathAudioSource() const { return deathAudioSource.Get(); }
};

}  // namespace game
