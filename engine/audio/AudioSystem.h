#pragma once
// AudioSystem: the engine's mixer, one per engine (an EngineModule; AudioSystem::Current()). Headless (no device
// output yet) it advances the sources that play at the start of every frame, keeps the listener's volume and pause, and
// records the plays in `Plays()` for tests (the recent ones only, so that a long run does not grow: see
// kPlayRecordLimit).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSource;

/// One play of a clip, as the mixer saw it start.
struct AudioPlayRecord {
    std::string clip;        ///< the clip's asset name
    std::string sourcePath;  ///< the source's object path
    float volume = 0.0f;     ///< what was heard: source volume x one-shot scale x listener volume (0 when silent)
    bool oneShot = false;
    bool silent = false;  ///< muted source, listener at volume 0 or paused
    uint64_t frame = 0;   ///< the frame it started in
};

class AudioSystem final : public EngineModule {
public:
    explicit AudioSystem(Engine& engine);

    static AudioSystem& Current();

    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);
    bool ListenerPaused() const { return listenerPaused_; }
    void SetListenerPaused(bool paused) { listenerPaused_ = paused; }

    /// Plays kept: at least the last kPlayRecordLimit; once twice as many are held, the older half is dropped.
    static constexpr std::size_t kPlayRecordLimit = 256;
    /// The plays since the engine started (or the last ClearPlays), in order, within the limit above.
    const std::vector<AudioPlayRecord>& Plays() const { return plays_; }
    /// Plays of `clip` that were heard (not silent).
    int AudibleCount(std::string_view clip) const;
    void ClearPlays() { plays_.clear(); }

    // Used by AudioSource.
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Record(AudioPlayRecord record);

    // EngineModule
    int Order() const override { return -50; }
    void OnFrameBegin() override;

private:
    Engine& engine_;
    std::vector<Ref<AudioSource>> sources_;  // the sources with voices (paused ones included), in play order
    std::vector<AudioPlayRecord> plays_;
    float listenerVolume_ = 1.0f;
    bool listenerPaused_ = false;
};

}  // namespace engine
