#pragma once
// level_completeMAnager: the "level_complete" scene every story level ends in. When the scene starts it reads the
// last result ("LEVEL_COMPLETE": 1 won, 0 failed, 2 time up), shows the matching dialog with the selected character
// playing an animation (animator int "Type": 0 for a loss or time-up, a random win dance 1..7 for a win, then the
// trigger "play"), and after a win unlocks the next story level ("levelLocked" + "StoryMode" + (id + 1)).
//
// Buttons: Next (interactable while SelectedLevelId < maxLevelCount) moves the selection one level on and loads
// "Gameplay"; Restart loads "Gameplay" again; Home loads "Home"; all through the loading screen. The two answers of
// the rate-us prompt show the win view again.
//
// The older story levels end here too: their endings write "STORY_RESULT_SCENE" = "GameplayOlder", which this scene
// reads (and clears, so a later newer level comes back to "Gameplay") when it starts. After an older level, Next and
// Restart load that scene, Next is offered while an older level follows ("SelectedLevel" < "TotalLevels" - 1), and
// the newer list's lock keys are left alone: the older set has already advanced its own "UnlockedLevelsCount".
//
// Guarded on purpose:
//  - Next at the last story index picks a random index and writes "SelectedLevel" and SelectedLevelId together, so
//    the two never disagree (the level controller reads the id).
//  - The rate-us answers show the win view and unlock the next level only when the stored result is a win.
//  - A character index outside `Players` (or an empty entry) logs a warning and shows no character.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class UiParticleEffect;
}  // namespace engine

namespace game {

class level_completeMAnager final : public engine::Component {
    SOAK_COMPONENT(level_completeMAnager)
public:
    /// The result a visit reads, as "LEVEL_COMPLETE" stores it.
    enum Result { kFailed = 0, kWon = 1, kTimeUp = 2 };
    /// Win dances: animator "Type" values from 1 to 7.
    static constexpr int kFirstWinType = 1;
    static constexpr int kLastWinType = 7;

    /// Character objects, indexed by the 0-based selected character ("SelectedPlayer"); each carries an animator
    /// (on itself or below) with the int "Type" and the trigger "play".
    std::vector<engine::Ref<engine::SceneObject>> Players;
    engine::Ref<engine::SceneObject> RateUsDialogue;
    engine::Ref<engine::SceneObject> levelCompleteDialoug;
    engine::Ref<engine::SceneObject> levelFAiledDialoug;
    engine::Ref<engine::SceneObject> timesUpDialoug;
    /// Confetti over the win dialog, looped while it is shown.
    engine::Ref<engine::UiParticleEffect> ConffettiParticleImage;
    engine::Ref<engine::Button> nextLevelButton;
    /// Next is offered while the selected level id is below this. [>= 1]
    int maxLevelCount = 9;
    /// Shown by the "like it" answer of the rate-us prompt.
    engine::Ref<engine::SceneObject> streaming_obj;
    /// The character shown (0-based); read from "SelectedPlayer" when the scene starts.
    int PlayerIndex = 0;

    /// The story scene the last level was played in, read from "STORY_RESULT_SCENE" when the scene starts.
    static constexpr const char* kStoryScene = "Gameplay";
    static constexpr const char* kOlderStoryScene = "GameplayOlder";

    void like_it_button();
    void like_it_later_button();
    void RestartButtonPressed();
    void HomeButtonPressed();
    void NextButtonPressed();
    /// Unlocks the story level after the selected one.
    void UnlockNextLevel();

protected:
    void OnStart() override;
    void OnDisable() override;

private:
    void ShowResult(int result);
    /// The rate-us answers: prompt hidden, and after a win the win view again with its unlock.
    void AnswerRateUs(bool showStreaming);
    /// The shown character (null, with a warning, when PlayerIndex has no entry).
    engine::SceneObject* Character() const;
    /// Shows the character with animator "Type" = `type` and fires "play".
    void PlayCharacter(int type) const;
    /// The character and the main camera's first child hidden, time running again, before leaving the scene.
    void PrepareToLeave() const;
    void SelectNextLevel() const;
    void ReadStoryScene();
    void Load(const std::string& sceneName);
    bool AfterOlderLevel() const { return storyScene_ == kOlderStoryScene; }

    std::string storyScene_ = kStoryScene;
};

}  // namespace game
