#pragma once
// EyesSelection: the eye colours list of the character panel (see AddonSelection.h for how the lists behave). Item 1 is
// free from the first run; the bulk discount applies when more than 1 are locked.

#include <vector>

#include "game/frontend/AddonSelection.h"

namespace game {

class EyesSelection final : public AddonSelection {
    SOAK_COMPONENT(EyesSelection)
public:
    using Eyes = AddonItem;

    std::vector<Eyes> eyes;
    /// Parent of the item toggles; each toggle carries an Identifier with its item id.
    engine::Ref<engine::SceneObject> eyesContent;
    std::vector<engine::Ref<engine::Toggle>> eyesToggleButtons;
    Eyes currenteyes;

    void SelectEyes(int id) { SelectItem(id); }
    void UnlockEyes() { UnlockItem(); }
    void UnlockEyes(int id) { UnlockItem(id); }
    void UnlockAllEyes() { UnlockAllItems(); }
    void WatchAdToEye() { WatchAdForItem(); }
    int GetAllEyesCoinsValue() const { return GetAllCoinsValue(); }

    const AddonKind& Kind() const override;

protected:
    std::vector<AddonItem>& Items() override { return eyes; }
    engine::Ref<engine::SceneObject>& Content() override { return eyesContent; }
    std::vector<engine::Ref<engine::Toggle>>& Toggles() override { return eyesToggleButtons; }
    AddonItem& Current() override { return currenteyes; }
};

}  // namespace game
