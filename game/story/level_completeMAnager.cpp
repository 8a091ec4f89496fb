/*
 * Presents the stored result of a story level and leads on to the next level, a replay or the home
 * scene. OnStart settles the scene to return to, sets up the Next button and passes the result key
 * to ShowResult, which picks the dialogue and the character's animation and, on a win, writes the
 * unlock. The three leave buttons share PrepareToLeave, which hides the character and camera
 * effects and restores time, and then Load. Next also moves the selection keys on before loading.
 */
#include "game/story/level_completeMAnager.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/foundation/GameModes.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/LoadingBarScript.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"

namespace game {
namespace {

/// The older cover list's last level index before Next wraps to a random one.
constexpr int kLastCoverIndexBeforeWrap = 6;
/// The story indices Next picks from at the end of the list (0-based, inclusive).
constexpr int kLastRandomStoryIndex = 9;

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// The first child of the main camera: the result scene's effects holder.
engine::SceneObject* MainCameraFirstChild() {
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || camera->GetTransform().ChildCount() == 0) return nullptr;
    return &camera->GetTransform().GetChild(0)->Object();
}

}  // namespace

void level_completeMAnager::OnStart() {
    // The story scene stops time as it leaves, so without this line scaled waits and animations
    // would stand still here.
    engine::Time::SetTimeScale(1.0f);
    ReadStoryScene();
    // The older list has its own length ("TotalLevels"); the newer one is counted by id.
    const bool nextOffered = AfterOlderLevel() ? keys::Get(keys::SelectedLevel) < keys::Get(keys::TotalLevels) - 1
                                               : GameSettings::SelectedLevelId() < maxLevelCount;
    // In the older list with TotalLevels at 10, index 9 is the last and turns Next off; in the
    // newer one an id equal to maxLevelCount does.
    if (nextLevelButton) nextLevelButton->SetInteractable(nextOffered);
    // Must be read before ShowResult, which plays the character at this index.
    PlayerIndex = keys::Get(keys::SelectedPlayer);
    // The dialogues are hidden first, so ShowResult decides alone which one is visible.
    SetShown(levelCompleteDialoug, false);
    SetShown(levelFAiledDialoug, false);
    SetShown(timesUpDialoug, false);
    ShowResult(keys::Get(keys::LevelComplete));
}

void level_completeMAnager::ReadStoryScene() {
    const std::string scene = keys::Get(keys::StoryResultScene);
    // Reset as soon as it is read, so a scene name serves one visit and does not carry over to a
    // later result.
    keys::Set(keys::StoryResultScene, "");
    if (scene.empty() || scene == kStoryScene) return;
    // An unknown name leaves storyScene_ as it was, so a bad key cannot choose the scene to load.
    if (scene != kOlderStoryScene) {
        engine::Log::Warning(
            "level_completeMAnager: unknown story scene \"{}\" in \"{}\"; Next and Restart load \"{}\"", scene,
            keys::StoryResultScene.name, kStoryScene);
        return;
    }
    storyScene_ = scene;
}

void level_completeMAnager::ShowResult(int result) {
    switch (result) {
        case kTimeUp:
            // Type 0 is the animation of both losing results; wins draw theirs from a range.
            PlayCharacter(0);
            SetShown(timesUpDialoug, true);
            break;
        case kWon:
            keys::Set(keys::RateUsOn, 1);
            // Range leaves out its upper bound, so the + 1 lets kLastWinType be drawn too.
            PlayCharacter(engine::Random::Range(kFirstWinType, kLastWinType + 1));
            SetShown(levelCompleteDialoug, true);
            if (ConffettiParticleImage) {
                ConffettiParticleImage->loop = true;
                ConffettiParticleImage->Play();
            }
            UnlockNextLevel();
            // Moves the key from 0 to 1 on a first win; a value already past 0 is kept.
            if (keys::Get(keys::RateUsDialogueStart) == 0) keys::Set(keys::RateUsDialogueStart, 1);
            break;
        case kFailed:
            SetShown(levelFAiledDialoug, true);
            PlayCharacter(0);
            break;
        default:
            // No character is switched on for an unknown value either.
            engine::Log::Warning("level_completeMAnager: unknown story result {} in \"{}\"; no dialog shown", result,
                                 keys::LevelComplete.name);
            break;
    }
}

void level_completeMAnager::UnlockNextLevel() {
    if (AfterOlderLevel()) return;  // the older list unlocks by its own count
    // Winning id 4 writes the key of level 5. A repeated call writes the same 1, so both
    // ShowResult and the rate-us answer may make it.
    engine::Prefs::SetInt(keys::LevelLocked(GameModes::StoryMode, GameSettings::SelectedLevelId() + 1), 1);
}

engine::SceneObject* level_completeMAnager::Character() const {
    // PlayerIndex comes from a stored key and may not fit the array, so the bounds are tested
    // before the slot is read; callers must handle null.
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size()) || !Players[PlayerIndex]) {
        engine::Log::Warning("level_completeMAnager on {}: no character at index {} of Players ({} entries)",
                             Object().Path(), PlayerIndex, Players.size());
        return nullptr;
    }
    return Players[PlayerIndex].Get();
}

void level_completeMAnager::PlayCharacter(int type) const {
    engine::SceneObject* character = Character();
    if (!character) return;
    character->SetActive(true);
    engine::Animator* animator = character->GetComponent<engine::Animator>();
    // An animator on the character itself is preferred; a child's is used only when there is none.
    if (!animator) animator = character->GetComponentInChildren<engine::Animator>();
    if (!animator) return;
    // Type is set before the trigger, so whatever the trigger starts finds the new value.
    animator->SetInteger("Type", type);
    animator->SetTrigger("play");
}

void level_completeMAnager::like_it_button() {
    AnswerRateUs(true);
}

void level_completeMAnager::like_it_later_button() {
    AnswerRateUs(false);
}

// Both answers close the panel and, after a win, show the dialogue and effects again; they differ
// only in whether streaming_obj is shown.
void level_completeMAnager::AnswerRateUs(bool showStreaming) {
    PlayFrontendClick();
    SetShown(RateUsDialogue, false);
    if (keys::Get(keys::LevelComplete) == kWon) {
        PlayCharacter(engine::Random::Range(kFirstWinType, kLastWinType + 1));
        SetShown(levelCompleteDialoug, true);
        UnlockNextLevel();
        if (engine::SceneObject* effects = MainCameraFirstChild()) {
            // The holder may carry either kind of effect, so each is looked up and played on its
            // own.
            if (auto* particles = effects->GetComponent<engine::ParticleSystem>()) particles->Play();
            if (auto* uiParticles = effects->GetComponent<engine::UiParticleEffect>()) uiParticles->Play();
        }
    }
    if (showStreaming) SetShown(streaming_obj, true);
}

void level_completeMAnager::PrepareToLeave() const {
    // The index is tested here rather than through Character(), so leaving without a valid
    // character adds no further warning.
    if (PlayerIndex >= 0 && PlayerIndex < static_cast<int>(Players.size())) SetShown(Players[PlayerIndex], false);
    if (engine::SceneObject* effects = MainCameraFirstChild()) effects->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void level_completeMAnager::RestartButtonPressed() {
    PrepareToLeave();
    engine::AudioListener::SetVolume(1.0f);
    PlayFrontendClick();
    Load(storyScene_);
}

void level_completeMAnager::HomeButtonPressed() {
    PrepareToLeave();
    engine::AudioListener::SetVolume(1.0f);
    PlayFrontendClick();
    Load("Home");
}

void level_completeMAnager::NextButtonPressed() {
    PrepareToLeave();
    PlayFrontendClick();
    // The selection is written before the load begins, so the incoming scene can find the new
    // level in the keys.
    SelectNextLevel();
    Load(storyScene_);
}

void level_completeMAnager::SelectNextLevel() const {
    if (keys::Get(keys::ModeSelection) == 1) {
        const int cover = keys::Get(keys::CoverModeSelectedLevel);
        // Cover index 5 moves on to 6, and 6 draws anew from 0 to 6, which may give 6 again.
        keys::Set(keys::CoverModeSelectedLevel, cover < kLastCoverIndexBeforeWrap
                                                    ? cover + 1
                                                    : engine::Random::Range(0, kLastCoverIndexBeforeWrap + 1));
        return;
    }
    const int index = keys::Get(keys::SelectedLevel);
    // With TotalLevels at 12, index 10 gives 11, and index 11 draws from 0 to 9.
    const int next =
        index < keys::Get(keys::TotalLevels) - 1 ? index + 1 : engine::Random::Range(0, kLastRandomStoryIndex + 1);
    keys::Set(keys::SelectedLevel, next);
    // Index 4 is stored as id 5, which keeps the two in step for the newer list.
    if (!AfterOlderLevel()) GameSettings::SetSelectedLevelId(next + 1);  // the older set reads only the index
}

void level_completeMAnager::Load(const std::string& sceneName) {
    LoadingBarScript* screen = LoadingBarScript::Instance.Get();
    if (!screen) {
        // A missing loading screen is logged as an error, but the player still reaches the scene.
        engine::Log::Error("level_completeMAnager: no loading screen in the scene; loading \"{}\" directly", sceneName);
        engine::Scenes::Load(sceneName);
        return;
    }
    // The routine is started on the loading screen, so that component runs it and not this one.
    screen->StartRoutine(screen->LoadNewScene(sceneName));
}

void level_completeMAnager::OnDisable() {
    SetShown(RateUsDialogue, true);
}

REFLECT_COMPONENT(level_completeMAnager,
                  FIELDS(Players, RateUsDialogue, levelCompleteDialoug, levelFAiledDialoug, timesUpDialoug,
                         ConffettiParticleImage, nextLevelButton, maxLevelCount, streaming_obj, PlayerIndex),
                  OPERATIONS(like_it_button, like_it_later_button, RestartButtonPressed, HomeButtonPressed,
                             NextButtonPressed, UnlockNextLevel),
                  RULES(AtLeast(maxLevelCount, 1)));

}  // namespace game
