#pragma once
// SoundsStr: a choice of sound from a set of clips (the enemy's death cry, the player's hurt and death sounds).
// With `randomPlay` a random clip of `sounds` plays, else the clip at `soundIndex`; -1 (or an index past the end, or
// an empty entry) plays nothing.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/core/TypeInfo.h"

namespace game {

struct SoundsStr {
    SOAK_RECORD(SoundsStr)
    std::vector<engine::AssetRef<engine::AudioClip>> sounds;
    /// Pick a random clip of `sounds`.
    bool randomPlay = false;
    /// The clip played when not random; -1: none.
    int soundIndex = -1;

    /// The clip this choice plays now (one random draw when `randomPlay`), or null for none.
    const engine::AssetRef<engine::AudioClip>* Pick() const;
};

}  // namespace game
