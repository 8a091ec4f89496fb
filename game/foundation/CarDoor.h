#pragma once
// CarDoor: a proximity probe at a car door: every frame while the player (the object tagged "Player" when it
// started) is closer than 2 units, it logs "Enter".

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class CarDoor final : public engine::Component {
    SOAK_COMPONENT(CarDoor)
public:
    /// Units; the player must be closer than this.
    static constexpr float kReach = 2.0f;

    /// The object tagged "Player", found when it starts.
    engine::Ref<engine::SceneObject> _player;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
