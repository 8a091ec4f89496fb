#pragma once
// Tween shortcuts for materials, cameras and lights, over Tweens::To. Each returns the new tween; its target is
// the component (Tweens::Kill(camera) stops it; a destroyed component stops it silently) or, for a material, the
// material's address (Tweens::Kill(&material)). A material tween keeps a code-made material alive while it runs.
// Rules of the tween module apply (default ease, scaled time unless SetUpdate(true), the later tween on a property
// wins).

#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class Camera;
class Light;
class Material;
class VirtualCamera;

/// The main colour ("_Color"), alpha included.
Tween DoColor(Material& material, Color to, float duration);
/// A named colour property.
Tween DoColor(Material& material, std::string_view property, Color to, float duration);
/// The alpha of the main colour.
Tween DoFade(Material& material, float toAlpha, float duration);
/// A named float property.
Tween DoFloat(Material& material, std::string_view property, float to, float duration);
/// The texture offset of a texture property (default: the main texture).
Tween DoOffset(Material& material, Vec2 to, float duration, std::string_view property = "_MainTex");

/// Field of view in degrees.
Tween DoFieldOfView(Camera& camera, float to, float duration);
/// The lens field of view of a virtual camera (what the brain shows while it is live).
Tween DoFieldOfView(VirtualCamera& camera, float to, float duration);
Tween DoColor(Camera& camera, Color toBackground, float duration);

Tween DoColor(Light& light, Color to, float duration);
Tween DoIntensity(Light& light, float to, float duration);

}  // namespace engine
