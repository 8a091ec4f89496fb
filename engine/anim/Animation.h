#pragma once
// Animation: the older clip player, for scene pieces that play a clip by name without a state machine. One clip plays
// at a time; a looping clip plays until stopped, another one stops (and rewinds) at its end. Its animation events
// fire as an Animator's do. Advanced by the AnimationSystem with the scaled frame time.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"

namespace engine {

class Animation final : public Component {
    SOAK_COMPONENT(Animation)
public:
    /// The default clip ("animclip:<name>"), played by Play() and when playAutomatically.
    AssetRef<AnimationClip> clip;
    /// The clips Play(name) can play, by clip name (the default clip is always one of them).
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;  ///< Plays the default clip whenever the component is enabled.
    float speed = 1.0f;             ///< Playback speed of every clip.

    /// Plays the default clip from its start; false (with a warning) when there is none.
    bool Play();
    /// Plays the clip named `clipName` from its start; false (with a warning) when it is not one of the clips.
    bool Play(std::string_view clipName);
    /// Headless a cross-fade is a Play.
    bool CrossFade(std::string_view clipName, float fadeLengthSeconds = 0.3f);
    void Stop();
    /// Stops the clip if it is the one playing.
    void Stop(std::string_view clipName);
    bool IsPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(std::string_view clipName) const { return playing_ && playing_->name == clipName; }
    /// The clip playing; null when none.
    const AnimationClip* PlayingClip() const { return playing_; }
    /// Seconds into the playing clip (0 when none).
    float Time() const;
    const AnimationClip* GetClip(std::string_view clipName) const;
    int GetClipCount() const;

    /// Moves the play head by `deltaTime` seconds (times `speed`), firing the events passed.
    void Advance(float deltaTime);

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    const AnimationClip* playing_ = nullptr;
    double time_ = 0.0;  // normalised
    bool registered_ = false;
};

}  // namespace engine
