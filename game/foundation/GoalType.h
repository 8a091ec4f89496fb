#pragma once
// The quest goals. Each value's name is part of persisted keys ("SetCurrentQuestAmount Kill8"), so the names are
// spelled exactly as the store expects and must never be renamed or reordered.

#include "engine/content/EnumInfo.h"

namespace game {

enum class GoalType {
    Kill8 = 0,                    ///< enemy-wave challenge, 8-kill wave
    Levels3 = 1,                  ///< story levels completed
    UnlockById = 2,               ///< no counter: owning a given character or weapon
    StayInGame = 3,               ///< advanced by nothing
    WatchAd = 4,                  ///< advanced by nothing
    Levels6 = 5,                  ///< story levels completed
    Levels9 = 6,                  ///< cover levels completed
    Kill20 = 7,                   ///< enemy-wave challenge, 20-kill wave
    Kill30 = 8,                   ///< enemy-wave challenge, 30-kill wave
    Kill2BossWaveMode = 9,        ///< bosses killed in the waves mode
    Kill25EnemiesWaveMode = 10,   ///< enemies killed in the waves mode
    Shoot500TimesWaveMode = 11,   ///< turret shots during the 500-shot stage
    Shoot1000TimesWaveMode = 12,  ///< turret shots during the 1000-shot stage
    Kill7EnemiesCoverMode = 13,   ///< cover enemies killed, first stage
    Kill20EnemiesCoverMode = 14,  ///< cover enemies killed, second stage
    Kill50EnemiesCoverMode = 15,  ///< cover enemies killed, third stage
};
REFLECT_ENUM(GoalType, Kill8, Levels3, UnlockById, StayInGame, WatchAd, Levels6, Levels9, Kill20, Kill30,
             Kill2BossWaveMode, Kill25EnemiesWaveMode, Shoot500TimesWaveMode, Shoot1000TimesWaveMode,
             Kill7EnemiesCoverMode, Kill20EnemiesCoverMode, Kill50EnemiesCoverMode);

}  // namespace game
