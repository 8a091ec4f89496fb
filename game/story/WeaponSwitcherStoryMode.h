#pragma once
// WeaponSwitcherStoryMode: a marker on the story characters' weapon holders; no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class WeaponSwitcherStoryMode final : public engine::Component {
    SOAK_COMPONENT(WeaponSwitcherStoryMode)
};

}  // namespace game
