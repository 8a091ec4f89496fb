/*
 * Drives a press-then-release lesson that begins with the game frozen. Enabling stops scaled time
 * and start shows the green hint; each accepted press or release then restarts time, hides its own
 * hint and books the opposite one with Invoke. canShowHelp is the gate between the halves: Show
 * opens it, Pressed and Released close it, so input between two hints is dropped. The text slides
 * ignore the time scale, because the first one has to play while that scale is 0.
 */
#include "game/cover/CasualTutorial.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void CasualTutorial::OnEnable() {
    // Stays at 0 until RestartTime runs on the first accepted press or release.
    engine::Time::SetTimeScale(0.0f);
}

void CasualTutorial::OnStart() {
    count = 1;
    GreenEnable();
    firstBulletFired = false;
    // One resting position serves both texts: Hide puts the red text where the green one was at
    // start. Without a green text the field keeps the value it already has.
    if (greenText) TextsPositions = greenText->GetTransform().LocalPosition();
}

void CasualTutorial::OnUpdate() {
    // A closed gate also skips the run check below. A hint booked before a run therefore still
    // appears, and the next update hides it.
    if ((pausePanel && pausePanel->ActiveInHierarchy()) || istutorialEneded || !canShowHelp) return;
    PlayerCoverController* player = Managers::CurrentPlayerScript();
    // A missing player does not block the lesson; only one that refuses input does.
    if (player && !player->canReceiveInput) {
        // Hidden once: the texts would otherwise be put back and slid out again every frame of a run.
        if (AnyHintShown()) {
            DisableBoth();
            engine::Log::Info("DisableBoth");
        }
        return;
    }
    // The mouse is read only while there are no touches, so one tap cannot count as both in the
    // same frame.
    if (engine::Input::TouchCount() == 0) {
        if (engine::Input::GetMouseButtonDown(0)) {
            engine::Log::Info("GetMouseButtonDown.---");
            Pressed();
            engine::Log::Info("Input.GetMouseButtonDown");
        } else if (engine::Input::GetMouseButtonUp(0)) {
            engine::Log::Info("GetMouseButtonUp.---");
            Released();
            engine::Log::Info("Input.GetMouseButtonUp");
        }
        return;
    }
    engine::Log::Info("input > 0000");
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        engine::Log::Info("input => TouchPhase.Began");
        Pressed();
        engine::Log::Info("Input.TouchPhase.Began");
    } else if (touch.phase == engine::TouchPhase::Ended) {
        engine::Log::Info("input => TouchPhase.Ended");
        Released();
        engine::Log::Info("Input.TouchPhase.Ended");
    }
}

void CasualTutorial::Pressed() {
    // The Invoke delay counts scaled seconds, so with time still at 0 the red hint would never
    // come.
    RestartTime();
    Invoke(&CasualTutorial::RedEnable, kNextHintSeconds);
    GreenDisable();
    canShowHelp = false;
}

void CasualTutorial::Released() {
    RestartTime();
    Invoke(&CasualTutorial::GreenEnable, kNextHintSeconds);
    RedDisable();
    canShowHelp = false;
}

void CasualTutorial::RestartTime() {
    // Only a full stop is undone; a slowed scale such as 0.5 is kept.
    if (engine::Time::TimeScale() == 0.0f) engine::Time::SetTimeScale(1.0f);
}

// A missing hand or text is skipped, yet the gate opens all the same, so the lesson goes on with
// whatever parts are assigned. The gate opens at once, without waiting for `delay` or for the
// slide to finish.
void CasualTutorial::Show(engine::SceneObject* hand, engine::RectTransform* text, float delay) {
    if (hand) hand->SetActive(true);
    if (text) {
        text->Object().SetActive(true);
        engine::DoLocalMoveX(text->GetTransform(), 0.0f, kSlideSeconds)
            .SetEase(engine::Ease::Spring)
            .SetUpdate(true)
            .SetDelay(delay);
    }
    canShowHelp = true;
}

// Puts the text back at its resting position, so the next Show slides it in from there again.
// canShowHelp is left alone; the callers decide whether input stays open.
void CasualTutorial::Hide(engine::SceneObject* hand, engine::RectTransform* text) {
    if (hand) hand->SetActive(false);
    if (text) {
        text->Object().SetActive(false);
        text->GetTransform().SetLocalPosition(TextsPositions);
    }
}

void CasualTutorial::SlideOut(engine::RectTransform* text) {
    if (!text) return;
    engine::DoLocalMoveX(text->GetTransform(), kOutX, kSlideSeconds).SetEase(engine::Ease::Spring).SetUpdate(true);
}

// Looks at each object's own active flag, the one Show and Hide set. Unassigned parts count as not
// shown.
bool CasualTutorial::AnyHintShown() const {
    auto shown = [](engine::SceneObject* o) { return o && o->ActiveSelf(); };
    return shown(greenHand.Get()) || shown(redHand.Get()) || (greenText && shown(&greenText->Object())) ||
           (redText && shown(&redText->Object()));
}

void CasualTutorial::GreenEnable() {
    Show(greenHand.Get(), greenText.Get(), 0.0f);
}

void CasualTutorial::RedEnable() {
    Show(redHand.Get(), redText.Get(), kRedSlideDelay);
}

void CasualTutorial::GreenDisable() {
    Hide(greenHand.Get(), greenText.Get());
}

void CasualTutorial::RedDisable() {
    Hide(redHand.Get(), redText.Get());
}

// The gate stays open, so the first press or release after the run is accepted and brings the
// hints back. The slides come after the hiding because Hide resets the positions: in the other
// order the reset would land on slides already started.
void CasualTutorial::DisableBoth() {
    GreenDisable();
    RedDisable();
    SlideOut(redText.Get());
    SlideOut(greenText.Get());
    engine::Log::Info("disable both--");
}

void CasualTutorial::EndTutorial() {
    // Set first, so that OnUpdate ignores input during the 0.5 s before the overlay is removed.
    istutorialEneded = true;
    SlideOut(redText.Get());
    if (redHand) redHand->SetActive(false);
    Managers* registry = Managers::Find();
    if (LevelManager* levels = registry ? registry->levelManager.Get() : nullptr) {
        levels->CompleteTutorial();
    } else {
        // The tutorial still counts as done.
        keys::Set(keys::TutFirstTime, 1);
    }
    engine::Destroy(Object(), kRemoveSeconds);
}

// Shows the red hint at once, without the 0.5 s wait of Pressed, and leaves both the time scale
// and the green hint as they are.
void CasualTutorial::PointerDown() {
    engine::Log::Info("its point down");
    RedEnable();
}

void CasualTutorial::PointerUp() {
    engine::Log::Info("its point up");
    GreenEnable();
}

REFLECT_COMPONENT(CasualTutorial,
                  FIELDS(totalSteps, greenText, redText, greenHand, redHand, count, pausePanel, firstBulletFired,
                         canShowHelp, TextsPositions, istutorialEneded),
                  OPERATIONS(GreenEnable, RedEnable, GreenDisable, RedDisable, DisableBoth, EndTutorial, PointerDown,
                             PointerUp, NextStep));

}  // namespace game
