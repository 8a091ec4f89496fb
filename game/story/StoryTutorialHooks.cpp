// The story controller's tutorial hooks: when the first-time control tutorials and the level help open. They live
// beside the tutorials (controls_help, HelpDialogueHandler) rather than in the level controller.
#include "game/story/LevelManagerStory.h"

namespace game {

void LevelManagerStory::ShootingControlHelpCanvasEnable() {}

void LevelManagerStory::LevelHelpCanvasEnable() {}

void LevelManagerStory::SlideControlHelpCanvasEnable() {}

bool LevelManagerStory::TutorialWaitsOnGroundTheme() {
    return false;
}

void LevelManagerStory::AdvanceGroundThemeTutorial() {}

}  // namespace game
