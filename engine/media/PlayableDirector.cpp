/*
 * Runs a timeline over scene objects: while playing, an update moves the time, applies the
 * activation tracks and fires the signals passed. Play resolves the track paths once and fills
 * lists parallel to the timeline's activationTracks, which ApplyTracks and StopInternal index
 * together; signal targets are looked up only when they fire. Signal calls and event listeners can
 * pause, stop or switch the director, so the code that follows them checks playing_ or state_
 * again before going on.
 */
#include "engine/media/PlayableDirector.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT_RECORD(PlayableDirector::SignalReceiver, FIELDS(signal, reaction));
// Play is overloaded, so the cast picks the version without arguments as the operation.
REFLECT_COMPONENT(PlayableDirector,
                  FIELDS(playableAsset, playOnAwake, extrapolationMode, timeUpdateMode, initialTime, bindingRoot,
                         signalReceivers),
                  OPERATION_AS(Play, void (Self::*)()), OPERATIONS(Pause, Resume, Stop));

const TimelineAsset* PlayableDirector::Timeline() const {
    // The running timeline wins over playableAsset, so changing that field during a play does not
    // affect the play.
    return playing_ ? playing_ : playableAsset.Get();
}

double PlayableDirector::Duration() const {
    const TimelineAsset* t = Timeline();
    return t ? t->duration : 0.0;
}

SceneObject& PlayableDirector::Root() const {
    if (SceneObject* root = bindingRoot.Get()) return *root;
    return Object();
}

SceneObject* PlayableDirector::FindObject(const std::string& path) const {
    if (path.empty() || path == ".") return &Root();
    if (path.front() == '/') return GetEngine().Find(path, true);
    return Root().FindChild(path);
}

EngineObject* PlayableDirector::FindTarget(const std::string& target) const {
    // Splits at the last colon: "/Managers:LevelManagerStory" gives the object "/Managers" and the
    // type "LevelManagerStory". ":Type" leaves an empty path, so it names a component of the root.
    // The first component with exactly that type name is taken.
    const size_t colon = target.rfind(':');
    SceneObject* object = FindObject(colon == std::string::npos ? target : target.substr(0, colon));
    if (!object || colon == std::string::npos) return object;
    const std::string type = target.substr(colon + 1);
    for (const auto& c : object->Components())
        if (c->TypeName() == type) return c.get();
    return nullptr;
}

void PlayableDirector::Play() {
    Play(nullptr);
}

void PlayableDirector::Play(const TimelineAsset* timeline) {
    // Null stands for "whatever is current": it resumes a paused director and leaves a playing one
    // alone, as does passing the timeline already in play. A different timeline replaces the
    // current one.
    if (state_ == PlayState::Paused && (!timeline || timeline == playing_)) {
        Resume();
        return;
    }
    if (state_ == PlayState::Playing && (!timeline || timeline == playing_)) return;
    // The old timeline's post-playback is applied before the new one records its objects' flags,
    // but `stopped` is not raised for a switch.
    if (state_ != PlayState::Stopped) StopInternal(false);
    const TimelineAsset* t = timeline ? timeline : playableAsset.Get();
    if (!t) {
        Log::Warning("PlayableDirector on {} has no timeline to play", Object().Path());
        return;
    }
    playing_ = t;
    trackObjects_.clear();
    // -1 equals neither wanted value, so the first ApplyTracks sets every object found, even one
    // already in the right state.
    applied_.assign(t->activationTracks.size(), -1);
    before_.clear();
    for (const auto& track : t->activationTracks) {
        SceneObject* o = FindObject(track.object);
        if (!o) Log::Warning("Timeline track object \"{}\" not found under {}", track.object, Root().Path());
        trackObjects_.emplace_back(o);
        // Recorded before ApplyTracks changes anything. A missing object still gets an entry,
        // which keeps the indexes in step with the tracks.
        before_.push_back(o ? o->ActiveSelf() : false);
    }
    state_ = PlayState::Playing;
    time_ = std::clamp(initialTime, 0.0, t->duration);
    played.Raise(*this);
    ApplyTracks();
    // FireSignals excludes its lower bound, so it is set just below the start: from 2.0 a signal
    // at exactly 2.0 fires, and from 0 the bound -1 lets in signals at 0.
    FireSignals(time_ > 0.0 ? time_ - 1e-9 : -1.0, time_);
    // A timeline without length ends within Play itself, unless a signal has already paused or
    // stopped it.
    if (t->duration <= 0.0 && extrapolationMode == DirectorWrapMode::None && state_ == PlayState::Playing)
        StopInternal(true);
}

void PlayableDirector::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused.Raise(*this);
}

void PlayableDirector::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    played.Raise(*this);
}

void PlayableDirector::Stop() {
    if (state_ == PlayState::Stopped) return;
    StopInternal(true);
}

void PlayableDirector::StopInternal(bool raise) {
    const TimelineAsset* t = playing_;
    // Set before objects are switched: if a switch deactivates this director's own object, the
    // Stop from OnDisable finds it stopped and returns.
    state_ = PlayState::Stopped;
    if (t)
        for (size_t i = 0; i < t->activationTracks.size() && i < trackObjects_.size(); ++i) {
            SceneObject* o = trackObjects_[i].Get();
            if (!o) continue;
            switch (t->activationTracks[i].postPlayback) {
                case PostPlayback::LeaveAsIs: break;
                case PostPlayback::Active: o->SetActive(true); break;
                case PostPlayback::Inactive: o->SetActive(false); break;
                case PostPlayback::Revert: o->SetActive(before_[i]); break;
            }
        }
    playing_ = nullptr;
    time_ = 0.0;
    // Raised last, when the timeline is cleared and the time is 0, so a listener can start a new
    // play that nothing here overwrites.
    if (raise) stopped.Raise(*this);
}

void PlayableDirector::SetTime(double seconds) {
    const TimelineAsset* t = Timeline();
    const double duration = t ? t->duration : 0.0;
    const double to = std::clamp(seconds, 0.0, duration);
    const double from = time_;
    time_ = to;
    // On a stopped director only the stored time changes, and the next Play replaces it with
    // initialTime.
    if (state_ == PlayState::Stopped) return;
    ApplyTracks();
    if (state_ == PlayState::Playing && to > from) FireSignals(from, to);
}

void PlayableDirector::Evaluate() {
    if (state_ != PlayState::Stopped) ApplyTracks();
}

void PlayableDirector::ApplyTracks() {
    const TimelineAsset* t = playing_;
    if (!t) return;
    for (size_t i = 0; i < t->activationTracks.size() && i < trackObjects_.size(); ++i) {
        const auto& track = t->activationTracks[i];
        // The end is exclusive: a track from 0 to 4 is on at 3.9 and off at 4. A track ending at
        // the duration is therefore off while Hold waits there.
        const int want = (time_ >= track.start && time_ < track.end) ? 1 : 0;
        // Objects are touched only when the wanted state changes, so a switch made by other code
        // stays until the track next changes.
        if (applied_[i] == want) continue;
        applied_[i] = want;
        if (SceneObject* o = trackObjects_[i].Get()) o->SetActive(want == 1);
    }
}

void PlayableDirector::FireSignals(double from, double to) {
    const TimelineAsset* t = playing_;
    if (!t) return;
    // Gathered and sorted before any call runs; the pointers refer to the asset's own list. The
    // stable sort keeps signals of equal time in their listed order.
    std::vector<const TimelineAsset::Signal*> due;
    for (const auto& s : t->signals)
        if (s.time > from && s.time <= to) due.push_back(&s);
    std::stable_sort(due.begin(), due.end(), [](auto* a, auto* b) { return a->time < b->time; });
    // Lets the loop notice that a call has destroyed this component before it touches a member
    // again.
    const Ref<PlayableDirector> self(this);
    for (const TimelineAsset::Signal* s : due) {
        if (!s->target.empty()) {
            if (EngineObject* target = FindTarget(s->target))
                engine::CallOperation(*target, s->operation, s->argument);
            else
                Log::Warning("Timeline signal \"{}\" at {}s: no target \"{}\" under {}", s->name, s->time, s->target,
                             Root().Path());
        }
        if (!self) return;  // a call destroyed or stopped the director
        for (const SignalReceiver& r : signalReceivers)
            if (r.signal == s->name) r.reaction.Invoke();
        if (!self) return;
        if (!s->name.empty()) signalRaised.Raise(s->name);
        // Once a call has stopped the director or switched its timeline, the remaining due signals
        // are dropped.
        if (playing_ != t) return;
    }
}

void PlayableDirector::Advance(double dt) {
    const TimelineAsset* t = playing_;
    if (!t || dt <= 0.0) return;
    const double duration = t->duration;
    double from = time_;
    double to = time_ + dt;
    if (to < duration) {
        time_ = to;
        ApplyTracks();
        FireSignals(from, to);
        return;
    }
    switch (extrapolationMode) {
        case DirectorWrapMode::Hold:
            // Later updates come here again with from equal to duration; that range is empty, so
            // signals at the end do not repeat.
            time_ = duration;
            ApplyTracks();
            FireSignals(from, duration);
            break;
        case DirectorWrapMode::None:
            time_ = duration;
            ApplyTracks();
            FireSignals(from, duration);
            // Signals may have paused, stopped or switched the director; only a play still running
            // is ended here.
            if (playing_ == t && state_ == PlayState::Playing) StopInternal(true);
            break;
        case DirectorWrapMode::Loop:
            // Without a length the loop below would subtract 0 for ever.
            if (duration <= 0.0) return;
            // Each lap fires its signals; laps finished within this step included.
            while (to >= duration && playing_ == t) {
                // With duration 10, time 9 and a step of 12, `to` is 21: the laps fire (9, 10] and
                // then everything up to 10, leaving `to` at 1 for the code after the loop. Tracks
                // are applied only at that final time, not for the laps in between.
                time_ = duration;
                FireSignals(from, duration);
                to -= duration;
                // Below 0, so that signals at time 0 fire again in the new lap.
                from = -1.0;
                time_ = 0.0;
            }
            if (playing_ != t) return;
            time_ = to;
            ApplyTracks();
            FireSignals(from, to);
            break;
    }
}

void PlayableDirector::OnEnable() {
    if (playOnAwake) Play();
}

void PlayableDirector::OnDisable() {
    Stop();
}

void PlayableDirector::OnDestroy() {
    // Only clears the state: no post-playback switches and no `stopped` event, unlike Stop.
    playing_ = nullptr;
    state_ = PlayState::Stopped;
}

void PlayableDirector::OnUpdate() {
    // A paused director keeps its timeline and time but does not advance.
    if (state_ != PlayState::Playing) return;
    switch (timeUpdateMode) {
        case DirectorUpdateMode::GameTime: Advance(Time::DeltaTime()); break;
        case DirectorUpdateMode::UnscaledGameTime: Advance(Time::UnscaledDeltaTime()); break;
        case DirectorUpdateMode::Manual: break;
    }
}

}  // namespace engine
