/*
 * Shows one of several help dialogues according to the selected level and holds the game still
 * until it is closed. OnEnable sets the time scale to 0 and HelpCanvasDisable sets it back to 1.
 */
#include "game/story/HelpDialogueHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

void HelpDialogueHandler::OnEnable() {
    // All dialogues are hidden first, so one left active from an earlier showing or in the scene
    // can't appear beside the chosen one.
    for (const engine::Ref<engine::SceneObject>& dialogue : helpDialogues) {
        if (dialogue) dialogue->SetActive(false);
    }
    const int entry = GameSettings::SelectedLevelId() - 1;
    // Level id 3 uses entry 2; an id of 0 gives -1 and is caught here. Returning before the time
    // scale is touched keeps the game running.
    if (entry < 0 || entry >= static_cast<int>(helpDialogues.size()) || !helpDialogues[entry]) {
        engine::Log::Warning("HelpDialogueHandler on {}: no help dialogue for level {}; none shown", Object().Path(),
                             entry + 1);
        if (helpDialogueCanvas) helpDialogueCanvas->SetActive(false);
        return;
    }
    helpDialogues[entry]->SetActive(true);
    engine::Time::SetTimeScale(0.0f);
}

void HelpDialogueHandler::HelpCanvasDisable() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    engine::Time::SetTimeScale(1.0f);
    if (helpDialogueCanvas) helpDialogueCanvas->SetActive(false);
}

REFLECT_COMPONENT(HelpDialogueHandler, FIELDS(helpDialogues, helpDialogueCanvas), OPERATIONS(HelpCanvasDisable));

}  // namespace game
