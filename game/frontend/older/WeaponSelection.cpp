/*
 * Drives a shop-like selection screen whose shared state is `currentIndex`, the weapon on display.
 * Browsing goes through WeaponSelected, which moves that index, and the buy, confirm and Play
 * handlers then act on the lock found at it through ShownLock. Browsing itself stores no choice:
 * only Play writes the shown weapon to the prefs and to GameSettings. Water colours take a shorter
 * path, being saved the moment one is picked. The dialog and coin work is delegated to the helpers
 * in `older`, which receive the coin label and both dialogs on each call.
 */
#include "game/frontend/older/WeaponSelection.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/older/ItemLockController.h"
#include "game/frontend/older/ItemScreen.h"
#include "game/frontend/older/OlderScreenLooks.h"

namespace game {

// The label is filled and weapon 0 shown before the saved colour is restored. That colour passes
// through selectWaterColor, so an out-of-range saved value is also replaced in the prefs here.
void WeaponSelection::OnStart() {
    engine::Time::SetTimeScale(1.0f);
    UpdateCoinsAndStars();
    WeaponSelected(0);
    keys::Set(keys::SelectedWeapon, 0);
    selectWaterColor(keys::Get(keys::WaterColor));
}

void WeaponSelection::UpdateCoinsAndStars() {
    older::RefreshCoins(coins);
}

ItemLockController* WeaponSelection::ShownLock() const {
    return older::LockOf(weapons, currentIndex);
}

void WeaponSelection::WeaponSelected(int weaponNo) {
    PlayFrontendClick();
    // The check comes before `currentIndex` is written, so a bad index leaves the weapon on
    // display and its lock as they were.
    if (!older::HasItem(weapons, weaponNo)) {
        engine::Log::Error("WeaponSelection: no weapon {} (there are {})", weaponNo, weapons.size());
        return;
    }
    currentIndex = weaponNo;
    // The name table is a separate list from the models, so its length is tested on its own before
    // indexing.
    if (nameText && static_cast<size_t>(weaponNo) < weapons_name.size())
        nameText->text = weapons_name[static_cast<size_t>(weaponNo)];
    older::ShowOnly(weapons, weaponNo);
}

int WeaponSelection::ColourCount() const {
    return colorBtnParent ? colorBtnParent->GetTransform().ChildCount() : 0;
}

void WeaponSelection::selectWaterColor(int val) {
    const int count = ColourCount();
    if (val < 0 || val >= count) {
        engine::Log::Error("WeaponSelection: no water colour {} (there are {}); colour 0 is used", val, count);
        // ColourCount also gives 0 when there is no parent object, so this return is what makes
        // the `colorBtnParent` dereference below valid.
        if (count == 0) return;
        val = 0;
    }
    // The pref is 0-based and the bullet id 1-based: picking 2 saves 2 and sets bullet id 3. With
    // five buttons, a stored 7 becomes 0 and bullet id 1.
    keys::Set(keys::WaterColor, val);
    GameSettings::SetSelectedBulletId(val + 1);
    engine::Transform& buttons = colorBtnParent->GetTransform();
    for (int i = 0; i < count; ++i) {
        engine::Transform& button = *buttons.GetChild(i);
        // A button without children has no mark to switch and is passed over.
        if (button.ChildCount() > 0) button.GetChild(0)->Object().SetActive(i == val);
    }
}

void WeaponSelection::RefreshSelectedWeapon() {
    if (currentIndex > 0) WeaponSelected(currentIndex);
}

void WeaponSelection::PurchaseWeaponCoins() {
    older::OpenPurchaseDialog(ShownLock(), {coins, areYouSureScreen, notEnoughCoinsScreen});
}

void WeaponSelection::YesPressed() {
    older::ConfirmPurchase(ShownLock(), {coins, areYouSureScreen, notEnoughCoinsScreen});
}

void WeaponSelection::NoPressed() {
    older::CloseDialog({coins, areYouSureScreen, notEnoughCoinsScreen}, areYouSureScreen);
}

void WeaponSelection::OkPressed() {
    older::CloseDialog({coins, areYouSureScreen, notEnoughCoinsScreen}, notEnoughCoinsScreen);
}

void WeaponSelection::BackButtonPressed() {
    PlayFrontendClick();
    engine::Scenes::Load("Home", engine::LoadSceneMode::Single);
}

void WeaponSelection::WatchVideo() {
    PlayFrontendClick();
    Show(watchVideoScreen, true);
}

void WeaponSelection::CloseWatchVideo() {
    PlayFrontendClick();
    Show(watchVideoScreen, false);
}

void WeaponSelection::VideoWatchedAddCoins(int coinsToAdd) {
    PlayFrontendClick();
    Show(watchVideoScreen, false);
    older::AddVideoCoins(coinsToAdd, coins);
}

void WeaponSelection::WatchRewardedVideo() {
    PlayFrontendClick();
    // The callback may run after this screen is gone, so it holds a Ref and tests it rather than
    // capturing `this`.
    engine::Ref<WeaponSelection> self = SelfRef<WeaponSelection>();
    older::ShowRewardedVideo([self] {
        if (self) self->VideoWatchedAddCoins(self->videoCoins);
    });
}

void WeaponSelection::PlayButtonPressed() {
    ItemLockController* lock = ShownLock();
    if (!lock) return;
    // CheckItem runs before `isLocked` is read, so the decision rests on a lock state just checked
    // and not on the one left from when the weapon was shown.
    lock->CheckItem();
    if (lock->isLocked) {
        engine::Log::Info("WeaponSelection: weapon {} is locked", currentIndex);
        PurchaseWeaponCoins();
        return;
    }
    // Reached only for an unlocked weapon. Index 2 is saved as 2 in the pref and as id 3 in
    // GameSettings; readers of either must keep to its own base.
    keys::Set(keys::SelectedWeapon, currentIndex);
    GameSettings::SetSelectedWeaponId(currentIndex + 1);
}

void WeaponSelection::SetCanvasScreenSpaceOverlay() {
    older::SetRootCanvasMode(coins, engine::RenderMode::ScreenSpaceOverlay);
}

void WeaponSelection::SetCanvasScreenSpaceCamera() {
    older::SetRootCanvasMode(coins, engine::RenderMode::ScreenSpaceCamera);
}

REFLECT_COMPONENT(WeaponSelection,
                  FIELDS(weapons, weapons_name, coins, nameText, areYouSureScreen, notEnoughCoinsScreen,
                         watchVideoScreen, videoCoins, currentIndex, colorBtnParent),
                  RULES(AtLeast(videoCoins, 0)),
                  OPERATIONS(WeaponSelected, selectWaterColor, PurchaseWeaponCoins, RefreshSelectedWeapon, YesPressed,
                             NoPressed, OkPressed, BackButtonPressed, WatchVideo, CloseWatchVideo, VideoWatchedAddCoins,
                             WatchRewardedVideo, PlayButtonPressed, SetCanvasScreenSpaceOverlay,
                             SetCanvasScreenSpaceCamera));

}  // namespace game
