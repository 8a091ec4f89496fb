#pragma once
// WeaponSelection: the older weapon and water-colour screen. It shows one weapon at a time with its name and lock
// look, sells weapons for coins behind a confirmation dialog, and on Play commits the shown weapon ("SelectedWeapon"
// 0-based, "SelectedWeaponId" 1-based) without leaving the screen. The colour buttons (the children of
// `colorBtnParent`, child 0 of each its "selected" mark) choose the water colour ("WATER_COLOR" 0-based,
// "SelectedBulletId" 1-based); exactly one mark is shown.
//
// Start: time scale 1, coin label, weapon 0 shown, "SelectedWeapon" = 0, the stored colour shown.
// A locked weapon is never committed: Play on it shows its locked look and opens the purchase dialog instead.
// A weapon or colour index outside its table is logged; an unknown stored colour falls back to colour 0.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ItemLockController;

class WeaponSelection final : public engine::Component {
    SOAK_COMPONENT(WeaponSelection)
public:
    static inline engine::Ref<WeaponSelection> Instance;

    /// The weapon models by 0-based index; each carries an ItemLockController.
    std::vector<engine::Ref<engine::SceneObject>> weapons;
    std::vector<std::string> weapons_name;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::SceneObject> areYouSureScreen;
    engine::Ref<engine::SceneObject> notEnoughCoinsScreen;
    engine::Ref<engine::SceneObject> watchVideoScreen;
    /// The weapon shown.
    int currentIndex = 0;
    /// Parent of the colour buttons, one per water colour in colour order.
    engine::Ref<engine::SceneObject> colorBtnParent;

    void WeaponSelected(int weaponNo);
    void selectWaterColor(int val);
    void PurchaseWeaponCoins();
    void RefreshSelectedWeapon();
    void YesPressed();
    void NoPressed();
    void OkPressed();
    void BackButtonPressed();
    void WatchVideo();
    void CloseWatchVideo();
    void VideoWatchedAddCoins(int coinsToAdd);
    void PlayButtonPressed();
    void SetCanvasScreenSpaceOverlay();
    void SetCanvasScreenSpaceCamera();

    /// The number of colour buttons.
    int ColourCount() const;

protected:
    void OnWake() override { Instance = SelfRef<WeaponSelection>(); }
    void OnStart() override;

private:
    void UpdateCoinsAndStars();
    ItemLockController* ShownLock() const;
};

}  // namespace game
