/*
 * Keeps a playback clock for a clip or address: Play, Pause and Stop set two flags, and OnUpdate
 * moves the time and handles the clip's end. The flags are never both true; both false means
 * stopped or finished.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT_COMPONENT(VideoPlayer, FIELDS(clip, url, playOnAwake, isLooping, playbackSpeed, timeUpdateMode),
                  OPERATIONS(Play, Pause, Stop));

double VideoPlayer::Length() const {
    const VideoClip* c = clip.Get();
    return c ? c->length : 0.0;
}

long VideoPlayer::Frame() const {
    const VideoClip* c = clip.Get();
    // Rounds down: 1.25 s at 30 frames per second is 37.5, so frame 37.
    return c ? static_cast<long>(std::floor(time_ * c->frameRate)) : 0;
}

void VideoPlayer::Play() {
    if (!clip.IsSet() && url.empty()) {
        Log::Warning("VideoPlayer on {} has no clip or address to play", Object().Path());
        return;
    }
    if (playing_) return;
    if (paused_) {
        // Resuming keeps the time, raises no `started` and does not count as a play.
        paused_ = false;
        playing_ = true;
        return;
    }
    const double length = Length();
    // Only a finished clip rewinds; a time set earlier by SetTime is kept.
    if (length > 0.0 && time_ >= length) time_ = 0.0;
    playing_ = true;
    ++playCount_;
    started.Raise(*this);
}

void VideoPlayer::Pause() {
    if (!playing_) return;
    playing_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
    const double length = Length();
    // With no known length there is no upper limit, only the lower one of 0.
    time_ = std::max(0.0, length > 0.0 ? std::min(seconds, length) : seconds);
}

void VideoPlayer::OnEnable() {
    if (playOnAwake) Play();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OnUpdate() {
    if (!playing_) return;
    const float dt = timeUpdateMode == VideoTimeUpdateMode::GameTime ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    // A negative speed counts as 0, so time never runs backwards.
    time_ += static_cast<double>(dt) * std::max(0.0f, playbackSpeed);
    const double length = Length();
    if (length <= 0.0 || time_ < length) return;
    if (isLooping) {
        // Keeps the overshoot: length 10 and time 23 give 3. The event is raised once, however
        // many laps the step covered.
        time_ = std::fmod(time_, length);
        loopPointReached.Raise(*this);
    } else {
        time_ = length;
        // Cleared before the event, so a listener can call Play to start again.
        playing_ = false;
        loopPointReached.Raise(*this);
    }
}

}  // namespace engine
