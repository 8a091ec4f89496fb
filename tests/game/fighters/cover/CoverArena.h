#pragma once
// A cover-shooter fighter in the test arena: cover-shooter mode, starting in alert, seeing "Player"-tagged targets
// on the target layer every frame, with the cover shooter and the going-to-cover behaviour in their slots. Covers
// are boxes on the obstacle layer (the going-to-cover behaviour's coverLayers).

#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/GoingToCoverBehaviour.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game::test {

struct Shooter {
    TovekAI* ai = nullptr;
    TovekAISpace::CoverShooterBehaviour* shooter = nullptr;
    TovekAISpace::GoingToCoverBehaviour* cover = nullptr;
    /// Scaled times of the shots fired through shootEvent.
    std::shared_ptr<std::vector<double>> shots = std::make_shared<std::vector<double>>();
};

class CoverArena : public FighterFixture {
protected:
    using Tune = std::function<void(TovekAISpace::CoverShooterBehaviour&, TovekAISpace::GoingToCoverBehaviour&)>;

    Shooter SpawnShooter(engine::Vec3 position, float yaw, const Tune& tune = {}, std::string name = "Shooter",
                         bool ragdoll = false) {
        FighterOptions options;
        options.name = std::move(name);
        options.position = position;
        options.yaw = yaw;
        options.ragdoll = ragdoll;
        options.animStates.push_back("CoverLow");
        options.animStates.push_back("CoverHigh");
        options.configure = [](TovekAI& ai) {
            ai.coverShooterMode = true;
            ai.useAlertStateOnAwake = true;
            ai.vision.hostileTags = {"Player"};
            ai.vision.hostileAndAlertLayers = engine::LayerMask::Of({kTargetLayer});
            ai.vision.layersToDetect = engine::LayerMask::Of({kObstacleLayer, kTargetLayer});
            ai.vision.pulseRate = 0;
        };
        Shooter s;
        s.ai = &SpawnFighter(options);
        s.shooter = &AddBehaviour<TovekAISpace::CoverShooterBehaviour>(*s.ai, &TovekAI::coverShooterBehaviour);
        s.cover = &AddBehaviour<TovekAISpace::GoingToCoverBehaviour>(*s.ai, &TovekAI::goingToCoverBehaviour);
        s.cover->coverLayers = engine::LayerMask::Of({kObstacleLayer});
        s.shooter->idleAnim = "Idle";
        s.shooter->moveAnim = "Run";
        s.shooter->shootingAnim = "Shoot";
        if (tune) tune(*s.shooter, *s.cover);
        auto shots = s.shots;
        s.shooter->shootEvent.AddListener(shots.get(), [shots] { shots->push_back(engine::Time::TimeSinceStart()); });
        return s;
    }

    /// A cover box on the obstacle layer, standing on the ground.
    engine::SceneObject& AddCover(std::string name, engine::Vec3 footCenter, engine::Vec3 size) {
        return AddBox(std::move(name), footCenter + engine::Vec3(0.0f, size.y / 2.0f, 0.0f), size, kObstacleLayer);
    }
};

}  // namespace game::test
