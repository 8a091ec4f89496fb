#pragma once
// OlderObjectiveTrigger: an objective object of the older levels that the on-foot player reaches: a pick-up of the
// "collect" level or a glass pane of the glass level. A collider tagged "Player" entering it counts it once with
// the older controller (pickupItems, or galssBreak with the praise sign over the pane) and switches it off.

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

enum class OlderObjective { PickUp = 0, Glass = 1 };
REFLECT_ENUM(OlderObjective, PickUp, Glass);

class OlderObjectiveTrigger final : public engine::Component {
    SOAK_COMPONENT(OlderObjectiveTrigger)
public:
    OlderObjective kind = OlderObjective::PickUp;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
