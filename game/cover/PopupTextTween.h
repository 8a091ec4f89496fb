#pragma once
// PopupTextTween: a UI text that pops and floats up each time it is shown. On enable it goes back to where it woke
// at scale 1, scales to `popScale` (out-back), then at once shrinks back to 1 over 0.1 s (in-quad) and rises by
// `moveUpDistance` in anchored Y over `duration` (out-cubic), after which it hides itself. Showing it again, even
// halfway, replays the whole pop; hiding it stops the tweens.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class PopupTextTween final : public engine::Component {
    SOAK_COMPONENT(PopupTextTween)
public:
    /// Canvas units the text rises.
    float moveUpDistance = 50.0f;
    /// Seconds of the rise. [>= 0]
    float duration = 1.0f;
    /// Uniform scale at the top of the pop. [> 0]
    float popScale = 1.2f;
    /// Seconds of the pop. [>= 0]
    float popDuration = 0.2f;
    /// World position when it woke.
    engine::Vec3 startPosition{0.0f};
    engine::Tween moveTween;
    engine::Tween scaleTween;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Rise();
};

}  // namespace game
