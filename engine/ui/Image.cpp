/*
 * Checks the sprite name and fill amount that game code sets on an image, and can size its
 * rectangle to the sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(Image, REFLECT_BASE(Graphic), FIELDS(sprite, imageType, fillMethod, fillClockwise, preserveAspect),
                  SOAK_FIELD_AS("fillAmount", fillAmount_), OPERATIONS(SetNativeSize));

void Image::SetFillAmount(float amount) {
    // NaN is caught first because the comparisons in clamp are false for it and would let it
    // through.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetSprite(const std::string& name) {
    // An empty name skips the lookup: it means no picture, not an error.
    if (!name.empty() && !GetEngine().Assets().Has<Sprite>(name)) {
        Log::Error("Image on {}: no sprite \"{}\"", Object().Path(), name);
        sprite = AssetRef<Sprite>();
        return;
    }
    sprite = AssetRef<Sprite>(name);
}

void Image::SetNativeSize() {
    const Sprite* picture = sprite.Get();
    RectTransform* rect = Rect();
    if (!picture || !rect) {
        Log::Warning("Image on {}: SetNativeSize needs a sprite and a RectTransform", Object().Path());
        return;
    }
    // With the anchors together, sizeDelta is the whole size and not an addition to a stretched
    // span.
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = {picture->width, picture->height};
}

}  // namespace engine
