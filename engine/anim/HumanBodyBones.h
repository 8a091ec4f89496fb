#pragma once
// Humanoid bones and IK goals. Headless there is no avatar: a bone is the descendant transform of the animator's
// object whose name is the bone's name below ("Head", "LeftHand", "Hips", ...), or ends with ":" plus that name
// (rig prefixes such as "rig:Head"); an animator's boneMap can name a different path per bone.

#include <string_view>

#include "engine/content/EnumInfo.h"

namespace engine {

class SceneObject;
class Transform;

enum class HumanBodyBones {
    Hips,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LeftToes,
    RightToes,
    LeftEye,
    RightEye,
    Jaw,
    LeftThumbProximal,
    LeftThumbIntermediate,
    LeftThumbDistal,
    LeftIndexProximal,
    LeftIndexIntermediate,
    LeftIndexDistal,
    LeftMiddleProximal,
    LeftMiddleIntermediate,
    LeftMiddleDistal,
    LeftRingProximal,
    LeftRingIntermediate,
    LeftRingDistal,
    LeftLittleProximal,
    LeftLittleIntermediate,
    LeftLittleDistal,
    RightThumbProximal,
    RightThumbIntermediate,
    RightThumbDistal,
    RightIndexProximal,
    RightIndexIntermediate,
    RightIndexDistal,
    RightMiddleProximal,
    RightMiddleIntermediate,
    RightMiddleDistal,
    RightRingProximal,
    RightRingIntermediate,
    RightRingDistal,
    RightLittleProximal,
    RightLittleIntermediate,
    RightLittleDistal,
    LastBone
};
REFLECT_ENUM(HumanBodyBones, Hips, LeftUpperLeg, RightUpperLeg, LeftLowerLeg, RightLowerLeg, LeftFoot, RightFoot, Spine,
             Chest, UpperChest, Neck, Head, LeftShoulder, RightShoulder, LeftUpperArm, RightUpperArm, LeftLowerArm,
             RightLowerArm, LeftHand, RightHand, LeftToes, RightToes, LeftEye, RightEye, Jaw, LeftThumbProximal,
             LeftThumbIntermediate, LeftThumbDistal, LeftIndexProximal, LeftIndexIntermediate, LeftIndexDistal,
             LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, LeftRingProximal, LeftRingIntermediate,
             LeftRingDistal, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal, RightThumbProximal,
             RightThumbIntermediate, RightThumbDistal, RightIndexProximal, RightIndexIntermediate, RightIndexDistal,
             RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal, RightRingProximal, RightRingIntermediate,
             RightRingDistal, RightLittleProximal, RightLittleIntermediate, RightLittleDistal, LastBone);

/// The object name a bone is found by ("Head"); "" for LastBone and values outside the enum.
std::string_view BoneName(HumanBodyBones bone);

/// The transform at `nameOrPath` below `root`: a relative path ("rig/Hips/Spine") when it has a "/", else the
/// shallowest descendant (breadth first, inactive ones included, `root` excluded) named `nameOrPath` or ending with ":"
/// plus it. Null when there is none.
Transform* FindBoneTransform(const SceneObject& root, std::string_view nameOrPath);

/// The end points hand and foot IK pulls towards.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
REFLECT_ENUM(AvatarIKGoal, LeftFoot, RightFoot, LeftHand, RightHand);

}  // namespace engine
