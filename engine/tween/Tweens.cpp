/*
 * Forwards the static tween calls to the current engine's TweenSystem. Calls that make a tween or
 * sequence go through Get, which creates the system on first use. Those that act on or count
 * existing tweens go through Find, so with no engine or no tween yet they return 0 or false and
 * create nothing.
 */
#include "engine/tween/Tweens.h"

#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

class CustomTweenPlugin final : public TweenPlugin {
public:
    CustomTweenPlugin(std::function<void()> startup, std::function<void(float)> apply)
        : startup_(std::move(startup)), apply_(std::move(apply)) {}
    void Startup() override {
        if (startup_) startup_();
    }
    // The increment is dropped, so apply_ cannot tell a later Incremental loop from the first.
    void Apply(float t, int /*increment*/) override {
        if (apply_) apply_(t);
    }

private:
    std::function<void()> startup_;
    std::function<void(float)> apply_;
};

}  // namespace

Tween Tweens::Make(std::unique_ptr<TweenPlugin> plugin, float duration) {
    return TweenSystem::Get().Create(std::move(plugin), duration);
}

Tween Tweens::Custom(float duration, std::function<void()> startup, std::function<void(float)> apply) {
    return Make(std::make_unique<CustomTweenPlugin>(std::move(startup), std::move(apply)), duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // A zero-length tween with nothing to animate: the plugin skips both null functions and the
    // delay does the waiting. Killing it earlier without completing drops the callback.
    return Custom(0.0f, nullptr, nullptr)
        .SetDelay(delay)
        .SetUpdate(unscaled)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(callback));
}

Sequence Tweens::NewSequence() {
    return TweenSystem::Get().CreateSequence();
}

int Tweens::Kill(TweenTarget target, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Kill(target, {}, complete) : 0;
}

int Tweens::KillById(TweenTarget target, std::string_view id, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    // TweenSystem::Kill takes an empty id as any id, so without this check an empty id would kill
    // all the target's root tweens.
    return s && !id.empty() ? s->Kill(target, id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->KillAll(complete) : 0;
}

int Tweens::Complete(TweenTarget target) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Complete(target) : 0;
}

int Tweens::Pause(TweenTarget target) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->SetPaused(target, true) : 0;
}

int Tweens::Play(TweenTarget target) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->SetPaused(target, false) : 0;
}

bool Tweens::IsTweening(TweenTarget target) {
    TweenSystem* s = TweenSystem::Find();
    return s && s->Count(target) > 0;
}

int Tweens::ActiveCount() {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->ActiveCount() : 0;
}

}  // namespace engine
