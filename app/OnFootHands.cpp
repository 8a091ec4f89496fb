/*
 * Drives a character through the HUD controls a player would touch. Toward deflects the joystick
 * and returns an Approach, which the caller can hand to FireWhenAimed to decide whether the fire
 * button is down. fireDown_ carries the press from one call to the next, so SetFire touches the UI
 * only when the wanted state changes, and ReleaseAll ends both inputs.
 */
#include "app/OnFootHands.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/packages/Joystick.h"
#include "engine/ui/UiInput.h"
#include "game/story/StoryPlayerController.h"

namespace soak {
namespace {

/// Degrees off the target within which the fire button goes down.
constexpr float kAimDegrees = 6.0f;
/// Stick deflection while turning on the spot (above the character's dead zone).
constexpr float kTurnDeflection = 0.12f;
constexpr float kDegreesPerRadian = 180.0f / 3.14159265f;

engine::Joystick* FindJoystick(engine::Engine& engine, const std::string& path) {
    engine::SceneObject* stick = engine.Find(path, true);
    return stick ? stick->GetComponent<engine::Joystick>() : nullptr;
}

}  // namespace

float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

// Keeps paths rather than object pointers; the joystick is looked up again on each use, so nothing
// stale is held when the scene changes.
OnFootHands::OnFootHands(engine::Engine& engine, std::string joystickPath, std::string firePath)
    : engine_(engine), joystickPath_(std::move(joystickPath)), firePath_(std::move(firePath)) {}

std::optional<OnFootHands::Approach> OnFootHands::Toward(const engine::Transform& body, engine::Vec3 target,
                                                         float stopDistance) {
    engine::Joystick* joystick = FindJoystick(engine_, joystickPath_);
    if (!joystick) return std::nullopt;
    const engine::Vec3 to = target - body.Position();
    const float distance = FlatDistance(body.Position(), target);
    // A target 3 m along x and 4 m along z gives (0.6, 0.8). Within 0.01 m there is no usable
    // direction, so the heading is zero: the stick is centred, the cosine is 0 and the angle comes
    // out as 90 degrees, which keeps FireWhenAimed from firing.
    const engine::Vec2 heading = distance > 0.01f ? engine::Vec2(to.x / distance, to.z / distance) : engine::Vec2(0.0f);
    joystick->SetInput(heading * (distance > stopDistance ? 1.0f : kTurnDeflection));
    const engine::Vec3 facing = body.Forward();
    const float cosine =
        (facing.x * heading.x + facing.z * heading.y) / std::max(1e-4f, std::hypot(facing.x, facing.z));
    // Rounding can carry the cosine just past 1, where acos returns NaN; the clamp prevents that.
    return Approach{distance, std::acos(std::clamp(cosine, -1.0f, 1.0f)) * kDegreesPerRadian};
}

void OnFootHands::FireWhenAimed(const engine::SceneObject& character, const Approach& approach) {
    const auto* gun = character.GetComponent<game::StoryPlayerController>();
    SetFire(approach.offDegrees < kAimDegrees && gun && approach.distance < gun->range);
}

void OnFootHands::SetFire(bool down) {
    if (down == fireDown_) return;
    if (down) {
        // The flag records only a press the UI accepted; after a refusal it stays false, so the
        // next call tries again.
        fireDown_ = engine::UiInput::Down(firePath_).status == engine::UiResult::Status::Ok;
        return;
    }
    // If the button cannot take the Up, the general Release is used instead; the flag is cleared
    // in both cases.
    if (engine::UiInput::Up(firePath_).status != engine::UiResult::Status::Ok) engine::UiInput::Release();
    fireDown_ = false;
}

void OnFootHands::ReleaseAll() {
    SetFire(false);
    if (engine::Joystick* joystick = FindJoystick(engine_, joystickPath_)) joystick->SetInput(engine::Vec2(0.0f));
}

}  // namespace soak
