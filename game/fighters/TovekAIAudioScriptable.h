#pragma once
// AudioScriptable: a fighter's clip lists, one per audio type; a shared asset of kind "aiaudio"
// (content/assets/aiaudios/<name>.json or the manifest content/assets/aiaudios.json):
//   {"normalState": ["clip:hum"], "attacks": ["clip:grunt1", "clip:grunt2"], "death": ["clip:ouch"]}
// Lists left out are empty. Behaviours play a clip with fighter.PlayAudio(asset->GetAudio(type)).

#include <array>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/EnumInfo.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class ReadContext;
}

namespace game::TovekAISpace {

class AudioScriptable {
public:
    SOAK_RECORD(AudioScriptable)
    static constexpr std::string_view kAssetKind = "aiaudio";
    /// Reads the lists by name; unknown members are reported with their JSON path. Builds the dictionary.
    static std::unique_ptr<AudioScriptable> FromJson(const nlohmann::json& json, engine::ReadContext& context);

    using Clip = engine::AssetRef<engine::AudioClip>;
    using Clips = std::vector<Clip>;

    enum class AudioType {
        NormalState,
        AlertState,
        SurprisedState,
        Attacks,
        AttackIdle,
        MoveToAttack,
        Chase,
        DuringShooting,
        MoveToShoot,
        GoingToCover,
        ReturningToNormalState,
        Distracted,
        DistractionCheckLocation,
        SearchStart,
        SearchEnd,
        ReturnPatrol,
        Hit,
        Death,
        AlertTags,
        Fleeing,
        CompanionIdleAndWander,
        CompanionOnFollow,
        CompanionOnStop
    };
    static constexpr int kAudioTypeCount = 23;

    Clips normalState;
    Clips alertState;
    Clips surprisedState;
    Clips attacks;
    Clips attackIdle;
    Clips moveToAttack;
    Clips chase;
    Clips duringShooting;
    Clips moveToShoot;
    Clips goingToCover;
    Clips returningToNormalState;
    Clips distracted;
    Clips distractionCheckLocation;
    Clips searchStart;
    Clips searchEnd;
    Clips returnPatrol;
    Clips hit;
    Clips death;
    Clips alertTags;
    Clips fleeing;
    Clips companionIdleAndWander;
    Clips companionOnFollow;
    Clips companionOnStop;

    /// Builds the dictionary from type number to list (done on load; call again after changing lists in code).
    void OnEnable();
    /// A uniformly drawn entry of the type's list; an empty clip (none) when the list is empty or the entry is.
    Clip GetAudio(AudioType type) const;
    /// The entry at `index`; none past the end or when the entry is empty.
    Clip GetAudio(AudioType type, int index) const;
    /// The type's list (empty for an unknown type).
    const Clips& GetAudios(AudioType type) const;

private:
    std::array<const Clips*, kAudioTypeCount> dictionary_{};
};

REFLECT_ENUM(AudioScriptable::AudioType, NormalState, AlertState, SurprisedState, Attacks, AttackIdle, MoveToAttack,
             Chase, DuringShooting, MoveToShoot, GoingToCover, ReturningToNormalState, Distracted,
             DistractionCheckLocation, SearchStart, SearchEnd, ReturnPatrol, Hit, Death, AlertTags, Fleeing,
             CompanionIdleAndWander, CompanionOnFollow, CompanionOnStop);

}  // namespace game::TovekAISpace
