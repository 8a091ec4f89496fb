#pragma once
// FadeImage: the full-screen fade of the in-level shop. FadeInOut makes the image transparent, fades it in over
// `fadeDuration`, calls the midway callback, fades it out over `fadeDuration` and calls the closing callback.
// The fades run in real time: the shop can be opened while the first-time tutorial holds time at 0, and a fade in
// scaled time would then never end and leave the shop open for good.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace game {

class FadeImage final : public engine::Component {
    SOAK_COMPONENT(FadeImage)
public:
    engine::Ref<engine::Image> image;
    /// Seconds of each half. [>= 0]
    float fadeDuration = 1.0f;

    /// Either callback may be empty. Without an image it logs a warning and calls neither.
    void FadeInOut(std::function<void()> inComplete, std::function<void()> outComplete);

private:
    engine::Tween fade_;
};

}  // namespace game
