#pragma once
// OpponentHealthManager: a kid opponent's hit points. When it starts the current hit points become the total.

#include "engine/core/Component.h"

namespace game {

class OpponentHealthManager final : public engine::Component {
    SOAK_COMPONENT(OpponentHealthManager)
public:
    float totalHitPoints = 200.0f;
    float currentHitPoints = 200.0f;

protected:
    void OnStart() override { currentHitPoints = totalHitPoints; }
};

}  // namespace game
