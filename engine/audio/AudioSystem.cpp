#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {}

AudioSystem& AudioSystem::Current() {
    return Engine::Current().Module<AudioSystem>();
}

void AudioSystem::SetListenerVolume(float volume) {
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

int AudioSystem::AudibleCount(std::string_view clip) const {
    return static_cast<int>(std::count_if(plays_.begin(), plays_.end(),
                                          [&](const AudioPlayRecord& r) { return !r.silent && r.clip == clip; }));
}

void AudioSystem::Register(AudioSource& source) {
    for (const Ref<AudioSource>& s : sources_)
        if (s.Get() == &source) return;
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.Get() == &source; });
}

void AudioSystem::Record(AudioPlayRecord record) {
    if (plays_.size() >= 2 * kPlayRecordLimit)
        plays_.erase(plays_.begin(), plays_.begin() + static_cast<std::ptrdiff_t>(kPlayRecordLimit));
    plays_.push_back(std::move(record));
}

void AudioSystem::OnFrameBegin() {
    if (listenerPaused_) return;
    const Clock& clock = engine_.GetClock();
    // Advancing starts or stops nothing else, so the list is walked in place. A source whose voices have all ended
    // leaves it until it plays again (Play and PlayOneShot register it), so a frame skips the silent ones.
    std::erase_if(sources_, [&](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.Get();
        if (!s) return true;
        s->Advance(clock.unscaledDeltaTime, clock.frameCount);
        return s->VoiceCount() == 0;
    });
}

}  // namespace engine
