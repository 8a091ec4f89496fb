#pragma once
// HealthUI: the demo's health read-out: every frame `healthText` shows "Health: " and the current health of
// `tovekHealth` as a number (50, 37.5).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

namespace TovekAIDemo {
class Health;
}

class HealthUI final : public engine::Component {
    SOAK_COMPONENT(HealthUI)
public:
    engine::Ref<engine::Text> healthText;
    engine::Ref<TovekAIDemo::Health> tovekHealth;

protected:
    void OnUpdate() override;
};

}  // namespace game
