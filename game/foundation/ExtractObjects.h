#pragma once
// ExtractObjects: when enabled, detaches every listed object from its parent, keeping its place in the world.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class ExtractObjects final : public engine::Component {
    SOAK_COMPONENT(ExtractObjects)
public:
    /// The objects to detach; empty entries are skipped.
    std::vector<engine::Ref<engine::Transform>> transforms;

protected:
    void OnEnable() override;
};

}  // namespace game
