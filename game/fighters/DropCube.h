#pragma once
// DropCube: a demo switch: Space activates `cube`.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class DropCube final : public engine::Component {
    SOAK_COMPONENT(DropCube)
public:
    engine::Ref<engine::SceneObject> cube;

protected:
    void OnUpdate() override;
};

}  // namespace game
