/*
 * Turns a screen size and the scaler's settings into one scale factor. ComputeScaleFactor first
 * compares its inputs with those of the last good result and calls FactorFor only when something
 * differs. FactorFor does the arithmetic and reports unusable settings as an empty optional, which
 * the caller turns into 1.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

REFLECT_COMPONENT(CanvasScaler,
                  FIELDS(uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight));

// Has to compare every input FactorFor reads: a setting left out here would keep returning the old
// factor after it changed.
bool CanvasScaler::LastFactor::SameInputs(const LastFactor& other) const {
    return uiScaleMode == other.uiScaleMode && scaleFactor == other.scaleFactor &&
           referenceResolution == other.referenceResolution && screenMatchMode == other.screenMatchMode &&
           matchWidthOrHeight == other.matchWidthOrHeight && screenSize == other.screenSize;
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    // The trailing 0 fills result until the factor is known; SameInputs does not look at it.
    LastFactor now{uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight, screenSize, 0};
    if (last_ && last_->SameInputs(now)) return last_->result;
    const std::optional<float> factor = FactorFor(screenSize);
    if (!factor) {
        last_.reset();  // bad settings are not kept, so that every use warns again
        return 1.0f;
    }
    now.result = *factor;
    last_ = now;
    return now.result;
}

std::optional<float> CanvasScaler::FactorFor(Vec2 screenSize) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize:
            if (scaleFactor > 0.0f) return scaleFactor;
            Log::Warning("CanvasScaler on {}: scaleFactor {} is not positive; using 1", Object().Path(), scaleFactor);
            return std::nullopt;
        case ScaleMode::ScaleWithScreenSize: break;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        Log::Warning("CanvasScaler on {}: reference resolution {}x{} or screen {}x{} is empty; using 1",
                     Object().Path(), referenceResolution.x, referenceResolution.y, screenSize.x, screenSize.y);
        return std::nullopt;
    }
    const float rx = screenSize.x / referenceResolution.x;
    const float ry = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rx, ry);
        case ScreenMatchMode::Shrink: return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With a reference of 800x600 and a screen of 1600x600 the ratios are 2 and 1, their logs 1
    // and 0. A match of 0.5 gives 2^0.5, about 1.41, where Expand gives 1 and Shrink 2.
    const float logScale = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * match;
    return std::exp2(logScale);
}

}  // namespace engine
