#pragma once
// StairAnimation: the stair cut-scene before a slide ride shows the climbing animation of the selected character:
// when enabled it switches every entry of `animations` off and entry SelectedPlayerId - 1 on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class StairAnimation final : public engine::Component {
    SOAK_COMPONENT(StairAnimation)
public:
    /// One animation object per character, by 0-based character index.
    std::vector<engine::Ref<engine::SceneObject>> animations;

protected:
    void OnEnable() override;
};

}  // namespace game
