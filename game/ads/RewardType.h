#pragma once
// RewardType: what a rewarded advert shown through AdmobManager::ShowAdmobRewardedAd is for. Only the ads service
// reads it (it passes it back with OnUserEarnedReward).

#include "engine/content/EnumInfo.h"

namespace game {

enum class RewardType {
    None = 0,
    Cash = 1,
    Level = 2,
    MultiplyXCoins = 3,
    Weapon = 4,
    Agent = 5,
    video = 6,
    Revive = 7,
    WaveModeVideoAd = 8
};
REFLECT_ENUM(RewardType, None, Cash, Level, MultiplyXCoins, Weapon, Agent, video, Revive, WaveModeVideoAd);

}  // namespace game
