#pragma once
// The quest records of the Home quest panel: a goal, the rewards a claim grants, and the reward texts.
//
// Rewards are granted and described in list order, each entry for itself: an item reward (a weapon, a character, a
// waves-mode gun) unlocks its item, or gives its `goldAmount` coins instead when the item is already owned. Every
// grant flushes the store, so a reward once given survives a crash or a killed app.
// Reward text: "+{0} Gold" for coins (and for an owned item), "Unlocked Weapon" / "Unlocked Character" otherwise;
// the parts are joined "a", "a and b", "a, b and c".

#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "game/foundation/GoalType.h"

namespace game {

enum class UnlockType { Player = 0, Weapon = 1, Level = 2, Mode = 3 };
REFLECT_ENUM(UnlockType, Player, Weapon, Level, Mode);

/// One reward of a quest.
struct HX_Reward {
    SOAK_RECORD(HX_Reward)
    enum class HX_RewardType { Gold = 0, WeaponNormal = 1, Character = 2, WeaponWaveMode = 3 };

    HX_RewardType type = HX_RewardType::Gold;
    /// Coins; for an item reward, the coins given instead when the item is already owned.
    int goldAmount = 0;
    /// Weapon id, character id or waves-mode gun index (not used for Gold).
    int itemId = 0;
};
REFLECT_ENUM(HX_Reward::HX_RewardType, Gold, WeaponNormal, Character, WeaponWaveMode);

struct QuestGoal {
    SOAK_RECORD(QuestGoal)
    GoalType goalType = GoalType::Kill8;
    /// Only for UnlockById: what must be owned.
    UnlockType unlockType = UnlockType::Player;
    int unlockId = 0;
    /// Counter value at which the quest is finished.
    int requiredAmount = 0;
    /// Copy of the stored counter, refreshed by the panel.
    int currentAmount = 0;

    /// The stored counter of the goal has reached `requiredAmount`.
    bool IsCompleted() const;
    bool IsUnlockById() const { return goalType == GoalType::UnlockById; }
    int GetUnlockId() const { return unlockId; }
    /// The bar's fill for a counter value: counter / required in [0, 1]; a required amount of 0 or less is done.
    float Progress(int counter) const;
};

struct Quest {
    SOAK_RECORD(Quest)
    /// True while claimable, false once claimed (kept by the panel).
    bool isActive = false;
    /// Editor note; the row's texts are scene data.
    std::string description;
    std::vector<HX_Reward> rewards;
    QuestGoal questGoal;

    /// The first Gold entry's coins in decimal, or "" without one.
    std::string GetGoldRewardValue() const;
    std::string GetRewardText() const;
    void GrantRewards() const;
    static bool IsCharacterUnlocked(int playerId);
    static bool IsNormalWeaponUnlcokedStatus(int weaponId);
    static bool isWaveModeWeaponAlreadyUnlocked(int weaponId);

private:
    static std::string RewardPart(const HX_Reward& reward);
    static void GiveGoldReward(const HX_Reward& reward);
    static void GiveWeaponNormalReward(const HX_Reward& reward);
    static void GiveCharacterReward(const HX_Reward& reward);
    static void GiveWeaponWaveModeReward(const HX_Reward& reward);
};

}  // namespace game
