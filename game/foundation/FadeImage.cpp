/*
 * Chains two tweens through completion callbacks: the end of the fade in runs the midway callback
 * and then starts the fade out, whose end runs the closing one. The latest tween is held in fade_.
 */
#include "game/foundation/FadeImage.h"

#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/ui/UiTweens.h"

namespace game {

void FadeImage::FadeInOut(std::function<void()> inComplete, std::function<void()> outComplete) {
    if (!image) {
        engine::Log::Warning("FadeImage on {}: no image to fade", Object().Path());
        return;
    }
    image->SetAlpha(0.0f);
    // The callback runs later, so it holds a checked reference to the component and not a bare
    // this.
    const engine::Ref<FadeImage> self = SelfRef<FadeImage>();
    fade_ = engine::DoFade(*image, 1.0f, fadeDuration)
                .SetUpdate(true)
                .SetLink(*this)
                .OnComplete([self, inComplete = std::move(inComplete), outComplete = std::move(outComplete)] {
                    if (inComplete) inComplete();
                    // The midway callback may have destroyed the component or its image; then no
                    // fade out starts and outComplete is not called.
                    if (!self || !self->image) return;
                    self->fade_ = engine::DoFade(*self->image, 0.0f, self->fadeDuration)
                                      .SetUpdate(true)
                                      .SetLink(*self)
                                      .OnComplete([outComplete] {
                                          if (outComplete) outComplete();
                                      });
                });
}

REFLECT_COMPONENT(FadeImage, FIELDS(image, fadeDuration), RULES(AtLeast(fadeDuration, 0)));

}  // namespace game
