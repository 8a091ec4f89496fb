#pragma once
// VideoPlayer: plays a VideoClip (or an address). Headless there is no picture: the player keeps its time, which
// runs in real time by default (GameTime: scaled), times playbackSpeed, while playing.
// - Play on a playing player goes on (no restart); on a paused one it resumes; on a stopped or finished one it
//   starts from 0. Several players play at once.
// - At the clip's end `loopPointReached` is raised; a looping player goes on from the start, another one stops on
//   its last frame (IsPlaying false). A clip of length 0 (or an address) plays until stopped.
// - playOnAwake plays on every activation; deactivating stops (time back to 0).

#include <string>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/media/VideoClip.h"

namespace engine {

enum class VideoTimeUpdateMode { UnscaledGameTime, GameTime };
REFLECT_ENUM(VideoTimeUpdateMode, UnscaledGameTime, GameTime);

class VideoPlayer final : public Component {
    SOAK_COMPONENT(VideoPlayer)
public:
    /// "video:<name>".
    AssetRef<VideoClip> clip;
    /// Played when no clip is set.
    std::string url;
    bool playOnAwake = true;
    bool isLooping = false;
    /// [>= 0]
    float playbackSpeed = 1.0f;
    VideoTimeUpdateMode timeUpdateMode = VideoTimeUpdateMode::UnscaledGameTime;

    void Play();
    void Pause();
    void Stop();
    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    double Time() const { return time_; }
    void SetTime(double seconds);
    /// The clip's length in seconds (0 for none or an address).
    double Length() const;
    long Frame() const;
    /// Times Play started (or restarted) playback; a Play that goes on does not count (tests).
    int PlayCount() const { return playCount_; }

    Event<VideoPlayer&> started;
    Event<VideoPlayer&> loopPointReached;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    int playCount_ = 0;
};

}  // namespace engine
