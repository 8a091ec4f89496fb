#pragma once
// HairSelection: the hair colours list of the character panel (see AddonSelection.h for how the lists behave). Item 1
// is free from the first run; the bulk discount applies when more than 2 are locked.

#include <vector>

#include "game/frontend/AddonSelection.h"

namespace game {

class HairSelection final : public AddonSelection {
    SOAK_COMPONENT(HairSelection)
public:
    using Hair = AddonItem;

    std::vector<Hair> hair;
    /// Parent of the item toggles; each toggle carries an Identifier with its item id.
    engine::Ref<engine::SceneObject> hairContent;
    std::vector<engine::Ref<engine::Toggle>> hairToggleButtons;
    Hair currentHair;

    void SelectHair(int id) { SelectItem(id); }
    void UnlockHair() { UnlockItem(); }
    void UnlockHair(int id) { UnlockItem(id); }
    void UnlockAllHair() { UnlockAllItems(); }
    void WatchAdToHair() { WatchAdForItem(); }
    int GetAllHairCoinsValue() const { return GetAllCoinsValue(); }

    const AddonKind& Kind() const override;

protected:
    std::vector<AddonItem>& Items() override { return hair; }
    engine::Ref<engine::SceneObject>& Content() override { return hairContent; }
    std::vector<engine::Ref<engine::Toggle>>& Toggles() override { return hairToggleButtons; }
    AddonItem& Current() override { return currentHair; }
};

}  // namespace game
