#pragma once
// ChestManager: chest progress. Every completed level of any mode calls IncreaseLevel: "ChestLevel" counts them
// (not flushed) and every third grants a key. At a level's end the overlay shows the chest panel when at least
// `requiredKeysToOpenChest` keys are held.
//
// It lives with the chest panel on the run-long overlay. `Instance` is the last manager woken, except a copy inside
// an overlay that is being thrown away as a duplicate (it would leave `Instance` empty once destroyed).

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace game {

class Chest;

class ChestManager final : public engine::Component {
    SOAK_COMPONENT(ChestManager)
public:
    static inline engine::Ref<ChestManager> Instance;
    static constexpr const char* CHEST_LEVEL_PREF = "ChestLevel";

    std::vector<engine::Ref<Chest>> chests;
    /// Keys one chest costs. [>= 0]
    int requiredKeysToOpenChest = 2;
    /// Played when a chest opens. Optional.
    engine::Ref<engine::ParticleSystem> stars;
    /// Played when a chest opens. Optional.
    engine::Ref<engine::AudioSource> ChestOpenAudioSource;

    /// One more completed level; a key on every third.
    void IncreaseLevel();
    bool CanShowChestRewardPanel() const;
    /// Closes every chest again and hides the coin reward text.
    void ResetChests();

    int GetChestLevel() const;

protected:
    void OnWake() override;

private:
    void RewardKey();
};

}  // namespace game
