/*
 * Tracks one main clip and a list of overlapping one-shots as positions in seconds, and reports
 * each start to the AudioSystem. A play checks that the source may play, sets up its voice,
 * registers with the mixer and records what is heard. The mixer then calls Advance once a frame
 * until no voice is left and drops the source, which is why each play registers again. One paused_
 * flag holds all voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT_COMPONENT(AudioSource, FIELDS(clip, volume, pitch, loop, mute, playOnAwake),
                  OPERATIONS(Play, Stop, Pause, UnPause));

namespace {
// NaN needs its own test because std::clamp would return it unchanged.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("AudioSource on {}: cannot {} while disabled or inactive", Object().Path(), what);
    return false;
}

float AudioSource::ClipLength(const AssetRef<AudioClip>& which) const {
    const AudioClip* c = which.Get();
    return c ? c->length : 0.0f;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (!clip.IsSet() || !clip.Get()) {
        Log::Warning("AudioSource on {}: Play with no clip", Object().Path());
        return;
    }
    mainPlaying_ = true;
    // The flag is shared, so restarting the main clip also resumes one-shots that were paused.
    paused_ = false;
    position_ = 0.0f;
    // The length is taken once per play; a later change to the clip field does not affect the
    // voice already running.
    mainLength_ = ClipLength(clip);
    mainStartFrame_ = Time::FrameCount();
    AudioSystem& mixer = GetEngine().Module<AudioSystem>();
    mixer.Register(*this);
    const bool silent = mute || mixer.ListenerVolume() <= 0.0f || mixer.ListenerPaused();
    mixer.Record({clip.Name(), Object().Path(), silent ? 0.0f : Clamp01(volume) * mixer.ListenerVolume(), false, silent,
                  Time::FrameCount()});
}

void AudioSource::PlayOneShot(const AssetRef<AudioClip>& oneShotClip, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    if (!oneShotClip.IsSet() || !oneShotClip.Get()) {
        Log::Warning("AudioSource on {}: PlayOneShot with no clip", Object().Path());
        return;
    }
    // paused_ is left as it is, so a one-shot added to a paused source waits for UnPause.
    oneShots_.push_back({oneShotClip.Name(), ClipLength(oneShotClip), 0.0f, Time::FrameCount()});
    AudioSystem& mixer = GetEngine().Module<AudioSystem>();
    mixer.Register(*this);
    const bool silent = mute || mixer.ListenerVolume() <= 0.0f || mixer.ListenerPaused();
    // volumeScale has no upper limit: volume 0.5, scale 3 and listener 0.8 record 1.2.
    const float heard = Clamp01(volume) * std::max(0.0f, volumeScale) * mixer.ListenerVolume();
    mixer.Record({oneShotClip.Name(), Object().Path(), silent ? 0.0f : heard, true, silent, Time::FrameCount()});
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    paused_ = false;
    position_ = 0.0f;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (mainPlaying_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::IsPlaying() const {
    return !paused_ && (mainPlaying_ || !oneShots_.empty());
}

int AudioSource::VoiceCount() const {
    return (mainPlaying_ ? 1 : 0) + static_cast<int>(oneShots_.size());
}

void AudioSource::SetTime(float seconds) {
    if (!mainPlaying_) return;
    // Seeking to the end does not stop the clip here; a later Advance ends or wraps it.
    position_ = std::clamp(std::isnan(seconds) ? 0.0f : seconds, 0.0f, mainLength_);
}

void AudioSource::Advance(float realDeltaSeconds, uint64_t frame) {
    if (paused_) return;
    // Only the size of pitch counts, so -2 moves forward at double speed and 5 is treated as 3.
    const float step = realDeltaSeconds * std::min(std::fabs(pitch), 3.0f);
    if (mainPlaying_ && mainStartFrame_ < frame) {
        position_ += step;
        if (position_ >= mainLength_) {
            // With a length of 2, position 2.4 wraps to 0.4. A zero length cannot be wrapped (fmod
            // would give NaN), so such a clip ends even when looping.
            if (loop && mainLength_ > 0.0f) {
                position_ = std::fmod(position_, mainLength_);
            } else {
                mainPlaying_ = false;
                position_ = 0.0f;
            }
        }
    }
    std::erase_if(oneShots_, [&](Voice& v) {
        // A voice started in this frame has not been heard yet and keeps its full length.
        if (v.startFrame >= frame) return false;
        v.position += step;
        return v.position >= v.length;
    });
}

void AudioSource::OnEnable() {
    GetEngine().Module<AudioSystem>().Register(*this);
    // Testing IsSet keeps a source without a clip quiet; a name that finds no asset still gets
    // Play's warning.
    if (playOnAwake && clip.IsSet()) Play();
}

void AudioSource::OnDisable() {
    Stop();
    GetEngine().Module<AudioSystem>().Unregister(*this);
}

void AudioSource::OnDestroy() {
    // Uses FindModule and a null test, so destruction also works when the engine has no mixer.
    if (AudioSystem* mixer = GetEngine().FindModule<AudioSystem>()) mixer->Unregister(*this);
}

}  // namespace engine
