#pragma once
// mainmenuBullet: the Home menu's decorative shooter. While enabled it fires a shot every 2 seconds of scaled time
// (the first 2 s after the enabling): a copy of `bulletobj` at `origin`'s pose, pushed along `origin`'s forward
// direction with a force of 300, destroyed 0.2 s later.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class mainmenuBullet final : public engine::Component {
    SOAK_COMPONENT(mainmenuBullet)
public:
    /// Seconds of scaled time between shots.
    static constexpr float kShotInterval = 2.0f;
    /// Force along the muzzle's forward direction.
    static constexpr float kShotForce = 300.0f;
    /// Seconds a shot lives.
    static constexpr float kShotLifetime = 0.2f;

    /// The muzzle.
    engine::Ref<engine::Transform> origin;
    /// The shot, an object with a rigid body.
    engine::TemplateRef bulletobj;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine shoot(float interval);
    engine::RoutineHandle shooting_;
};

}  // namespace game
