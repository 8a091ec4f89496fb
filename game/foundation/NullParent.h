#pragma once
// NullParent: detaches its object from its parent when enabled (and on SetParentNull), keeping its place in the
// world, so it no longer moves with the parent.

#include "engine/core/Component.h"

namespace game {

class NullParent final : public engine::Component {
    SOAK_COMPONENT(NullParent)
public:
    void SetParentNull();

protected:
    void OnEnable() override;
};

}  // namespace game
