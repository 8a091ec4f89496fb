#pragma once
// RopeAttahment: marks where a jumping rope attaches to a character; it has no fields and does nothing.

#include "engine/core/Component.h"

namespace game {

class RopeAttahment final : public engine::Component {
    SOAK_COMPONENT(RopeAttahment)
};

}  // namespace game
