#pragma once
// WaterColliderTrigger: a water zone that switches a linked object on while the character (a collider whose parent
// is tagged "PlayerCol") is inside, and fails the level 2 s later when a vehicle (a parented collider tagged "car")
// leaves it. The zone asks for the failure once, however many colliders the vehicle has.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class WaterColliderTrigger final : public engine::Component {
    SOAK_COMPONENT(WaterColliderTrigger)
public:
    /// Seconds before a vehicle that left the zone fails the level.
    static constexpr float kVehicleFailDelay = 2.0f;

    /// Switched off when the component starts, on while the character is inside.
    engine::Ref<engine::SceneObject> waterColliderZone;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnStart() override;

private:
    bool failedLevel_ = false;
};

}  // namespace game
