#pragma once
// animationPlayer: a cut-scene character that walks to its navigation destination and, every frame it is less than
// 1 unit from it, gets the animator trigger "idle".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace game {

class animationPlayer final : public engine::Component {
    SOAK_COMPONENT(animationPlayer)
public:
    static constexpr float kArrivedDistance = 1.0f;

    /// Empty: found on this object (or below it) when it starts.
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::NavMeshAgent> agent;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
