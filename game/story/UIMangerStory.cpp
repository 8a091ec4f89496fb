#include "game/story/UIMangerStory.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

bool UIMangerStory::LevelCompleted(float) {
    return Accept(Ending::Completed);
}
bool UIMangerStory::LevelFailed(float) {
    return Accept(Ending::Failed);
}
bool UIMangerStory::TimesUp(float) {
    return Accept(Ending::TimesUp);
}
bool UIMangerStory::Accept(Ending ending) {
    if (ending_ != Ending::None) return false;
    ending_ = ending;
    return true;
}
void UIMangerStory::WriteWinRewards() {}
engine::Routine UIMangerStory::ShowAndLeave(float, engine::Ref<engine::SceneObject>, bool) {
    co_return;
}
void UIMangerStory::PauseButton() {}
void UIMangerStory::ResumeButton() {}
void UIMangerStory::RestartButton() {}
void UIMangerStory::NextButton() {}
void UIMangerStory::MainMenuButton() {}
void UIMangerStory::MainMenuButtonWithOutAsync() {}
void UIMangerStory::OnStart() {
    Instance = this;
}

REFLECT_COMPONENT(UIMangerStory,
                  FIELDS(pauseDialogue, levelCompleted, levelFailed, timeUpDialogue, levelCompleteSound,
                         levelFailedSound),
                  OPERATIONS(PauseButton, ResumeButton, RestartButton, NextButton, MainMenuButton,
                             MainMenuButtonWithOutAsync));

}  // namespace game
