#pragma once
// BallLauncher: an enemy's stone thrower. A throw (FireBall, called by the throw animation) creates the stone at the
// hand and sends it on a ballistic arc that peaks `height` above the hand and comes down on the target, under the
// launcher's own `gravity`. With h the apex height, g the gravity and dy the target's height above the origin, the
// flight takes T = sqrt(-2h / g) + sqrt(2 (dy - h) / g); a target above the apex has no such arc, and the stone is
// then thrown straight at it over the time of a fall from the apex. The predicted arc may be drawn by a line.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class LineRenderer;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class EnemyControllerWaves;

class BallLauncher final : public engine::Component {
    SOAK_COMPONENT(BallLauncher)
public:
    struct LaunchData {
        engine::Vec3 initialVelocity{0.0f, 0.0f, 0.0f};
        /// Seconds.
        float timeToTarget = 0.0f;
    };

    /// The local scale of a boss's stone.
    static constexpr float kBossStoneScale = 0.23f;

    engine::TemplateRef ballPrefab;
    engine::Ref<engine::Transform> visionPoint;
    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<engine::Transform> target;
    /// Apex height above the origin, metres. [> 0]
    float height = 25.0f;
    /// Vertical acceleration of the stone, metres per second squared. [< 0]
    float gravity = -18.0f;
    bool drawPath = false;
    /// Segments of the drawn arc. [>= 1]
    int pathResolution = 10;
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::Rigidbody> ball;
    engine::Ref<EnemyControllerWaves> _enemyController;

    /// The arc from `origin` to `targetPosition` (see the top).
    static LaunchData Calculate(engine::Vec3 origin, engine::Vec3 targetPosition, float height, float gravity);

    void FireBall() { Launch(); }
    void Launch();
    LaunchData CalculateLaunchData(bool isVision) const;
    void DrawPath();
    void EnableDrawPath() { drawPath = true; }
    void DisableDrawPath();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
};

}  // namespace game
