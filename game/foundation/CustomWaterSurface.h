#pragma once
// CustomWaterSurface: a marker on water surfaces; no behaviour of its own.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class CustomWaterSurface final : public engine::Component {
    SOAK_COMPONENT(CustomWaterSurface)
public:
    /// The character it belongs to.
    engine::Ref<engine::SceneObject> m_Character;
    /// Carried for level designers; not read.
    float waterVal = 5.0f;
};

}  // namespace game
