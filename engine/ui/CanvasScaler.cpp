#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

REFLECT_COMPONENT(CanvasScaler,
                  FIELDS(uiScaleMode, scaleFactor, referenceResolution, screenMatchMode, matchWidthOrHeight));

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
        case ScaleMode::ConstantPhysicalSize:
            if (scaleFactor > 0.0f) return scaleFactor;
            Log::Warning("CanvasScaler on {}: scaleFactor {} is not positive; using 1", Object().Path(), scaleFactor);
            return 1.0f;
        case ScaleMode::ScaleWithScreenSize: break;
    }
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
        screenSize.y <= 0.0f) {
        Log::Warning("CanvasScaler on {}: reference resolution {}x{} or screen {}x{} is empty; using 1",
                     Object().Path(), referenceResolution.x, referenceResolution.y, screenSize.x, screenSize.y);
        return 1.0f;
    }
    const float rx = screenSize.x / referenceResolution.x;
    const float ry = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(rx, ry);
        case ScreenMatchMode::Shrink: return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logScale = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * match;
    return std::exp2(logScale);
}

}  // namespace engine
