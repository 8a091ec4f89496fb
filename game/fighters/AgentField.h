#pragma once
// AgentField: switches the animator of its own object on or off for animation events and template events.
// EnableBehaviour and DisableBehaviour are bound in some templates and do nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class AgentField final : public engine::Component {
    SOAK_COMPONENT(AgentField)
public:
    void EnableAnimator();
    void DisableAnimator();
    void EnableBehaviour() {}
    void DisableBehaviour() {}

protected:
    void OnStart() override;

private:
    engine::Animator* OwnAnimator();

    engine::Ref<engine::Animator> animator_;
};

}  // namespace game
