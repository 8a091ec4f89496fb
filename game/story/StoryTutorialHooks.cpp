// The story controller's tutorial hooks: when the first-time control tutorials and the level help open. They live
// beside the tutorials (controls_help, HelpDialogueHandler) rather than in the level controller.
//  - On foot ("ShootingControlHelpCanvasEnable", 1.5 s into the fight): with `hasTutorial` and "ShootingHelp" still
//    0, the flag is written, the tutorial canvas and its skip button shown and the first step taken.
//  - Slide (SlideControlHelpCanvasEnable, when the ride starts): with `hasTutorial`, the level help follows 1 s later;
//    the first time ("SlideHelp" 0) the slide tutorial opens at once.
//  - Level help ("LevelHelpCanvasEnable"): the slide's skip button on a slide level, and the level-help canvas with
//    `hasTutorial`.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/controls_help.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::SceneObject>& object) {
    if (object) object->SetActive(true);
}

controls_help* Tutorials() {
    controls_help* tutorials = controls_help::_instance.Get();
    if (!tutorials) engine::Log::Warning("LevelManagerStory: no controls_help in the scene; no tutorial shown");
    return tutorials;
}

}  // namespace

void LevelManagerStory::ShootingControlHelpCanvasEnable() {
    if (!hasTutorial || keys::Get(keys::ShootingHelp) != 0) return;
    keys::Set(keys::ShootingHelp, 1);
    Show(controlHelpCanvas);
    Show(skipHelpBtn);
    if (controls_help* tutorials = Tutorials()) tutorials->rfpsControlsHelp();
}

void LevelManagerStory::LevelHelpCanvasEnable() {
    if (selectedLevel.isSlideLevel) Show(skipSlideBtn);
    if (hasTutorial) Show(levelHelpCanvas);
}

void LevelManagerStory::SlideControlHelpCanvasEnable() {
    if (!hasTutorial) return;
    Invoke(&LevelManagerStory::LevelHelpCanvasEnable, 1.0f);
    if (keys::Get(keys::SlideHelp) != 0) return;
    keys::Set(keys::SlideHelp, 1);
    Show(controlHelpCanvas);
    if (controls_help* tutorials = Tutorials()) tutorials->slideControlsHelp();
}

bool LevelManagerStory::TutorialWaitsOnGroundTheme() {
    return controls_help::_instance && controls_help::_instance->texturehelp;
}

void LevelManagerStory::AdvanceGroundThemeTutorial() {
    if (TutorialWaitsOnGroundTheme()) controls_help::_instance->rfpsControlsHelp();
}

}  // namespace game
