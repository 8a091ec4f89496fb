#pragma once
// RFPSObject: marks the objects that make up the on-foot player. The older story controller finds them by type and
// switches them on and off together (leaving and entering the jeep, the slide).

#include "engine/core/Component.h"

namespace game {

class RFPSObject final : public engine::Component {
    SOAK_COMPONENT(RFPSObject)
};

}  // namespace game
