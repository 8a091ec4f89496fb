/*
 * Shows help screens from one indexed list in three ways. ShowSpecificHelp freezes time behind a
 * single screen until CloseScreen releases it; StartTutorial and ShowNextHelpScreen step through
 * the list with the countdown paused; ShowCurrentLevelHelp shows the selected level's screen for a
 * set time. isShowingSpecificHelp keeps the tutorial from advancing under the other two, and
 * pausedCountdown_ remembers whether the countdown is owed a resume.
 */
#include "game/story/older/HelpManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/older/Timer.h"

namespace game {

namespace {

/// The help screens shown over the slide ride, whose sound pauses meanwhile.
bool IsSlideScreen(int index) {
    return index == 2 || index == 8;
}

}  // namespace

void HelpManager::OnWake() {
    Instance = this;
}

void HelpManager::OnStart() {
    for (const auto& screen : helpScreens)
        if (screen) screen->SetActive(false);
}

// Gives null for a negative index, one past the end or an empty entry, so callers can pass an
// index unchecked and test only the result.
engine::SceneObject* HelpManager::Screen(int index) const {
    if (index < 0 || index >= static_cast<int>(helpScreens.size()) || !helpScreens[index]) return nullptr;
    return helpScreens[index].Get();
}

void HelpManager::ShowSpecificHelp(int index) {
    if (IsSlideScreen(index))
        if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->stopwater_slideSound();
    engine::Log::Info("showing specific health ");
    engine::SceneObject* screen = Screen(index);
    if (!screen) {
        // Freezing time behind a screen that does not exist would stop the level for good.
        engine::Log::Warning("HelpManager: no help screen {}; nothing is shown", index);
        return;
    }
    engine::Time::SetTimeScale(0.0f);
    isShowingSpecificHelp = true;
    screen->SetActive(true);
    // The tutorial shares this index: after specific help 4 is closed, ShowNextHelpScreen goes on
    // to screen 5.
    currentHelpIndex = index;
}

void HelpManager::CloseScreen(int index) {
    engine::Time::SetTimeScale(1.0f);
    isShowingSpecificHelp = false;
    if (engine::SceneObject* screen = Screen(index)) screen->SetActive(false);
    // Has an effect only if StartTutorial paused the countdown; closing help on its own doesn't
    // start a timer.
    ResumePausedCountdown();
}

void HelpManager::RemoveSpecificHelp(int index) {
    CloseScreen(index);
}

void HelpManager::SkipBtn(int index) {
    PlayClick();
    if (IsSlideScreen(index))
        if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->playwater_slideSound();
    CloseScreen(index);
}

void HelpManager::StartTutorial() {
    // Only a running countdown is paused and noted, so one that was already stopped for another
    // reason isn't started again when the tutorial ends.
    if (Timer* timer = Timer::Instance.Get(); timer && timer->isRunning) {
        timer->PauseTimer();
        pausedCountdown_ = true;
    }
    if (engine::SceneObject* screen = Screen(currentHelpIndex)) screen->SetActive(true);
}

void HelpManager::ResumePausedCountdown() {
    if (!pausedCountdown_) return;
    // Cleared before resuming, so one pause leads to one resume even if both CloseScreen and the
    // end of the tutorial come through here.
    pausedCountdown_ = false;
    if (Timer* timer = Timer::Instance.Get()) timer->ResumeTimer();
}

void HelpManager::ShowNextHelpScreen() {
    if (isShowingSpecificHelp) return;
    PlayClick();
    if (engine::SceneObject* screen = Screen(currentHelpIndex)) screen->SetActive(false);
    // With five screens, the step from 4 to 5 finds no screen, which ends the tutorial. Further
    // presses find none either, and the cleared flag keeps them from resuming the countdown again.
    ++currentHelpIndex;
    if (engine::SceneObject* screen = Screen(currentHelpIndex))
        screen->SetActive(true);
    else
        ResumePausedCountdown();  // past the last screen: the tutorial is over
}

// Time keeps running here and currentHelpIndex stays as it is, so the tutorial keeps its place.
void HelpManager::ShowCurrentLevelHelp() {
    isShowingSpecificHelp = true;
    if (engine::SceneObject* screen = Screen(keys::Get(keys::SelectedLevel))) screen->SetActive(true);
    Invoke(&HelpManager::RemoveCurrentLevelHelp, kLevelHelpSeconds);
}

void HelpManager::RemoveCurrentLevelHelp() {
    isShowingSpecificHelp = false;
    // Reads the key again instead of remembering the screen, so SelectedLevel must not change
    // while the help is up, or a different screen would be hidden.
    if (engine::SceneObject* screen = Screen(keys::Get(keys::SelectedLevel))) screen->SetActive(false);
}

REFLECT_COMPONENT(HelpManager, FIELDS(helpScreens, isShowingSpecificHelp, currentHelpIndex),
                  RULES(AtLeast(currentHelpIndex, 0)),
                  OPERATIONS(ShowSpecificHelp, RemoveSpecificHelp, StartTutorial, ShowNextHelpScreen,
                             ShowCurrentLevelHelp, SkipBtn, RemoveCurrentLevelHelp));

}  // namespace game
