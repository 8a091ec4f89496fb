#pragma once
// AudioSource: plays clips. Headless it keeps what a real source would report (playing, paused, position) and tells
// the AudioSystem what it starts, so tests can read what was heard.
//
// Timing: sources play in real (unscaled) time, as sound does, so a time scale of 0 does not stop them; the
// listener's pause does. A play started in frame N advances from frame N+1 on, by the frame's real delta times
// |pitch|, and a non-looping play ends at the first frame start where its position reached the clip's length
// (so it lasts length / |pitch| seconds). A looping main clip wraps around and never ends by itself.
//
// Voices: Play() (re)starts the main clip from its start; PlayOneShot adds a voice of its own that overlaps
// everything else and cannot be looped. Stop() ends every voice, Pause()/UnPause() hold and resume them all.
// IsPlaying() is true while any voice plays (paused voices do not count).
//
// Silence: a source that is not active and enabled cannot play (the call is ignored with a warning); a muted one
// plays (it reports playing and advances) but is recorded as silent; so is everything while the listener's volume
// is 0 or it is paused. Disabling a source stops it; with playOnAwake, enabling it plays its clip (every time).

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
    SOAK_COMPONENT(AudioSource)
public:
    /// The main clip ("clip:music" in content).
    AssetRef<AudioClip> clip;
    /// [0, 1] (clamped when used)
    float volume = 1.0f;
    /// Playback speed; its size scales the duration. [-3, 3] (clamped when used)
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void Play();
    /// Plays `oneShotClip` once on a voice of its own, at volume * volumeScale.
    void PlayOneShot(const AssetRef<AudioClip>& oneShotClip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    /// Position of the main clip, seconds from its start (0 when it is not playing).
    float Time() const { return mainPlaying_ ? position_ : 0.0f; }
    /// Moves the main clip's position (clamped to the clip).
    void SetTime(float seconds);
    /// Voices playing now (main clip and one-shots).
    int VoiceCount() const;

    /// Called by the AudioSystem at the start of every frame with the frame's real delta.
    void Advance(float realDeltaSeconds, uint64_t frame);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        std::string clipName;
        float length = 0.0f;
        float position = 0.0f;
        uint64_t startFrame = 0;
    };
    bool CanPlay(const char* what) const;
    float ClipLength(const AssetRef<AudioClip>& which) const;

    bool mainPlaying_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
    float mainLength_ = 0.0f;
    uint64_t mainStartFrame_ = 0;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
