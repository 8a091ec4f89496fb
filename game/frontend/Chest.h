#pragma once
// Chest: one chest of the chest panel. Tapping it spends the chest's keys, draws one entry of its weighted loot
// table, grants it and shows it rising out of the opened chest. The keys are spent only once an entry has been
// drawn: a table with nothing left to win keeps the player's keys.

#include <optional>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/frontend/LootTable.h"

namespace game {

class Chest final : public engine::Component {
    SOAK_COMPONENT(Chest)
public:
    engine::AssetRef<LootTable> lootTable;
    /// The lid, turned open by the opening animation.
    engine::Ref<engine::SceneObject> ChestTop;
    /// The chest's button; when content leaves it empty, the one pressed (or the first on the chest) is used.
    engine::Ref<engine::Button> button;
    /// Shown once the lid is open.
    engine::Ref<engine::SceneObject> shine;

    void OpenChest();
    void ResetChest();

    /// Weighted draw: the first entry at or after a uniform position in [0, total weight] that is coins or not yet
    /// owned; up to 10 attempts; none when every attempt ran off the end of the list.
    std::optional<LootItem> GetRandomLoot() const;
    void GrantLoot(const LootItem& loot) const;
    bool IsAlreadyUnlocked(const LootItem& loot) const;

private:
    void ChestOpenAnimation();
    engine::Button* PressedButton() const;
};

}  // namespace game
