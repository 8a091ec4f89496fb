#pragma once
// HitEffect: the visible reaction of an enemy character to a hit. Every hit shows a floating "-1" over
// `hitTextPosition` through the scene's RewardInfoSpawner; with `useScaleEffect` the character also gets a short
// punch of scale and a small knock backwards. Hits during the 0.05 s punch still show a text but punch no again.
//
// Disabling the component (or deactivating its object) ends a running punch at once: the punches stop, the
// character goes back to `_defaultScale` and the next hit punches again.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class HitEffect final : public engine::Component {
    SOAK_COMPONENT(HitEffect)
public:
    /// The character punched on a hit.
    engine::Ref<engine::SceneObject> character;
    /// The floating text shows over this transform.
    engine::Ref<engine::Transform> hitTextPosition;
    /// Only its presence matters: without it a hit shows neither text nor punch (an empty list counts as present).
    std::optional<std::vector<std::string>> hitText;
    bool _hitRoutineRunning = false;
    bool useScaleEffect = false;
    /// Carried for the scenes that set it; not used.
    engine::Vec3 scaleUp{1.3f, 1.3f, 1.3f};
    /// Seconds. Carried for the scenes that set it; not used.
    float scaleTime = 0.03f;
    /// Local scale of this component's object when it starts; the character gets it back after a punch.
    engine::Vec3 _defaultScale{1.0f, 1.0f, 1.0f};

    /// A hit: a "-1" text and, if enabled and none runs, a punch.
    void PlayHitEffect();
    /// The same with the text showing the damage taken ("-`damage`", at least "-1").
    void PlayHitEffect(int damage);
    void SetHitTextPosition(engine::Transform* t);

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    engine::Routine HitRoutine();
    /// Ends a running punch: tweens killed, default scale back, flag cleared.
    void EndPunch();

    engine::RoutineHandle hitRoutine_;
    engine::Tween scalePunch_;
    engine::Tween positionPunch_;
    bool warnedNoSpawner_ = false;
};

}  // namespace game
