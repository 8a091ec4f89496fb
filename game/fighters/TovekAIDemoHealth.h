#pragma once
// TovekAIDemo::Health: the health of a demo fighter (the death demo takes it off, the health read-out shows it).
// It becomes maxHealth at start.

#include "engine/core/Component.h"

namespace game::TovekAIDemo {

class Health final : public engine::Component {
    SOAK_COMPONENT(Health)
public:
    /// [> 0]
    float maxHealth = 50.0f;
    float currentHealth = 50.0f;

protected:
    void OnStart() override { currentHealth = maxHealth; }
};

}  // namespace game::TovekAIDemo
