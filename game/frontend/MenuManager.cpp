/*
 * Shows one Home panel at a time by turning the switched panels off and then the wanted one on.
 * The level-selection variants also drive the mode picker once their panel is up.
 */
#include "game/frontend/MenuManager.h"

#include "engine/content/Reflect.h"
#include "game/frontend/GameModeSelector.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::SceneObject>& panel) {
    if (panel) panel->SetActive(true);
}

}  // namespace

void MenuManager::OnStart() {
    allMenus = {mainmeu, playerSelection, weaponSelection};
    OpenMainMenu();
}

void MenuManager::TurnOffAllMenus() {
    for (const auto& menu : allMenus)
        if (menu) menu->SetActive(false);
}

void MenuManager::OpenMainMenu() {
    // A delayed weapon panel still pending would otherwise replace the main menu a moment later.
    CancelInvoke();
    TurnOffAllMenus();
    Show(mainmeu);
}

void MenuManager::OpenPlayerSelection() {
    TurnOffAllMenus();
    Show(playerSelection);
}

void MenuManager::OpenWeaponSelection() {
    TurnOffAllMenus();
    Show(weaponSelection);
}

void MenuManager::OpenLevelSelection() {
    TurnOffAllMenus();
    Show(levelSelection);
}

void MenuManager::OpenWeaponSelectionWithDelay(float delay) {
    // The pending call survives the other Open operations; only `OpenMainMenu` cancels it.
    Invoke(&MenuManager::OpenWeaponSelection, delay);
}

void MenuManager::OpenLevelSelectionStory() {
    OpenLevelSelection();
    // Without a picker the panel stays open with no list chosen for it.
    if (!gameModeSelector) return;
    // The mode is set first, so that the button press acts on it.
    gameModeSelector->SelectStoryMode();
    gameModeSelector->SelectButtonPress();
}

void MenuManager::OpenLevelSelectionCasual() {
    OpenLevelSelection();
    if (!gameModeSelector) return;
    gameModeSelector->SelectCasualMode();
    gameModeSelector->SelectButtonPress();
}

REFLECT_COMPONENT(MenuManager,
                  FIELDS(mainmeu, playerSelection, weaponSelection, levelSelection, allMenus, gameModeSelector),
                  OPERATIONS(OpenLevelSelection, OpenLevelSelectionCasual, OpenLevelSelectionStory, OpenPlayerSelection,
                             OpenWeaponSelection, OpenMainMenu, OpenWeaponSelectionWithDelay));

}  // namespace game
