#pragma once
// TriggerOn: makes every box collider of its object a trigger (SwitchOnTrigger) or solid again (SwitchOffTrigger);
// called from the scene's animations.

#include "engine/core/Component.h"

namespace game {

class TriggerOn final : public engine::Component {
    SOAK_COMPONENT(TriggerOn)
public:
    void SwitchOnTrigger();
    void SwitchOffTrigger();
};

}  // namespace game
