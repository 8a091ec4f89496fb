#pragma once
// Light: a light source. Headless it keeps its settings (the game switches shadows and tints lights).

#include "engine/content/EnumInfo.h"
#include "engine/content/LayerMask.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
REFLECT_ENUM(LightType, Directional, Point, Spot);
enum class LightShadows { None, Hard, Soft };
REFLECT_ENUM(LightShadows, None, Hard, Soft);

class Light final : public Component {
    SOAK_COMPONENT(Light)
public:
    /// The kind of light (not "type": in content that key names the component).
    LightType lightType = LightType::Directional;
    Color color = Color::White;
    /// [>= 0]
    float intensity = 1.0f;
    /// Units (point and spot lights).
    float range = 10.0f;
    /// Full cone angle in degrees (spot lights).
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    /// [0, 1]
    float shadowStrength = 1.0f;
    float bounceIntensity = 1.0f;
    LayerMask cullingMask = LayerMask::Everything();
};

}  // namespace engine
