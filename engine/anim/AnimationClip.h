#pragma once
// AnimationClip: what the headless engine knows of a clip: its length, whether it loops, its animation events, an
// optional root motion (a constant velocity while it plays) and an optional pose (local poses of named bones, written
// by SampleAnimation). Curves and skinning are not evaluated headless.
//
// A clip is an asset of kind "animclip" (content/assets/animclips/<name>.json, or the member <name> of the manifest
// content/assets/animclips.json; fields name it "animclip:<name>"), or is written inline in a controller's "clips".
//   { "length": 1.2, "loop": true,
//     "events": [ { "time": 0.6, "operation": "FireBall" }, { "time": 1.0, "operation": "SetCount", "argument": 2 } ],
//     "rootVelocity": [0, 0, 1.5], "rootTurnSpeed": 0,
//     "pose": [ { "bone": "Hips", "position": [0, 1, 0], "rotation": [0, 90, 0] } ] }
// "name" defaults to the asset's name; inline clips must give it.
//
// Animation events call the named operation (see REFLECT_COMPONENT) on every component of the playing object that
// has it. Each event fires once each time the clip's play head passes its time, also when one frame skips over it,
// and once per loop for looping clips; never twice for one pass.

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class ReadContext;
class SceneObject;

struct AnimationEvent {
    SOAK_RECORD(AnimationEvent)
    float time = 0.0f;      ///< Seconds into the clip. [0, length]
    std::string operation;  ///< Operation called on the components of the animator's object.
    /// bool, a whole number (int), another number (float) or a string; none when absent.
    OperationArg argument;
};

/// A bone's local pose in a clip's pose.
struct BonePose {
    SOAK_RECORD(BonePose)
    std::string bone;              ///< A path below the sampled object ("rig/Hips") or a descendant's name ("Hips").
    std::optional<Vec3> position;  ///< Local position; left as it is when absent.
    std::optional<Quat> rotation;  ///< Local rotation (Euler degrees in content); left as it is when absent.
};

class AnimationClip {
public:
    SOAK_RECORD(AnimationClip)
    static constexpr std::string_view kAssetKind = "animclip";
    static std::unique_ptr<AnimationClip> FromJson(const nlohmann::json& json, ReadContext& context);
    /// The name of the asset being read: the manifest member's name, else the file's stem.
    static std::string AssetNameFrom(const ReadContext& context);

    std::string name;
    float length = 1.0f;  ///< Seconds at speed 1. [> 0]
    bool loop = false;
    std::vector<AnimationEvent> events;
    Vec3 rootVelocity{0.0f};     ///< Local units per second the root moves at speed 1 (root motion).
    float rootTurnSpeed = 0.0f;  ///< Degrees per second the root turns about its up axis at speed 1.
    std::vector<BonePose> pose;

    /// Writes the clip's pose onto the bones below `root` (the pose does not vary with `time` headless). Bones that
    /// are not found are skipped with a warning.
    void SampleAnimation(SceneObject& root, float time) const;

    /// Checks the values read (length > 0, event times inside the clip, operations named), reporting through
    /// `context` and repairing to safe values.
    void Validate(ReadContext& context);

    /// Most loops whose events are reported for one advance (a huge frame over a tiny looping clip).
    static constexpr int kMaxLoopsPerAdvance = 8;

    /// Calls `visit(const AnimationEvent&)`, in play order, for every event passed when the play head moved from
    /// `fromNormalized` to `toNormalized` (normalised time: 1 = one clip length; a looping clip's events repeat at
    /// every whole number). A forward move covers [from, to), a backward one (negative speed) (to, from].
    /// Validate sorts the events by time.
    template <class F>
    void ForEachEventPassed(double fromNormalized, double toNormalized, F&& visit) const {
        if (events.empty() || fromNormalized == toNormalized) return;
        const bool forward = toNormalized > fromNormalized;
        // An event at the clip's end of loop k sits at k + 1, so start one loop early.
        double first = 0.0, last = 0.0;
        if (loop) {
            first = std::floor(std::min(fromNormalized, toNormalized)) - 1.0;
            last = std::floor(std::max(fromNormalized, toNormalized));
            if (last - first > kMaxLoopsPerAdvance) {
                if (forward)
                    last = first + kMaxLoopsPerAdvance;
                else
                    first = last - kMaxLoopsPerAdvance;
            }
        }
        const auto at = [this](const AnimationEvent& e) {
            return length > 0.0f ? static_cast<double>(e.time) / length : 0.0;
        };
        if (forward) {
            for (double k = first; k <= last; k += 1.0)
                for (const AnimationEvent& e : events)
                    if (const double p = k + at(e); p >= fromNormalized && p < toNormalized) visit(e);
        } else {
            for (double k = last; k >= first; k -= 1.0)
                for (auto it = events.rbegin(); it != events.rend(); ++it)
                    if (const double p = k + at(*it); p > toNormalized && p <= fromNormalized) visit(*it);
        }
    }
};

/// Calls an animation event's operation on every component of `object` that has it, in component order; false
/// when none has it (the caller reports that).
bool SendAnimationEvent(SceneObject& object, std::string_view operation, const OperationArg& argument);

}  // namespace engine
