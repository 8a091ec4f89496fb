/*
 * Plays one clip at a time by moving a normalised play head. Play() sets the clip and rewinds,
 * Advance() moves the head and sends the events it passed, and Stop() clears both. Waking adds the
 * component to the engine's AnimationSystem.
 */
#include "engine/anim/Animation.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Play and Stop are overloaded, so the casts choose the ones exposed as operations: Play with a
// name, Stop without one.
REFLECT_COMPONENT(Animation, FIELDS(clip, clips, playAutomatically, speed),
                  OPERATION_AS(Play, bool (Self::*)(std::string_view)), OPERATION_AS(Stop, void (Self::*)()));

void Animation::OnWake() {
    if (!registered_) {
        GetEngine().Module<AnimationSystem>().Add(*this);
        registered_ = true;
    }
}

void Animation::OnEnable() {
    if (playAutomatically && clip.IsSet()) Play();
}

// The default clip is tried first and wins over a listed clip of the same name; references that
// give no clip are skipped.
const AnimationClip* Animation::GetClip(std::string_view clipName) const {
    if (const AnimationClip* c = clip.Get(); c && c->name == clipName) return c;
    for (const AssetRef<AnimationClip>& ref : clips)
        if (const AnimationClip* c = ref.Get(); c && c->name == clipName) return c;
    return nullptr;
}

// A default clip that is also listed counts once: default A with the list A, B gives 2.
int Animation::GetClipCount() const {
    int count = 0;
    const AnimationClip* main = clip.Get();
    if (main) ++count;
    for (const AssetRef<AnimationClip>& ref : clips)
        if (const AnimationClip* c = ref.Get(); c && c != main) ++count;
    return count;
}

bool Animation::Play() {
    const AnimationClip* c = clip.Get();
    if (!c) {
        Log::Warning("Animation on {}: Play() without a default clip", Object().Path());
        return false;
    }
    playing_ = c;
    time_ = 0.0;
    return true;
}

bool Animation::Play(std::string_view clipName) {
    const AnimationClip* c = GetClip(clipName);
    if (!c) {
        Log::Warning("Animation on {}: no clip \"{}\" to play", Object().Path(), clipName);
        return false;
    }
    playing_ = c;
    time_ = 0.0;
    return true;
}

bool Animation::CrossFade(std::string_view clipName, float /*fadeLengthSeconds*/) {
    return Play(clipName);
}

void Animation::Stop() {
    playing_ = nullptr;
    time_ = 0.0;
}

void Animation::Stop(std::string_view clipName) {
    if (IsPlaying(clipName)) Stop();
}

float Animation::Time() const {
    return playing_ ? static_cast<float>(time_ * playing_->length) : 0.0f;
}

void Animation::Advance(float deltaTime) {
    const AnimationClip* c = playing_;
    if (!c || !std::isfinite(deltaTime)) return;
    const double from = time_;
    // The head is a fraction of the clip: 0.5 s at speed 2 on a 4 s clip adds 0.25.
    time_ += static_cast<double>(deltaTime) * speed / c->length;
    const bool ended = !c->loop && (time_ >= 1.0 || time_ < 0.0);
    // A clip that ends this frame still fires the events at its very end.
    const double to = ended && time_ >= 1.0 ? std::nextafter(1.0, 2.0) : time_;
    // Stops before any event is sent, so that a receiver which starts another clip is not undone.
    // The end of the range is taken first because Stop() resets the time.
    if (ended) Stop();
    std::vector<AnimationEvent> passed;
    c->ForEachEventPassed(from, to, [&](const AnimationEvent& e) { passed.push_back(e); });
    // A receiver may destroy this component, so the handle is checked before each event.
    const Ref<Animation> self = SelfRef<Animation>();
    for (const AnimationEvent& e : passed) {
        if (!self) return;
        if (!SendAnimationEvent(Object(), e.operation, e.argument))
            Log::Error("Animation event \"{}\" of clip \"{}\" on {} has no receiver", e.operation, c->name,
                       Object().Path());
    }
}

}  // namespace engine
