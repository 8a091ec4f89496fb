#pragma once
// SwimmingAssets: a marker on swimming props; no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class SwimmingAssets final : public engine::Component {
    SOAK_COMPONENT(SwimmingAssets)
};

}  // namespace game
