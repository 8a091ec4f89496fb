#pragma once
// RewardHolder: a floating reward text ("-1") on a UI canvas, placed over a world position and gone after
// `destroyAfter` seconds. Its spawner sets the placement, the manager and the text, then activates it.
//
// When enabled it takes its camera, hides every label of `rewardText`, shows one chosen at random, and schedules
// DestroyMe; when disabled it cancels that. DestroyMe tells the spawner to forget it and destroys its object.
//
// The camera comes from the scene's spawner (`SpawnerCamera`) or, when that gives none, from the story level
// controller (`StoryCamera`). Both live in other parts of the game, which fill these hooks when they register;
// an empty hook gives no camera. Without a camera the holder stays where it is (logged once per holder).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace game {

class IRewardInfoSpawner;

class RewardHolder final : public engine::Component {
    SOAK_COMPONENT(RewardHolder)
public:
    /// The camera of the scene's spawner of floating texts (its MainCam), or null.
    static inline std::function<engine::Camera*()> SpawnerCamera;
    /// The camera of the story level controller, or null.
    static inline std::function<engine::Camera*()> StoryCamera;

    /// Carried for the scenes that set it; not used.
    bool storyMode = false;
    /// The label variants; one of them shows.
    std::vector<engine::Ref<engine::Text>> rewardText;
    /// Seconds the text stays. [>= 0]
    float destroyAfter = 2.0f;
    engine::Ref<engine::Text> currentRewardText;
    engine::Ref<engine::Camera> mainCam;
    /// World position the text floats over.
    engine::Vec3 placementPosition{0.0f};
    /// The spawner that made it (a component implementing IRewardInfoSpawner).
    engine::Ref<engine::Component> rewardInfoSpawner;

    /// Sets every label of `rewardText`.
    void SetText(const std::string& txt);
    /// Stores the world position and moves the holder to its screen point (taking the camera first if needed).
    void SetPlacementPosition(engine::Vec3 pp);
    /// Stores the spawner (a component implementing IRewardInfoSpawner).
    void SetManager(IRewardInfoSpawner* spawner);
    void DestroyMe();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeCamera();
    bool warnedNoCamera_ = false;
};

}  // namespace game
