#pragma once
// CustomHelpManager: a marker the story scene carries on its help objects; no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class CustomHelpManager final : public engine::Component {
    SOAK_COMPONENT(CustomHelpManager)
};

}  // namespace game
