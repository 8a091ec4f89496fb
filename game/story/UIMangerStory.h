#pragma once
// UIMangerStory: the endings and the pause of the "Gameplay" scene. Every story level ends here, in one of three
// ways, each with a delay: LevelCompleted (the rewards: quests, 25 coins per level number, the unlock count, the
// chest level; "LEVEL_COMPLETE" = 1), LevelFailed and TimesUp ("LEVEL_COMPLETE" = 0). The keys are written at once;
// then, in scaled time, the ending waits its delay, shows its dialogue for 2 s, loads "level_complete" and stops
// time (that scene starts it again).
//
// A level ends once: the first ending is accepted, every later one (a second completion, a completion after a
// failure or a time-up) is logged and refused, so nothing is paid twice and "LEVEL_COMPLETE" keeps the first
// outcome. The Next and Home buttons set normal time before they ask the loading screen, whose bar runs in scaled
// time and would otherwise stand still after a pause. Failures and time-ups flush the store too.

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class SceneObject;
}  // namespace engine

namespace game {

class UIMangerStory final : public engine::Component {
    SOAK_COMPONENT(UIMangerStory)
public:
    enum class Ending { None = 0, Completed = 1, Failed = 2, TimesUp = 3 };

    static inline engine::Ref<UIMangerStory> Instance;

    static constexpr float kDialogueSeconds = 2.0f;
    static constexpr int kCoinsPerLevel = 25;

    engine::Ref<engine::SceneObject> pauseDialogue;
    engine::Ref<engine::SceneObject> levelCompleted;
    engine::Ref<engine::SceneObject> levelFailed;
    engine::Ref<engine::SceneObject> timeUpDialogue;
    engine::AssetRef<engine::AudioClip> levelCompleteSound;
    engine::AssetRef<engine::AudioClip> levelFailedSound;

    /// The endings; each returns false (logged) when the level had already ended.
    bool LevelCompleted(float delay);
    bool LevelFailed(float delay);
    bool TimesUp(float delay);
    /// The accepted ending, or None while the level runs.
    Ending CurrentEnding() const { return ending_; }

    /// The coins a win of the 0-based level `levelIndex` pays.
    static int RewardFor(int levelIndex) { return kCoinsPerLevel * levelIndex + kCoinsPerLevel; }

    // ---- Buttons ----
    void PauseButton();
    void ResumeButton();
    void RestartButton();
    void NextButton();
    void MainMenuButton();
    void MainMenuButtonWithOutAsync();

protected:
    void OnStart() override;

private:
    bool Accept(Ending ending);
    void WriteWinRewards();
    engine::Routine ShowAndLeave(float delay, engine::Ref<engine::SceneObject> dialogue, bool showChestPanel);

    Ending ending_ = Ending::None;
};

}  // namespace game
