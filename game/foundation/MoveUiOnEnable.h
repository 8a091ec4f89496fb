#pragma once
// MoveUiOnEnable: a tweened entrance. Every enabling puts the rect back at the remembered anchored position and
// tweens it to (targetPosition.x, targetPosition.y) over `moveDuration` (out-quad); on arrival it remembers the
// position reached and deactivates its object, so the next enabling starts from there.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

class MoveUiOnEnable final : public engine::Component {
    SOAK_COMPONENT(MoveUiOnEnable)
public:
    /// The rect it moves; the one on this object when not set.
    engine::Ref<engine::RectTransform> rectTransform;
    /// Its x and y are the target anchored position (canvas units).
    engine::Vec3 targetPosition{0.0f};
    /// Seconds. [>= 0]
    float moveDuration = 1.0f;
    /// The anchored position the next move starts from.
    engine::Vec3 lastPosition{0.0f};

protected:
    void OnWake() override;
    void OnEnable() override;

private:
    engine::Tween move_;  // the move of the present enabling; a new enabling replaces it
};

}  // namespace game
