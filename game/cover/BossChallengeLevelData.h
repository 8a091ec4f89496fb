#pragma once
// BossChallengeLevelData: one character shown on the boss-challenge offer: the player's character (by character
// id) or a boss (by boss level id), with the name written under it and the model placed on the offer's stage.

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/TypeInfo.h"

namespace game {

struct BossChallengeLevelData {
    SOAK_RECORD(BossChallengeLevelData)
    /// Character id (players) or boss level id (bosses), from 1.
    int id = 0;
    /// Shown on the offer.
    std::string name;
    /// The model placed on the offer's stage.
    engine::TemplateRef characterPrefab;
};

}  // namespace game
