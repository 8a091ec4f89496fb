#pragma once
// StartingPoseAnimHandler: the older levels' pose cinematic, started by the older controller. For 5 s its own
// camera shows the pose characters, each striking its pose (animator int "Pose") at a slightly different speed
// (0.9 to 1.1), with `objectsToEnableForPoseAnim` shown, `objectsToDisableForPoseAnim` hidden and every `canvases`
// object kept hidden; finishAnimation (also on its own after 5 s) puts everything back.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class StartingPoseAnimation;

class StartingPoseAnimHandler final : public engine::Component {
    SOAK_COMPONENT(StartingPoseAnimHandler)
public:
    static constexpr float kLength = 5.0f;
    static constexpr float kMinSpeed = 0.9f;
    static constexpr float kMaxSpeed = 1.1f;

    static inline engine::Ref<StartingPoseAnimHandler> Instance;

    std::vector<engine::Ref<StartingPoseAnimation>> startingPoseCharacters;
    std::vector<engine::Ref<engine::SceneObject>> objectsToEnableForPoseAnim;
    std::vector<engine::Ref<engine::SceneObject>> objectsToDisableForPoseAnim;
    std::vector<engine::Ref<engine::SceneObject>> canvases;
    engine::Ref<engine::SceneObject> startPoseCamera;
    bool isShowingAnim = false;

    void startAnimation();
    void finishAnimation();

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void ShowCharacters(bool shown);
};

}  // namespace game
