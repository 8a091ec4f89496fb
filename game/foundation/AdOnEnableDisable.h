#pragma once
// AdOnEnableDisable: activates `ObjOnOff` whenever it is disabled (a panel hiding brings its advert slot back).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AdOnEnableDisable final : public engine::Component {
    SOAK_COMPONENT(AdOnEnableDisable)
public:
    /// Optional.
    engine::Ref<engine::SceneObject> ObjOnOff;

protected:
    void OnDisable() override;
};

}  // namespace game
