#pragma once
// PlayableDirector: plays a TimelineAsset on the objects below its binding root (its own object unless set).
//
// - Play() starts from `initialTime` (or resumes a paused director) and applies the timeline at once: activation
//   tracks switch their objects, signals at the start time fire. While playing, time advances in the update phase
//   (scaled time, or real time with UnscaledGameTime; Manual: only SetTime/Evaluate move it), and every signal whose
//   time is passed fires once, in time order: its call ("target" + "operation") runs, then the director's signal
//   receivers for its name, then `signalRaised`.
// - At the end (time >= duration): None stops (time back to 0, post-playback applied, `stopped` raised); Hold stays
//   at the end, still playing; Loop wraps to 0 (signals fire again each lap).
// - It plays while its object is active: playOnAwake plays it on every activation; deactivating stops it.
// - Stop() on a stopped director does nothing. A missing timeline is logged by Play and nothing plays.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/media/TimelineAsset.h"

namespace engine {

enum class DirectorWrapMode { None, Hold, Loop };
REFLECT_ENUM(DirectorWrapMode, None, Hold, Loop);
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
REFLECT_ENUM(DirectorUpdateMode, GameTime, UnscaledGameTime, Manual);
enum class PlayState { Stopped, Playing, Paused };
REFLECT_ENUM(PlayState, Stopped, Playing, Paused);

class PlayableDirector final : public Component {
    SOAK_COMPONENT(PlayableDirector)
public:
    struct SignalReceiver {
        SOAK_RECORD(SignalReceiver)
        std::string signal;
        BoundEvent reaction;
    };

    /// "timeline:<name>".
    AssetRef<TimelineAsset> playableAsset;
    bool playOnAwake = true;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::None;
    DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;
    /// Seconds. [>= 0]
    double initialTime = 0.0;
    /// Where track paths start; empty: this object.
    Ref<SceneObject> bindingRoot;
    std::vector<SignalReceiver> signalReceivers;

    void Play();
    /// Plays `timeline` (a code-made or registered asset) instead of `playableAsset`.
    void Play(const TimelineAsset* timeline);
    void Pause();
    void Resume();
    void Stop();
    /// Moves to `seconds` (clamped to [0, duration]) and applies the timeline there; signals between the old and
    /// the new time fire only when moving forward while playing.
    void SetTime(double seconds);
    /// Applies the tracks at the current time again.
    void Evaluate();

    double Time() const { return time_; }
    double Duration() const;
    PlayState State() const { return state_; }
    bool IsPlaying() const { return state_ == PlayState::Playing; }

    Event<PlayableDirector&> played;
    Event<PlayableDirector&> paused;
    Event<PlayableDirector&> stopped;
    /// Raised with the name of every signal that fires.
    Event<const std::string&> signalRaised;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    const TimelineAsset* Timeline() const;
    SceneObject& Root() const;
    SceneObject* FindObject(const std::string& path) const;
    EngineObject* FindTarget(const std::string& target) const;
    void ApplyTracks();
    /// Fires the signals with from < time <= to (from < 0 includes time 0).
    void FireSignals(double from, double to);
    void Advance(double dt);
    void StopInternal(bool raise);

    const TimelineAsset* playing_ = nullptr;  // the timeline of this play (assets live as long as the engine)
    PlayState state_ = PlayState::Stopped;
    double time_ = 0.0;
    std::vector<Ref<SceneObject>> trackObjects_;
    std::vector<int> applied_;  // per track: -1 not yet, 0 inactive, 1 active
    std::vector<bool> before_;  // per track: the object's own flag when the play began (for Revert)
};

}  // namespace engine
