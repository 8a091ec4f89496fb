#pragma once
// WaveEnemeySetterHelper: the wiring tool of the enemy kids, kept from building the templates (the running game never
// calls it; tools/gen-waves-content writes the templates already wired). Each operation goes over every object of
// `enemies`: it names them "Enemy_{n}_WaveMode", copies the sound objects and the health canvas onto them, puts the
// stone in hand and the stone spawn point under the right hand, and sets the controller's, hit effect's and
// thrower's references from the rig paths. A path missing on an enemy is logged and that enemy is skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class WaveEnemeySetterHelper final : public engine::Component {
    SOAK_COMPONENT(WaveEnemeySetterHelper)
public:
    static constexpr const char* kHeadPath = "rig/Hips/Spine/Spine1/Spine2/Neck/Head";
    static constexpr const char* kRightHandPath =
        "rig/Hips/Spine/Spine1/Spine2/RightShoulder/RightArm/RightForeArm/RightHand";

    std::vector<engine::Ref<engine::SceneObject>> enemies;
    std::vector<engine::Ref<engine::SceneObject>> soundToCopies;
    engine::Ref<engine::SceneObject> heathCanvasCopy;
    engine::Ref<engine::SceneObject> stoneSpwanPoint;
    engine::Ref<engine::SceneObject> stoneInHand;

    void SetNameOfObjects();
    void CopySoundToEnemies();
    void CopyHealthCanvasInHead();
    void SetHitEffectRefernce();
    void SetStoneSpawnPosition();
    void SetEnemeyControllerWavesRefernce();
};

}  // namespace game
