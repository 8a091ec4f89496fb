/*
 * Turns the name of an animator's state into a whole-body pose and moves the parts below the
 * animator by it. Gather rebuilds the map of posed objects, and Posed reads that map for each
 * object drawn, so Gather has to run first in a frame. Characters that stand get no entry and keep
 * their own matrices.
 */
#include "engine/window/AnimatorPose.h"

#include <algorithm>
#include <cctype>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Taking each byte as unsigned char keeps tolower from getting a negative value, which is
    // undefined.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool HasAny(const std::string& text, std::initializer_list<std::string_view> words) {
    return std::ranges::any_of(words, [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

/// A character's body radius: lying down, its back rests on the ground instead of sinking into it.
constexpr float kBodyRadius = 0.25f;
constexpr float kCrouchHeight = 0.65f;
constexpr float kLeanDegrees = 20.0f;

}  // namespace

BodyPose PoseOfState(std::string_view stateName) {
    const std::string name = Lower(stateName);
    if (HasAny(name, {"death", "dead", "die", "defeat"})) return BodyPose::Lying;
    // A peek that names no side falls through to the crouch test: "CoverPeek" ends up Crouched.
    if (name.find("peek") != std::string::npos) {
        if (name.find("left") != std::string::npos) return BodyPose::LeaningLeft;
        if (name.find("right") != std::string::npos) return BodyPose::LeaningRight;
    }
    // "stand" outranks the crouch words, so "CoverToStand" is Standing although it contains
    // "cover".
    if (name.find("stand") == std::string::npos && HasAny(name, {"cover", "crouch", "sit"})) return BodyPose::Crouched;
    return BodyPose::Standing;
}

Mat4 PoseMatrix(BodyPose pose) {
    const Mat4 identity(1.0f);
    switch (pose) {
        case BodyPose::Standing: return identity;
        // The scale is about the pivot, so feet at height 0 stay there while a point at 1.8 drops
        // to 1.17.
        case BodyPose::Crouched: return glm::scale(identity, Vec3(1.0f, kCrouchHeight, 1.0f));
        // Leaning toward the character's left (-X) tips its head that way: a turn about its forward axis.
        case BodyPose::LeaningLeft: return glm::rotate(identity, kLeanDegrees * math::Deg2Rad, Vec3(0, 0, 1));
        case BodyPose::LeaningRight: return glm::rotate(identity, -kLeanDegrees * math::Deg2Rad, Vec3(0, 0, 1));
        case BodyPose::Lying:
            // Fallen backwards: the head where the back of the feet was.
            return glm::rotate(glm::translate(identity, Vec3(0.0f, kBodyRadius, 0.0f)), -90.0f * math::Deg2Rad,
                               Vec3(1, 0, 0));
    }
    return identity;
}

void AnimatorPoses::Gather(const std::vector<Animator*>& animators) {
    posed_.clear();
    for (const Animator* animator : animators) {
        if (!animator->IsActiveAndEnabled()) continue;
        // During a fade the target state wins, so the pose changes when the fade starts; otherwise
        // the current state is used.
        AnimatorStateInfo state = animator->GetNextAnimatorStateInfo(0);
        if (!state.IsValid()) state = animator->GetCurrentAnimatorStateInfo(0);
        const BodyPose pose = PoseOfState(state.name);
        if (pose == BodyPose::Standing) continue;
        const Mat4 world = animator->GetTransform().LocalToWorld();
        // Read from the right: world to animator space, pose, back to world. This lets Posed put
        // it in front of the world matrix of any object below the animator.
        posed_[&animator->Object()] = world * PoseMatrix(pose) * glm::inverse(world);
    }
}

Mat4 AnimatorPoses::Posed(const SceneObject& object, const Mat4& localToWorld) const {
    if (posed_.empty()) return localToWorld;
    // The walk stops at the first match, so poses of nested animators do not add up.
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto it = posed_.find(o); it != posed_.end()) return it->second * localToWorld;
    return localToWorld;
}

}  // namespace engine
