#pragma once
// CanvasScaler: how canvas units map to screen pixels on the canvas it sits beside.
// - ConstantPixelSize: scaleFactor as set (1 = one unit per pixel).
// - ScaleWithScreenSize: the canvas is laid out for referenceResolution and scaled to the screen:
//     MatchWidthOrHeight: 2^lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
//       (0 = follow the width, 1 = follow the height);
//     Expand: the smaller of the two ratios (the whole reference area stays visible);
//     Shrink: the larger of the two ratios.
// - ConstantPhysicalSize: treated as ConstantPixelSize headless (no screen density).

#include <optional>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
REFLECT_ENUM(ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };
REFLECT_ENUM(ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);

class CanvasScaler final : public Component {
    SOAK_COMPONENT(CanvasScaler)
public:
    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    /// ConstantPixelSize: canvas units to pixels. [> 0]
    float scaleFactor = 1.0f;
    /// ScaleWithScreenSize: the resolution the canvas is laid out for, in pixels. [> 0 each]
    Vec2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 = match the width, 1 = match the height; values between blend (in log space). [0, 1]
    float matchWidthOrHeight = 0.0f;

    /// The factor for a screen of `screenSize` pixels; bad settings fall back to 1 with a warning.
    float ComputeScaleFactor(Vec2 screenSize) const;

private:
    /// The settings and screen of the last good ComputeScaleFactor, and its result: canvases ask at every late update.
    struct LastFactor {
        ScaleMode uiScaleMode;
        float scaleFactor;
        Vec2 referenceResolution;
        ScreenMatchMode screenMatchMode;
        float matchWidthOrHeight;
        Vec2 screenSize;
        float result;
        bool SameInputs(const LastFactor& other) const;
    };
    /// The factor, or nothing (after a warning) when the settings are bad.
    std::optional<float> FactorFor(Vec2 screenSize) const;
    mutable std::optional<LastFactor> last_;
};

}  // namespace engine
