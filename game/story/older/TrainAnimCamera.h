#pragma once
// TrainAnimCamera: a timed camera tour. When it starts, the camera components below the main camera are switched
// off and this object takes the mark `camPositions[index]`; every 5 s it moves on to the next mark, stopping at the
// last one.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class TrainAnimCamera final : public engine::Component {
    SOAK_COMPONENT(TrainAnimCamera)
public:
    static constexpr float kShotLength = 5.0f;

    std::vector<engine::Ref<engine::Transform>> camPositions;
    int index = 0;

    void ChangeCamPos();

protected:
    void OnStart() override;
};

}  // namespace game
