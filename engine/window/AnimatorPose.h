#pragma once
// AnimatorPose: the characters' pose drawn from their animator. The content's characters have no bones to skin:
// each is an animator over child parts (a capsule body, a head, hair, glasses, a gun), and its clips carry no
// curves. So the window poses the parts as a whole from the state the animator plays (or is fading to) on its first
// layer, read from the state's name: dying or defeated lies on its back, taking cover, crouching or sitting
// crouches (unless it stands), peeking left or right leans that way; anything else stands as placed. Parts that game
// code moves (the look-at and hand IK write the bones' transforms) keep those moves inside the pose.

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Animator;
class SceneObject;

enum class BodyPose { Standing, Crouched, LeaningLeft, LeaningRight, Lying };

/// The pose a state stands for, from its name (any case).
BodyPose PoseOfState(std::string_view stateName);

/// The pose as a transform of the animator's own space (its pivot at the feet, +Z forward, +Y up).
Mat4 PoseMatrix(BodyPose pose);

/// The animators that hold a pose other than standing, gathered once per frame.
class AnimatorPoses {
public:
    void Gather(const std::vector<Animator*>& animators);
    /// The world matrix to draw `object`'s parts with: its own, posed by the nearest posed animator above it (or on
    /// it).
    Mat4 Posed(const SceneObject& object, const Mat4& localToWorld) const;

private:
    std::unordered_map<const SceneObject*, Mat4> posed_;  // animator object -> world * pose * world^-1
};

}  // namespace engine
