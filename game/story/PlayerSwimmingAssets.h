#pragma once
// PlayerSwimmingAssets: on a character; the pieces shown only while it swims (rings, goggles...), hidden when the
// component starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class PlayerSwimmingAssets final : public engine::Component {
    SOAK_COMPONENT(PlayerSwimmingAssets)
public:
    std::vector<engine::Ref<engine::SceneObject>> swimmingObjects;

    /// Every non-empty entry shown (true) or hidden.
    void manageSwimmingAssets(bool status);

protected:
    void OnStart() override { manageSwimmingAssets(false); }
};

}  // namespace game
