#pragma once
// What an Animator reports about a layer: the state playing (or being faded to), the cross-fade under way, and the
// clips with their blend weights. Plain values, copied out; an empty info (no state) has all hashes 0.

#include <string>
#include <string_view>

#include "engine/anim/AnimatorHash.h"

namespace engine {

class AnimationClip;

struct AnimatorStateInfo {
    std::string name;  ///< The state's short name ("" when there is no state).
    std::string tag;
    int shortNameHash = 0;
    int fullPathHash = 0;  ///< Hash of "<layer name>.<state name>".
    int tagHash = 0;
    /// State time in clip lengths: the fraction is the progress through the current loop, the whole part the loops
    /// done. Keeps growing past 1 for a clip that does not loop.
    float normalizedTime = 0.0f;
    float length = 0.0f;           ///< Seconds of the state's clip (overrides applied) at speed 1.
    float speed = 0.0f;            ///< The state's own speed.
    float speedMultiplier = 1.0f;  ///< The speed parameter's value (1 without one).
    bool loop = false;

    /// True for the state's short name or its full path ("Base Layer.Idle").
    bool IsName(std::string_view stateName) const {
        const int h = AnimatorHash(stateName);
        return !name.empty() && (h == shortNameHash || h == fullPathHash);
    }
    bool IsTag(std::string_view tagName) const { return !name.empty() && AnimatorHash(tagName) == tagHash; }
    bool IsValid() const { return !name.empty(); }
};

struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  ///< Progress of the cross-fade, 0 to 1.
    float duration = 0.0f;        ///< Seconds.
    bool anyState = false;        ///< Started by an any-state transition.
    bool requested = false;       ///< Started by CrossFade / CrossFadeInFixedTime rather than a transition.
};

struct AnimatorClipInfo {
    const AnimationClip* clip = nullptr;
    float weight = 0.0f;  ///< Blend weight within the layer.
};

}  // namespace engine
