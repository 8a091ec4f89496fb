#pragma once
// UnrootIt: detaches its object from its parent when it starts, keeping its place in the world.

#include "engine/core/Component.h"

namespace game {

class UnrootIt final : public engine::Component {
    SOAK_COMPONENT(UnrootIt)
protected:
    void OnStart() override;
};

}  // namespace game
