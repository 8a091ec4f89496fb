#pragma once
// Camera: where the scene is seen from. Headless it keeps its lens and clear settings and does the projections the
// game needs (world <-> screen), on the Screen's size (engine/services/Screen.h). Screen points are pixels from the
// bottom-left corner, y up; their z is the distance in front of the camera along its forward axis.
// Conventions: +Z forward, +Y up (left-handed, as Transform); fieldOfView is vertical, in degrees.
//
// Camera::Main(): the first enabled camera on an active object tagged "MainCamera" (null when none).

#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/LayerMask.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
REFLECT_ENUM(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

class Camera final : public Component {
    SOAK_COMPONENT(Camera)
public:
    /// Vertical, degrees. (0, 180)
    float fieldOfView = 60.0f;
    /// Units. [> 0, < farClipPlane]
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.192f, 0.302f, 0.475f, 0.0f};
    bool orthographic = false;
    /// Half the view's height in units (orthographic).
    float orthographicSize = 5.0f;
    /// Draw order among cameras; higher draws later.
    float depth = 0.0f;
    LayerMask cullingMask = LayerMask::Everything();

    static Camera* Main();
    /// Every enabled camera on an active object, in scene order.
    static std::vector<Camera*> AllCameras();

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// `screen.z` is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    /// Viewport points run 0..1 across the screen.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    /// The ray from the camera through a screen point (x, y in pixels).
    Ray ScreenPointToRay(Vec2 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
};

}  // namespace engine
