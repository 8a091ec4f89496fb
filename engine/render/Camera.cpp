/*
 * Finds enabled cameras and converts points between world, viewport and screen space. The viewport
 * pair holds the lens maths: the screen versions only scale x and y by the pixel size, and the
 * rays are built from unprojected viewport points. Depth along the camera's forward axis passes
 * through each point conversion unchanged in z, so a projected point can be turned back into a
 * world point.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/services/Screen.h"

namespace engine {

REFLECT_COMPONENT(Camera, FIELDS(fieldOfView, nearClipPlane, farClipPlane, clearFlags, backgroundColor, orthographic,
                                 orthographicSize, depth, cullingMask));

Camera* Camera::Main() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    Camera* found = nullptr;
    // The callback returns false once it has a match; a tagged object whose cameras are all
    // disabled does not end the search.
    engine->VisitObjects(false, [&](SceneObject& o) {
        if (!o.CompareTag("MainCamera")) return true;
        for (Camera* c : o.GetComponents<Camera>())
            if (c->Enabled()) {
                found = c;
                return false;
            }
        return true;
    });
    return found;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    if (Engine* engine = Engine::CurrentOrNull())
        for (Camera* c : engine->FindObjectsOfType<Camera>())
            if (c->Enabled()) out.push_back(c);
    return out;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}
int Camera::PixelHeight() const {
    return Screen::Height();
}
float Camera::Aspect() const {
    return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight());
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Transform& t = GetTransform();
    const Vec3 local = math::Inverse(t.Rotation()) * (world - t.Position());
    // Orthographic extents are fixed: with size 5, a local y of 5 gives ny = 1 and viewport y = 1,
    // whatever the depth.
    float halfHeight = orthographicSize;
    float depthScale = 1.0f;
    if (!orthographic) {
        halfHeight = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        // Keeps the divisor away from zero but preserves its sign. Points behind the camera
        // therefore come out mirrored in x and y, and callers can tell them by the negative z,
        // which is returned unclamped.
        depthScale = std::fabs(local.z) < 1e-6f ? (local.z < 0.0f ? -1e-6f : 1e-6f) : local.z;
    }
    const float halfWidth = halfHeight * Aspect();
    const float nx = local.x / (depthScale * halfWidth);
    const float ny = local.y / (depthScale * halfHeight);
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Transform& t = GetTransform();
    const float nx = viewport.x * 2.0f - 1.0f;
    const float ny = viewport.y * 2.0f - 1.0f;
    float halfHeight = orthographicSize;
    float depthScale = 1.0f;
    if (!orthographic) {
        halfHeight = std::tan(fieldOfView * 0.5f * math::Deg2Rad);
        // The view widens with depth, so at z = 0 every viewport point lands on the camera's own
        // position.
        depthScale = viewport.z;
    }
    const float halfWidth = halfHeight * Aspect();
    const Vec3 local{nx * halfWidth * depthScale, ny * halfHeight * depthScale, viewport.z};
    return t.Position() + t.Rotation() * local;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    const Transform& t = GetTransform();
    // Orthographic rays are parallel, so the viewport point moves the origin across the near plane
    // rather than turning the direction.
    if (orthographic) return {ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane}), t.Forward()};
    // Depth 1 is arbitrary: normalizing gives the same direction for any positive depth. The ray
    // starts at the camera's position, not at the near plane.
    const Vec3 through = ViewportToWorldPoint({viewport.x, viewport.y, 1.0f});
    const Vec3 origin = t.Position();
    return {origin, math::Normalized(through - origin)};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay(
        {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight())});
}

}  // namespace engine
