/*
 * Keeps a camera behind a target and lets the user drag it around. OnUpdate turns mouse or touch
 * drags into a yaw offset and a height offset, and OnLateUpdate eases the camera towards the
 * target's pose plus those offsets. Drags inside three screen areas, scaled to the screen in
 * OnStart, are ignored. Dragging and releasing also change the damping, and so how quickly the
 * camera catches up.
 */
#include "game/story/older/SmoothFollowWithOrbit.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Application.h"
#include "engine/services/Screen.h"
#include "engine/ui/Input.h"

namespace game {

namespace {

engine::Vec4 ScaledRect(float x, float y, float width, float height) {
    return {SmoothFollowWithOrbit::getX(x), SmoothFollowWithOrbit::getY(y), SmoothFollowWithOrbit::getX(width),
            SmoothFollowWithOrbit::getY(height)};
}

// z is the width and w the height. The left and top edges belong to the area, the right and bottom
// ones do not: with x 0 and width 290, 289 is inside and 290 outside.
bool Contains(const engine::Vec4& rect, engine::Vec2 topLeftPoint) {
    return topLeftPoint.x >= rect.x && topLeftPoint.x < rect.x + rect.z && topLeftPoint.y >= rect.y &&
           topLeftPoint.y < rect.y + rect.w;
}

}  // namespace

float SmoothFollowWithOrbit::getX(float v) {
    return v / kReferenceWidth * static_cast<float>(engine::Screen::Width());
}

float SmoothFollowWithOrbit::getY(float v) {
    return v / kReferenceHeight * static_cast<float>(engine::Screen::Height());
}

void SmoothFollowWithOrbit::OnStart() {
    platform = std::string(engine::Application::PlatformName(engine::Application::Platform()));
    rect1 = ScaledRect(0.0f, 200.0f, 290.0f, 280.0f);
    rect2 = ScaledRect(570.0f, 340.0f, 260.0f, 140.0f);
    rect3 = ScaledRect(680.0f, 200.0f, 120.0f, 160.0f);
}

bool SmoothFollowWithOrbit::InNoOrbitArea(engine::Vec2 position) const {
    // Input positions count y from the bottom and the areas from the top, so on a screen 480 high
    // y 100 becomes 380.
    const engine::Vec2 fromTopLeft{position.x, static_cast<float>(engine::Screen::Height()) - position.y};
    return Contains(rect1, fromTopLeft) || Contains(rect2, fromTopLeft) || Contains(rect3, fromTopLeft);
}

void SmoothFollowWithOrbit::SetTarget(engine::Transform* newTarget) {
    target = engine::Ref<engine::Transform>(newTarget);
    // A new target is first viewed from straight behind, without the yaw dragged for the previous
    // one.
    angle_offsetX = 0.0f;
    height_offsetY = height;
}

void SmoothFollowWithOrbit::OnUpdate() {
    // The creep ends at the same limit that Orbit sets for the height offset.
    height = std::min(height + kHeightCreep, kMaxHeightOffset);
    if (engine::Application::IsEditor()) {
        ReadMouse();
    } else {
        ReadTouch();
    }
}

void SmoothFollowWithOrbit::ReadTouch() {
    // Two or more fingers at once do not orbit.
    if (engine::Input::TouchCount() != 1) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (InNoOrbitArea(touch.position)) return;
    switch (touch.phase) {
        // Recording the start lets the first move be measured from where the finger came down.
        case engine::TouchPhase::Began: touch1 = touch.position; break;
        case engine::TouchPhase::Moved: Orbit(touch.position, touch1, kPixelsPerHeight); break;
        case engine::TouchPhase::Ended:
            rotationDamping = kReleaseRotationDamping;
            height = kReleaseHeight;
            break;
        default: break;
    }
}

void SmoothFollowWithOrbit::ReadMouse() {
    const engine::Vec2 position = engine::Input::MousePosition();
    if (InNoOrbitArea(position)) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        touch2 = position;
    } else if (engine::Input::GetMouseButtonUp(0)) {
        rotationDamping = kReleaseRotationDamping;
        height = kReleaseHeight;
    } else if (engine::Input::GetMouseButton(0) && position != touch2) {
        // The negated divisor makes a vertical mouse drag work the opposite way to a touch drag. A
        // button held without movement changes nothing.
        Orbit(position, touch2, -kPixelsPerHeight);
    }
}

void SmoothFollowWithOrbit::Orbit(engine::Vec2 position, engine::Vec2& last, float pixelsPerHeight) {
    angle_offsetX += kYawPerPixel * (position.x - last.x);
    height_offsetY = std::clamp(height_offsetY + (position.y - last.y) / pixelsPerHeight, 0.0f, kMaxHeightOffset);
    // `last` refers to the caller's touch1 or touch2, so each call adds only the movement since
    // the one before.
    last = position;
    heightDamping = kDragDamping;
    rotationDamping = kDragDamping;
}

// Runs after the frame's updates, so it uses the offsets just read.
void SmoothFollowWithOrbit::OnLateUpdate() {
    engine::Transform* followed = target.Get();
    if (!followed) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& camera = GetTransform();
    wantedRotationAngle = followed->EulerAngles().y + angle_offsetX;
    wantedHeight = followed->Position().y + height_offsetY;
    // LerpAngle turns the short way round, from 350 to 10 degrees through 0. The clamp keeps a
    // long frame from overshooting: a damping of 3 over 0.5 s gives 1.5, cut to 1.
    currentRotationAngle = engine::math::LerpAngle(camera.EulerAngles().y, wantedRotationAngle,
                                                   std::clamp(rotationDamping * dt, 0.0f, 1.0f));
    currentHeight = engine::math::Lerp(camera.Position().y, wantedHeight, std::clamp(heightDamping * dt, 0.0f, 1.0f));
    currentRotation = engine::math::Euler(0.0f, currentRotationAngle, 0.0f);
    engine::Vec3 place = followed->Position() - currentRotation * engine::math::Forward() * distance;
    // The offset above is purely horizontal, so the eased height replaces the target's own.
    place.y = currentHeight;
    camera.SetPosition(place);
    // Aiming comes last because the direction depends on the new position.
    camera.LookAt(*followed);
}

REFLECT_COMPONENT(SmoothFollowWithOrbit,
                  FIELDS(target, distance, height, heightDamping, rotationDamping, wantedRotationAngle, wantedHeight,
                         currentRotation, currentRotationAngle, currentHeight, angle_offsetX, height_offsetY, tempObj,
                         touch1, touch2, platform, rect1, rect2, rect3),
                  OPERATIONS(SetTarget));

}  // namespace game
