#pragma once
// AudioSourceSetter: scales the volumes of every audio source on its object by the current volume factor, every
// frame for its whole life: each source's volume is its volume at start times the factor ("musicVolume" for a
// music source, else "soundVolume"; read from the store each frame). A source is written only when its volume
// differs from the target by more than Tolerance, so the setter leaves steady volumes alone.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AudioSourceSetter final : public engine::Component {
    SOAK_COMPONENT(AudioSourceSetter)
public:
    enum class AudioSourceType { SoundSource = 0, MusicSource = 1 };

    static constexpr float MAXVol = 1.0f;
    static constexpr float Percent = 100.0f;
    static constexpr float Tolerance = 0.000001f;

    /// Which factor scales the sources.
    AudioSourceType sourceType = AudioSourceType::SoundSource;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    std::vector<float> _currentVolume;
    /// The sources found on the object when the setter started; empty: the setter does nothing.
    std::vector<engine::Ref<engine::AudioSource>> _audioSrc;
    std::vector<float> _initialVolume;
};

REFLECT_ENUM(AudioSourceSetter::AudioSourceType, SoundSource, MusicSource);

}  // namespace game
