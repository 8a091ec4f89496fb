/*
 * Judges quest goals against their stored counters, words the rewards of a quest and pays them
 * out. Wording and paying walk the same list and ask the same ownership keys, so they agree only
 * while the store is unchanged between them. The text therefore has to be built before the grant:
 * once an item is unlocked, its entry reads as coins. The item rewards share one unlock-or-pay
 * helper, and the grant loop flushes the store for them.
 */
#include "game/frontend/Quest.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"

namespace game {

using RewardType = HX_Reward::HX_RewardType;

// Asks for the live counter rather than `currentAmount`, so a stale copy cannot hold a goal back.
bool QuestGoal::IsCompleted() const {
    return GameSettings::GetCurrentQuestAmount(goalType) >= requiredAmount;
}

float QuestGoal::Progress(int counter) const {
    // A goal that asks for nothing is done; dividing by it would fill the bar with inf or NaN.
    if (requiredAmount <= 0) return 1.0f;
    // The casts keep the fraction that integer division would drop: 3 of 8 gives 0.375, not 0. The
    // clamp holds 10 of 8 at a full bar.
    return std::clamp(static_cast<float>(counter) / static_cast<float>(requiredAmount), 0.0f, 1.0f);
}

std::string Quest::GetGoldRewardValue() const {
    const auto gold =
        std::find_if(rewards.begin(), rewards.end(), [](const HX_Reward& r) { return r.type == RewardType::Gold; });
    return gold == rewards.end() ? std::string() : std::to_string(gold->goldAmount);
}

static std::string GoldText(int amount) {
    return "+" + std::to_string(amount) + " Gold";
}

std::string Quest::RewardPart(const HX_Reward& reward) {
    switch (reward.type) {
        case RewardType::Gold: return GoldText(reward.goldAmount);
        case RewardType::WeaponNormal:
            return IsNormalWeaponUnlcokedStatus(reward.itemId) ? GoldText(reward.goldAmount) : "Unlocked Weapon";
        case RewardType::Character:
            return IsCharacterUnlocked(reward.itemId) ? GoldText(reward.goldAmount) : "Unlocked Character";
        case RewardType::WeaponWaveMode:
            return isWaveModeWeaponAlreadyUnlocked(reward.itemId) ? GoldText(reward.goldAmount) : "Unlocked Weapon";
    }
    return std::string();
}

std::string Quest::GetRewardText() const {
    std::string text;
    for (size_t i = 0; i < rewards.size(); ++i) {
        // With three rewards, entry 1 is joined by a comma and entry 2, the last, by " and "; with
        // two, entry 1 is already the last.
        if (i > 0) text += (i + 1 == rewards.size()) ? " and " : ", ";
        text += RewardPart(rewards[i]);
    }
    return text;
}

void Quest::GrantRewards() const {
    for (const HX_Reward& reward : rewards) {
        switch (reward.type) {
            case RewardType::Gold: GiveGoldReward(reward); break;
            case RewardType::WeaponNormal: GiveWeaponNormalReward(reward); break;
            case RewardType::Character: GiveCharacterReward(reward); break;
            case RewardType::WeaponWaveMode: GiveWeaponWaveModeReward(reward); break;
        }
        engine::Prefs::Save();
    }
}

bool Quest::IsCharacterUnlocked(int playerId) {
    return engine::Prefs::GetInt(keys::PlayerLocked(playerId)) == 1;
}

bool Quest::IsNormalWeaponUnlcokedStatus(int weaponId) {
    return engine::Prefs::GetInt(keys::WeaponLocked(weaponId)) == 1;
}

bool Quest::isWaveModeWeaponAlreadyUnlocked(int weaponId) {
    return engine::Prefs::GetInt(keys::WaveModeWpn(weaponId)) == 1;
}

void Quest::GiveGoldReward(const HX_Reward& reward) {
    engine::Log::Info("Coin HX_Reward Granted");
    coins::Add(reward.goldAmount);
}

/// Unlocks the item under `key`, or gives the entry's coins when it is already owned; returns whether it unlocked.
static bool UnlockOrPay(const std::string& key, const HX_Reward& reward) {
    // Ownership is read before the key is written; the other way round a fresh unlock would look
    // owned and pay coins as well.
    if (engine::Prefs::GetInt(key) == 1) {
        coins::Add(reward.goldAmount);
        return false;
    }
    engine::Prefs::SetInt(key, 1);
    return true;
}

void Quest::GiveWeaponNormalReward(const HX_Reward& reward) {
    UnlockOrPay(keys::WeaponLocked(reward.itemId), reward);
}

void Quest::GiveCharacterReward(const HX_Reward& reward) {
    UnlockOrPay(keys::PlayerLocked(reward.itemId), reward);
}

void Quest::GiveWeaponWaveModeReward(const HX_Reward& reward) {
    // Only a gun unlocked just now becomes the last selected one; a reward paid in coins leaves
    // that choice alone.
    if (UnlockOrPay(keys::WaveModeWpn(reward.itemId), reward))
        keys::Set(keys::LastSelectedUnlockedGunIndex, reward.itemId);
}

REFLECT_RECORD(HX_Reward, FIELDS(type, goldAmount, itemId));
REFLECT_RECORD(QuestGoal, FIELDS(goalType, unlockType, unlockId, requiredAmount, currentAmount));
REFLECT_RECORD(Quest, FIELDS(isActive, description, rewards, questGoal));

}  // namespace game
