/*
 * Loads clip lists from JSON and looks them up by audio type through a table of pointers to the
 * asset's own lists. FromJson fills the lists and then has OnEnable build the table. Both GetAudio
 * overloads go through GetAudios, so an unknown type turns into an empty list and then an empty
 * clip. Until the table is built its entries are null, and every type reads as empty.
 */
#include "game/fighters/TovekAIAudioScriptable.h"

#include <nlohmann/json.hpp>

#include "engine/content/ReadContext.h"
#include "engine/content/Reflect.h"
#include "engine/core/Random.h"

namespace game::TovekAISpace {

std::unique_ptr<AudioScriptable> AudioScriptable::FromJson(const nlohmann::json& json, engine::ReadContext& context) {
    auto asset = std::make_unique<AudioScriptable>();
    engine::content::ReadValue(*asset, json, context);
    asset->OnEnable();
    return asset;
}

void AudioScriptable::OnEnable() {
    // The order must match AudioType, because the enum's number is the index: Attacks is 3, and
    // &attacks is entry 3. A new type needs its entry at the same position and a higher
    // kAudioTypeCount.
    dictionary_ = {&normalState,
                   &alertState,
                   &surprisedState,
                   &attacks,
                   &attackIdle,
                   &moveToAttack,
                   &chase,
                   &duringShooting,
                   &moveToShoot,
                   &goingToCover,
                   &returningToNormalState,
                   &distracted,
                   &distractionCheckLocation,
                   &searchStart,
                   &searchEnd,
                   &returnPatrol,
                   &hit,
                   &death,
                   &alertTags,
                   &fleeing,
                   &companionIdleAndWander,
                   &companionOnFollow,
                   &companionOnStop};
}

const AudioScriptable::Clips& AudioScriptable::GetAudios(AudioType type) const {
    // Static, so the returned reference stays valid after the call.
    static const Clips kEmpty;
    const int index = static_cast<int>(type);
    if (index < 0 || index >= kAudioTypeCount || !dictionary_[index]) return kEmpty;
    return *dictionary_[index];
}

AudioScriptable::Clip AudioScriptable::GetAudio(AudioType type) const {
    const Clips& clips = GetAudios(type);
    if (clips.empty()) return {};
    // The empty list has already returned, so there is at least one index to draw. Three clips
    // give Range(0, 3), which relies on the upper bound being excluded.
    return clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
}

AudioScriptable::Clip AudioScriptable::GetAudio(AudioType type, int index) const {
    const Clips& clips = GetAudios(type);
    if (index < 0 || index >= static_cast<int>(clips.size())) return {};
    return clips[index];
}

REFLECT_RECORD(AudioScriptable,
               FIELDS(normalState, alertState, surprisedState, attacks, attackIdle, moveToAttack, chase, duringShooting,
                      moveToShoot, goingToCover, returningToNormalState, distracted, distractionCheckLocation,
                      searchStart, searchEnd, returnPatrol, hit, death, alertTags, fleeing, companionIdleAndWander,
                      companionOnFollow, companionOnStop));

}  // namespace game::TovekAISpace
