#pragma once
// Identifier: an id tag on a scene object. Selection screens find their toggles by it, and AI fighters carry one
// so that a respawn request names the template to respawn.

#include "engine/core/Component.h"

namespace game {

class Identifier final : public engine::Component {
    SOAK_COMPONENT(Identifier)
public:
    int id = 0;
};

}  // namespace game
