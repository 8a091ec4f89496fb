#pragma once
// EnemyHealthCanvas: the small world-space bar over a cover enemy's head. It shows either the health (a filled image
// and a number) or a warning icon, and always faces the screen (its forward follows the main camera's forward
// after every frame).
//
// The number is the integer part of health / 10, or 1 at zero health and below: the level's last enemy, held at
// zero health until the kill-camera bullet hits it, shows 1. So 250 shows 25, 5 shows 0 and 0 shows 1.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Image;
class Text;
}  // namespace engine

namespace game {

class EnemyHealthCanvas final : public engine::Component {
    SOAK_COMPONENT(EnemyHealthCanvas)
public:
    /// The filled bar.
    engine::Ref<engine::Image> healthImage;
    /// The warning icon shown instead of the bar.
    engine::Ref<engine::Image> warningImage;
    /// The number under the bar.
    engine::Ref<engine::Text> healthAmount;
    /// Fill of the bar. [0, 1]
    float fillValue = 1.0f;
    /// The camera the canvas faces; the main camera when the canvas starts.
    engine::Ref<engine::Camera> cam;

    /// The bar's fill amount = `fillValue`.
    void UpdateValue();
    /// Fill = current / total; the number as described at the top.
    void HealthEffected(float currentHealthValue, float totalHealth);
    /// The bar fully opaque, the warning fully transparent (their colours otherwise kept).
    void EnableHealth();
    /// The warning fully opaque, the bar fully transparent.
    void EnableWarning();

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace game
