#include "game/story/older/HelpManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void HelpManager::OnWake() {
    Instance = this;
}
void HelpManager::OnStart() {}
engine::SceneObject* HelpManager::Screen(int /*index*/) const {
    return nullptr;
}
void HelpManager::ShowSpecificHelp(int /*index*/) {}
void HelpManager::RemoveSpecificHelp(int /*index*/) {}
void HelpManager::StartTutorial() {}
void HelpManager::ShowNextHelpScreen() {}
void HelpManager::ShowCurrentLevelHelp() {}
void HelpManager::SkipBtn(int /*index*/) {}
void HelpManager::RemoveCurrentLevelHelp() {}

REFLECT_COMPONENT(HelpManager, FIELDS(helpScreens, isShowingSpecificHelp, currentHelpIndex),
                  OPERATIONS(ShowSpecificHelp, RemoveSpecificHelp, StartTutorial, ShowNextHelpScreen,
                             ShowCurrentLevelHelp, SkipBtn, RemoveCurrentLevelHelp));

}  // namespace game
