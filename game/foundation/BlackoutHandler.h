#pragma once
// BlackoutHandler: lets an animation event deactivate the object it plays on.

#include "engine/core/Component.h"

namespace game {

class BlackoutHandler final : public engine::Component {
    SOAK_COMPONENT(BlackoutHandler)
public:
    void InActiveSelf();
};

}  // namespace game
