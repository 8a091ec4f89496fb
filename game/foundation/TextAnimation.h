#pragma once
// TextAnimation: a pop-up for short cheer texts. Each PlayAnimation shows the next text of a rotation shared by
// every TextAnimation (`currentIndex` is static), then grows the object from nothing while it rises and spins,
// holds it for 0.5 s and shrinks it away in 0.3 s.
//
// When it wakes it remembers its local scale, shrinks to 0 and sits at local (0, 0.2, 0).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace game {

class TextAnimation final : public engine::Component {
    SOAK_COMPONENT(TextAnimation)
public:
    /// Index of the text the next PlayAnimation of any TextAnimation shows.
    static inline int currentIndex = 0;

    /// The text objects; one shows at a time.
    std::vector<engine::Ref<engine::SceneObject>> textGameObjects;
    /// World units it rises while it grows.
    float upwardMovement = 0.5f;
    /// Seconds of the grow, rise and spin. [>= 0]
    float animationDuration = 1.5f;
    engine::Ease scaleEase = engine::Ease::OutBack;
    engine::Ease moveEase = engine::Ease::OutQuad;
    engine::Ease rotateEase = engine::Ease::OutQuad;
    /// Degrees added about its own axes while it grows.
    engine::Vec3 rotationAngles{0.0f, 360.0f, 0.0f};
    engine::Vec3 originalScale{1.0f};
    engine::Sequence animationSequence;

    /// Shows the next text and plays the pop-up; a running one is replaced.
    void PlayAnimation();

protected:
    void OnWake() override;
};

}  // namespace game
