/*
 * Keeps the audio sources of one object in step with a volume factor that may change at run time.
 * OnStart records sources and starting volumes in vectors that share an index, and OnUpdate
 * rescales from those.
 */
#include "game/foundation/AudioSourceSetter.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "game/foundation/SoundManager.h"

namespace game {

void AudioSourceSetter::OnStart() {
    for (engine::AudioSource* source : Object().GetComponents<engine::AudioSource>()) {
        _audioSrc.emplace_back(source);
        _initialVolume.push_back(source->volume);
        _currentVolume.push_back(source->volume);
    }
}

void AudioSourceSetter::OnUpdate() {
    if (_audioSrc.empty()) return;
    const float factor =
        sourceType == AudioSourceType::MusicSource ? SoundManager::MusicVolume() : SoundManager::SoundVolume();
    // Working from the starting volume keeps the scaling from compounding over frames: 0.8 at
    // factor 0.5 stays at 0.4.
    for (size_t i = 0; i < _audioSrc.size(); ++i) {
        // initial - (100 - factor * 100) / 100 * initial, in single precision: initial * factor.
        _currentVolume[i] = _initialVolume[i] - ((Percent - factor * Percent) / Percent) * _initialVolume[i];
        engine::AudioSource* source = _audioSrc[i].Get();
        if (source && std::fabs(source->volume - _currentVolume[i]) > Tolerance) source->volume = _currentVolume[i];
    }
}

REFLECT_COMPONENT(AudioSourceSetter, FIELDS(sourceType));

}  // namespace game
