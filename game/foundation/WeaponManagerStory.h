#pragma once
// WeaponManagerStory: a marker on weapon holders; no behaviour of its own.

#include "engine/core/Component.h"

namespace game {

class WeaponManagerStory final : public engine::Component {
    SOAK_COMPONENT(WeaponManagerStory)
};

}  // namespace game
