#pragma once
// AnimationSystem: the engine module that advances animators and legacy clip players in the animate phase (after
// routines, delayed calls and tweens; before OnLateUpdate). Each runs in the order it woke, when it is enabled and
// its object is active: animators by the scaled frame time, or the real one for updateMode UnscaledTime; legacy
// players by the scaled frame time. Components register themselves at wake; destroyed ones drop out.

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class Animator;
class Animation;

class AnimationSystem final : public EngineModule {
public:
    explicit AnimationSystem(Engine& engine) : engine_(engine) {}

    /// After the tween system (order 0).
    int Order() const override { return 100; }
    void OnAnimate() override;

    void Add(Animator& animator);
    void Add(Animation& animation);
    /// Registered and not destroyed (enabled or not).
    std::size_t AnimatorCount() const;

private:
    Engine& engine_;
    std::vector<Ref<Animator>> animators_;
    std::vector<Ref<Animation>> animations_;
};

}  // namespace engine
