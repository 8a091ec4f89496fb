#pragma once
// MenuManager: switches the Home scene between the main menu, the character panel and the weapon panel, and opens
// the level-selection panel. The level-selection panel is not one of the switched panels: no operation here hides
// it (the scene's own back buttons do), so it can stay active under the main menu.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameModeSelector;

class MenuManager final : public engine::Component {
    SOAK_COMPONENT(MenuManager)
public:
    /// The main-menu panel.
    engine::Ref<engine::SceneObject> mainmeu;
    engine::Ref<engine::SceneObject> playerSelection;
    engine::Ref<engine::SceneObject> weaponSelection;
    engine::Ref<engine::SceneObject> levelSelection;
    /// The switched panels, built when the menu starts: main menu, character and weapon panels.
    std::vector<engine::Ref<engine::SceneObject>> allMenus;
    /// The scene's mode picker.
    engine::Ref<GameModeSelector> gameModeSelector;

    void OpenLevelSelection();
    /// The level-selection panel with the cover-mode list already chosen.
    void OpenLevelSelectionCasual();
    /// The level-selection panel with the story list already chosen.
    void OpenLevelSelectionStory();
    void OpenPlayerSelection();
    void OpenWeaponSelection();
    /// Cancels a pending delayed weapon panel, then shows only the main menu.
    void OpenMainMenu();
    /// The weapon panel after `delay` seconds of scaled time. [>= 0]
    void OpenWeaponSelectionWithDelay(float delay);

protected:
    void OnStart() override;

private:
    void TurnOffAllMenus();
};

}  // namespace game
