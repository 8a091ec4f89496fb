#pragma once
// RandomIcon: shows one of its icons, chosen uniformly at random, when ChooseRandom is called.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RandomIcon final : public engine::Component {
    SOAK_COMPONENT(RandomIcon)
public:
    std::vector<engine::Ref<engine::SceneObject>> icons;

    /// Hides every icon and shows one at random (nothing with no icons).
    void ChooseRandom();
};

}  // namespace game
