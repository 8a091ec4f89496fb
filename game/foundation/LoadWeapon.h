#pragma once
// LoadWeapon: a marker on character objects; no behaviour of its own.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class LoadWeapon final : public engine::Component {
    SOAK_COMPONENT(LoadWeapon)
public:
    /// The character it belongs to.
    engine::Ref<engine::SceneObject> m_Character;
};

}  // namespace game
