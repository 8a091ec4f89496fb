#pragma once
// TimelineAsset: a cut-scene track list, an asset of kind "timeline" (content/assets/timelines/<name>.json or the
// manifest content/assets/timelines.json), played by a PlayableDirector.
//
//   {"duration": 10,
//    "activationTracks": [{"object": "Shots/Cam1", "start": 0, "end": 4, "postPlayback": "Inactive"}],
//    "signals": [{"time": 9.5, "name": "End", "target": "/Managers:LevelManagerStory", "operation": "PlayLevel",
//                 "argument": 3}]}
//
// Object paths are relative to the director's binding root (its own object unless set): "" is the root itself,
// "Shots/Cam1" a descendant; a path starting with "/" names an object of the loaded scenes ("/Root/Child"). A signal
// target may name a component with ":Type" (else the object itself: "SetActive", "Destroy"). A signal may have only a
// name: the director's signal receivers react to it. Duration defaults to the last track end or signal time.
// Times are seconds. An activation track keeps its object active for start <= t < end and inactive otherwise while
// the timeline plays; postPlayback says what happens when it stops.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class ReadContext;

/// What an activation track leaves behind when the director stops.
enum class PostPlayback { LeaveAsIs, Active, Inactive, Revert };
REFLECT_ENUM(PostPlayback, LeaveAsIs, Active, Inactive, Revert);

class TimelineAsset {
public:
    static constexpr std::string_view kAssetKind = "timeline";
    static std::unique_ptr<TimelineAsset> FromJson(const nlohmann::json& json, ReadContext& context);

    struct ActivationTrack {
        std::string object;
        double start = 0.0;
        double end = 0.0;
        PostPlayback postPlayback = PostPlayback::LeaveAsIs;
    };
    struct Signal {
        double time = 0.0;
        std::string name;
        /// "Path[:Type]" as for track objects; empty: only the receivers react.
        std::string target;
        std::string operation;
        OperationArg argument;
    };

    double duration = 0.0;
    std::vector<ActivationTrack> activationTracks;
    std::vector<Signal> signals;

    /// Sets duration to the last track end or signal time when it is 0.
    void ComputeDuration();
};

}  // namespace engine
