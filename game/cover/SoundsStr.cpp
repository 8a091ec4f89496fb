/*
 * Chooses a clip from a set, at random or by fixed index, and reports "no sound" as null.
 */
#include "game/cover/SoundsStr.h"

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"

namespace game {

const engine::AssetRef<engine::AudioClip>* SoundsStr::Pick() const {
    if (sounds.empty()) return nullptr;
    const int index = randomPlay ? engine::Random::Range(0, static_cast<int>(sounds.size())) : soundIndex;
    // Covers the -1 that means none: with three clips, 0 to 2 pass and 3 gives null.
    if (index < 0 || index >= static_cast<int>(sounds.size())) return nullptr;
    const auto& clip = sounds[static_cast<size_t>(index)];
    return clip.IsSet() ? &clip : nullptr;
}

REFLECT_RECORD(SoundsStr, FIELDS(sounds, randomPlay, soundIndex), RULES(AtLeast(soundIndex, -1)));

}  // namespace game
