#pragma once
// HealthUpdate: a stand-in health hook of the capture scenes; UpdateHealth() does nothing.

#include "engine/core/Component.h"

namespace game {

class HealthUpdate final : public engine::Component {
    SOAK_COMPONENT(HealthUpdate)
public:
    void UpdateHealth();
};

}  // namespace game
