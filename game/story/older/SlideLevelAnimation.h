#pragma once
// SlideLevelAnimation: the stair-climb intro of the older slide levels. The selected character climbs from its first
// mark while the camera drifts towards its second point (0.8 units a second); at 6 s a cut shows the character idle
// at the top and the camera circles it (10 degrees a second); 8 s later the intro hides itself and puts the on-foot
// player at the top of the slide (14 s in all). Skip makes the cut, or, once circling, ends the intro at once. The
// player is put on the slide once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class SlideLevelAnimation final : public engine::Component {
    SOAK_COMPONENT(SlideLevelAnimation)
public:
    static constexpr float kCutAt = 6.0f;
    static constexpr float kEndAfter = 8.0f;
    static constexpr float kDriftSpeed = 0.8f;
    static constexpr float kOrbitSpeed = 10.0f;

    std::vector<engine::Ref<engine::SceneObject>> PlayersList;
    /// The character's marks: 0 the stairs, 1 the top, 2 where the on-foot player starts the slide.
    std::vector<engine::Ref<engine::Transform>> playerPos;
    /// Camera marks: 0 start, 1 drift goal, 2 the cut.
    std::vector<engine::Ref<engine::Transform>> cameraPoints;
    engine::Ref<engine::Transform> animationCamera;
    engine::Ref<engine::SceneObject> animcanvas;
    int playerindex = 0;
    bool rotateCamera = false;
    bool animationStop = false;
    int skipcounter = 0;

    void skip();
    void rotatecamera();
    void setPlayer();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::SceneObject> player_;
};

}  // namespace game
