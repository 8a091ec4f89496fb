#pragma once
// GlassesSelection: the glasses (id 0: none) list of the character panel (see AddonSelection.h for how the lists
// behave). Item 0 is free from the first run; the bulk discount applies when more than 2 are locked.

#include <vector>

#include "game/frontend/AddonSelection.h"

namespace game {

class GlassesSelection final : public AddonSelection {
    SOAK_COMPONENT(GlassesSelection)
public:
    using Glasses = AddonItem;

    std::vector<Glasses> glasses;
    /// Parent of the item toggles; each toggle carries an Identifier with its item id.
    engine::Ref<engine::SceneObject> glassesContent;
    std::vector<engine::Ref<engine::Toggle>> glassesToggleButtons;
    Glasses currentGlasses;

    void SelectGlasses(int id) { SelectItem(id); }
    void UnlockGlasses() { UnlockItem(); }
    void UnlockGlasses(int id) { UnlockItem(id); }
    void UnlockAllGlasses() { UnlockAllItems(); }
    void WatchAdToGlasses() { WatchAdForItem(); }
    int GetAllGlassesCoinsValue() const { return GetAllCoinsValue(); }

    const AddonKind& Kind() const override;

protected:
    std::vector<AddonItem>& Items() override { return glasses; }
    engine::Ref<engine::SceneObject>& Content() override { return glassesContent; }
    std::vector<engine::Ref<engine::Toggle>>& Toggles() override { return glassesToggleButtons; }
    AddonItem& Current() override { return currentGlasses; }
};

}  // namespace game
