#pragma once
// Time_to_hide: deactivates its object `time` scaled seconds after every enabling.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace game {

class Time_to_hide final : public engine::Component {
    SOAK_COMPONENT(Time_to_hide)
public:
    /// Scaled seconds. [>= 0]
    float time = 0.0f;

protected:
    void OnEnable() override;

private:
    engine::Routine HideLater();
};

}  // namespace game
