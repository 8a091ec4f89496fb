#pragma once
// animationPlayerGuns: a cut-scene character holds the selected weapon: when it starts every gun is switched off and
// the one of "SelectedWeapon" on (none, with a warning, when there is no gun for it).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class animationPlayerGuns final : public engine::Component {
    SOAK_COMPONENT(animationPlayerGuns)
public:
    std::vector<engine::Ref<engine::SceneObject>> guns;

protected:
    void OnStart() override;
};

}  // namespace game
