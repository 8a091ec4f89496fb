#pragma once
// RotoatorHelper: RotateObjects() sets the local rotation of every listed object to the Euler angles `rotateTo`.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class RotoatorHelper final : public engine::Component {
    SOAK_COMPONENT(RotoatorHelper)
public:
    /// Empty entries are skipped.
    std::vector<engine::Ref<engine::Transform>> rotateObjects;
    /// Local Euler angles, degrees.
    engine::Vec3 rotateTo{0.0f};

    void RotateObjects();
};

}  // namespace game
