#pragma once
// AnimationHandler: moves a UI element back and forth between two anchored positions on a sine of the game's scaled
// time: fraction = (sin(t * speed) + 1) / 2, position = Pos1 + (Pos2 - Pos1) * fraction.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace game {

class AnimationHandler final : public engine::Component {
    SOAK_COMPONENT(AnimationHandler)
public:
    /// Anchored positions, canvas units.
    engine::Vec2 Pos1{0.0f};
    engine::Vec2 Pos2{0.0f};
    /// Radians of the sine per scaled second.
    float speed = 1.0f;
    /// Where between Pos1 (0) and Pos2 (1) it stands. [0, 1]
    float fraction = 0.0f;
    /// The rect on this object, taken when it starts.
    engine::Ref<engine::RectTransform> rectTransform;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
