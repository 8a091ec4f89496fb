#pragma once
// SmoothFollowWithOrbit: the older slide's follow camera. After every frame it eases towards a place `distance`
// units behind its target, at the target's height plus an offset, and looks at the target; yaw eases along the
// shorter arc by `rotationDamping` x frame time, height by `heightDamping` x frame time.
//
// One finger dragged across the screen orbits it: horizontal moves add half their pixels to the yaw offset,
// vertical moves a twentieth to the height offset (kept within 0..4.5), and lifting the finger calms the yaw
// easing and drops `height` to 2. Touches in the three no-orbit rectangles (the on-screen controls, laid out on an
// 800 x 480 screen measured from the top-left and scaled to the real one) do not orbit. In the editor the mouse
// orbits instead, with the vertical direction reversed.
//
// `height` creeps up by 0.01 every frame to at most 4.5 (the orbit's own height limit), so a target set later
// starts at a sensible height offset rather than one that has grown with the ride.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class SmoothFollowWithOrbit final : public engine::Component {
    SOAK_COMPONENT(SmoothFollowWithOrbit)
public:
    static constexpr float kReferenceWidth = 800.0f;
    static constexpr float kReferenceHeight = 480.0f;
    static constexpr float kHeightCreep = 0.01f;
    static constexpr float kMaxHeightOffset = 4.5f;
    static constexpr float kYawPerPixel = 0.5f;
    static constexpr float kPixelsPerHeight = 20.0f;
    static constexpr float kDragDamping = 6.0f;
    static constexpr float kReleaseRotationDamping = 2.0f;
    static constexpr float kReleaseHeight = 2.0f;

    engine::Ref<engine::Transform> target;
    float distance = 10.0f;
    float height = 5.0f;
    float heightDamping = 2.0f;
    float rotationDamping = 3.0f;
    float wantedRotationAngle = 0.0f;
    float wantedHeight = 0.0f;
    engine::Quat currentRotation = engine::math::Identity();
    float currentRotationAngle = 0.0f;
    float currentHeight = 0.0f;
    float angle_offsetX = 0.0f;
    float height_offsetY = 0.0f;
    /// Carried for the scene; not read.
    engine::Ref<engine::SceneObject> tempObj;
    /// Where the orbiting finger (touch1) or mouse (touch2) last was, screen pixels.
    engine::Vec2 touch1{0.0f, 0.0f};
    engine::Vec2 touch2{0.0f, 0.0f};
    /// The platform's name, taken when the component starts.
    std::string platform;
    /// No-orbit rectangles (x, y, width, height) in screen pixels from the top-left, laid out when it starts.
    engine::Vec4 rect1{0.0f};
    engine::Vec4 rect2{0.0f};
    engine::Vec4 rect3{0.0f};

    void SetTarget(engine::Transform* newTarget);
    /// Reference-screen x / y to real screen pixels.
    static float getX(float v);
    static float getY(float v);
    /// Whether a screen position (pixels from the bottom-left, as input reports it) lies in a no-orbit rectangle.
    bool InNoOrbitArea(engine::Vec2 position) const;

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    void ReadTouch();
    void ReadMouse();
    void Orbit(engine::Vec2 position, engine::Vec2& last, float pixelsPerHeight);
};

}  // namespace game
