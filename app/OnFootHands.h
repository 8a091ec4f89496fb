#pragma once
// OnFootHands: the hands a bot plays an on-foot level with, the HUD's joystick and its fire button, found by path.
// The stick is pushed toward a target at full deflection while it is farther than the stop distance, and just past
// the character's dead zone once it is near, so the character turns on the spot to face it; the fire button is held
// while the character faces the target within a few degrees and the target is in its gun's range.

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class SceneObject;
class Transform;
}  // namespace engine

namespace soak {

/// Distance between two points on the ground (metres), height ignored.
float FlatDistance(engine::Vec3 a, engine::Vec3 b);

class OnFootHands {
public:
    OnFootHands(engine::Engine& engine, std::string joystickPath, std::string firePath);

    /// Where the target lies from the character: ground distance and degrees off its facing.
    struct Approach {
        float distance = 0.0f;
        float offDegrees = 180.0f;
    };

    /// Pushes the stick toward `target` (see the top of this file); none when the HUD has no joystick.
    std::optional<Approach> Toward(const engine::Transform& body, engine::Vec3 target, float stopDistance);
    /// Holds the fire button while `approach` is aimed and within the range of the character's gun.
    void FireWhenAimed(const engine::SceneObject& character, const Approach& approach);
    void SetFire(bool down);
    /// Lets go of the fire button and centres the stick.
    void ReleaseAll();
    /// Forgets a held fire button (a new scene has no button held).
    void Forget() { fireDown_ = false; }

private:
    engine::Engine& engine_;
    std::string joystickPath_;
    std::string firePath_;
    bool fireDown_ = false;
};

}  // namespace soak
