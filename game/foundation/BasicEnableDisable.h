#pragma once
// BasicEnableDisable: a marker on scene objects; it has no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class BasicEnableDisable final : public engine::Component {
    SOAK_COMPONENT(BasicEnableDisable)
};

}  // namespace game
