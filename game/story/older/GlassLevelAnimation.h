#pragma once
// GlassLevelAnimation: the glass-break intro of the older glass level. The selected character crouches at its
// first mark while the camera circles the opponents (10 degrees a second); at 6 s the first cut circles the
// character instead (22 degrees a second), the glass breaks at 14 s and the character runs to its second mark half
// a second later; 1 s after that the second cut lets the camera drift towards its last mark (0.8 units a second)
// and 4 s later the level starts (about 19.5 s in all).
//
// Skip jumps ahead: before the first cut it makes the first cut; between the cuts it makes the second cut, breaks
// the glass and runs at once, so that only the start 4 s later remains; after the second cut it starts the level
// at once. The level is handed over once.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class GlassLevelAnimation final : public engine::Component {
    SOAK_COMPONENT(GlassLevelAnimation)
public:
    static constexpr float kFirstCutAt = 6.0f;
    static constexpr float kGlassBreakAfter = 8.0f;
    static constexpr float kRunAfter = 0.5f;
    static constexpr float kStopCameraAfter = 6.5f;
    static constexpr float kSecondCutAfter = 1.0f;
    static constexpr float kGameplayAfter = 4.0f;
    static constexpr float kEnemyOrbitSpeed = 10.0f;
    static constexpr float kPlayerOrbitSpeed = 22.0f;
    static constexpr float kDriftSpeed = 0.8f;

    /// The character models, indexed by "SelectedPlayer".
    std::vector<engine::Ref<engine::SceneObject>> PlayersList;
    int playerindex = 0;
    /// The character's marks: 0 crouching, 1 after the run.
    std::vector<engine::Ref<engine::Transform>> playerPos;
    /// Camera marks: 0 start, 1 centre of the opponents, 2 second cut, 3 drift goal, 4 first cut.
    std::vector<engine::Ref<engine::Transform>> camerapositions;
    engine::Ref<engine::Transform> animationCamera;
    bool rotateCameraAroundEnemies = false;
    bool rotateCameraAroundPlayer = false;
    bool transformCamera = false;
    int cameraChangeCount = 0;

    void skipBtn();
    void camerachange();
    void glassbreak();
    void run();
    void stopCamera();
    void setGamePlay();
    bool HandedOver() const { return handedOver_; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void FirstCut();
    void SecondCut();
    void RunToTheSecondMark();
    engine::Ref<engine::SceneObject> player_;
    bool handedOver_ = false;
};

}  // namespace game
