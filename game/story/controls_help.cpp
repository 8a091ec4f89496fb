/*
 * Walks through a parent's children one press at a time while the game stands still. The three
 * tutorial methods feed TakeStep, which hides the child before index, shows the child at index and
 * then raises index, so between presses it names the next screen. ToggleHint uses the same counter
 * as an open flag for the single hints. Closing a tutorial or such a hint puts index back to 0 and
 * time back to 1, and the next one relies on that to begin at its first screen.
 */
#include "game/story/controls_help.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/LevelManagerStory.h"

namespace game {
namespace {

void Click() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
}

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetSortingOrder(engine::SceneObject* object, int order) {
    if (!object) return;
    if (auto* canvas = object->GetComponent<engine::Canvas>()) canvas->sortingOrder = order;
}

}  // namespace

void controls_help::OnWake() {
    _instance = SelfRef<controls_help>();
}

void controls_help::rfpsControlsHelp() {
    TakeStep(Tutorial::Shooting, RFPS_help_parent, kLastShootingStep);
}

void controls_help::rccControlsHelp() {
    TakeStep(Tutorial::Vehicle, RCC_help_parent, kLastVehicleStep);
}

void controls_help::slideControlsHelp() {
    TakeStep(Tutorial::Slide, SLIDE_help_parent, kLastSlideStep);
}

void controls_help::TakeStep(Tutorial tutorial, const engine::Ref<engine::SceneObject>& parent, int lastStep) {
    engine::Time::SetTimeScale(0.0f);
    if (parent && !parent->ActiveSelf()) parent->SetActive(true);
    // For the slide tutorial, whose last step is 2, presses one to three show children 0 to 2; the
    // fourth finds index at 3 and closes it.
    if (index > lastStep) {
        Click();
        ShowStep(parent, index - 1, false);
        SetShown(parent, false);
        index = 0;
        engine::Time::SetTimeScale(1.0f);
        // Called after index and time are restored, so the level manager takes over with the
        // tutorial already closed.
        if (tutorial == Tutorial::Slide && LevelManagerStory::Instance) {
            LevelManagerStory::Instance->SlideHelpCanvasCoins();
        }
        return;
    }
    // The opening call has no earlier screen to hide and makes no click.
    if (index > 0) {
        Click();
        ShowStep(parent, index - 1, false);
    }
    if (tutorial == Tutorial::Shooting) {
        // index is still the step about to be shown, so the flag goes up together with screen 9
        // and comes down with screen 10.
        if (index == kGroundThemeStep) {
            texturehelp = true;
            SortShootingCanvases(3, 4);
        } else if (index == kLastShootingStep) {
            texturehelp = false;
            SortShootingCanvases(10, 11);
        }
    }
    ShowStep(parent, index, true);
    ++index;
}

void controls_help::SortShootingCanvases(int levelHelpOrder, int ownOrder) {
    if (LevelManagerStory::Instance)
        SetSortingOrder(LevelManagerStory::Instance->levelHelpCanvas.Get(), levelHelpOrder);
    SetSortingOrder(&Object(), ownOrder);
}

void controls_help::ShowStep(const engine::Ref<engine::SceneObject>& parent, int step, bool shown) const {
    if (!parent || step < 0) return;
    engine::Transform& steps = parent->GetTransform();
    if (step >= steps.ChildCount()) {
        // Hiding a missing screen stays silent, so a gap is reported when its turn comes and not
        // again when it is left.
        if (shown) engine::Log::Warning("controls_help: {} has no step {}", parent->Path(), step);
        return;
    }
    steps.GetChild(step)->Object().SetActive(shown);
}

void controls_help::SkipHelp() {
    Click();
    // The visible screen is index - 1; at 0 none has been shown, so there is nothing to hide.
    if (index > 0) ShowStep(RFPS_help_parent, index - 1, false);
    SetShown(RFPS_help_parent, false);
    index = 0;
    texturehelp = false;
    engine::Time::SetTimeScale(1.0f);
}

void controls_help::fire_help() {
    ToggleHint(fireHelp);
}

void controls_help::Grenade_help() {
    ToggleHint(grenade_help);
}

void controls_help::ToggleHint(const engine::Ref<engine::SceneObject>& hint) {
    // At 0 the press opens the hint and makes index 1; the next press finds 1, closes the hint and
    // returns index to 0.
    if (index <= 0) {
        engine::Time::SetTimeScale(0.0f);
        SetShown(hint, true);
        ++index;
        return;
    }
    Click();
    engine::Time::SetTimeScale(1.0f);
    SetShown(hint, false);
    index = 0;
}

void controls_help::waterHelpOkBtn() {
    engine::Time::SetTimeScale(1.0f);
    Click();
    SetShown(UnderWater_help, false);
    SetShown(AboveWater_help, false);
    Object().SetActive(false);
}

int controls_help::RccHelp() {
    return keys::Get(keys::RccHelp);
}
void controls_help::SetRccHelp(int value) {
    keys::Set(keys::RccHelp, value);
}
int controls_help::RccDialogCanvas() {
    return keys::Get(keys::RccDialogCanvas);
}
void controls_help::SetRccDialogCanvas(int value) {
    keys::Set(keys::RccDialogCanvas, value);
}

REFLECT_COMPONENT(controls_help,
                  FIELDS(RFPS_help_parent, RCC_help_parent, SLIDE_help_parent, fireHelp, grenade_help, UnderWater_help,
                         AboveWater_help, texturehelp, index),
                  OPERATIONS(rfpsControlsHelp, rccControlsHelp, slideControlsHelp, SkipHelp, fire_help, Grenade_help,
                             waterHelpOkBtn),
                  RULES(AtLeast(index, 0)));

}  // namespace game
