/*
 * Stops and resumes the game around a dialog: Revive and AdCompleted are a pair that set the
 * global time scale to 0 and back to 1, even when no dialog is set.
 */
#include "game/frontend/WatchAdRevive.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/LoadingBarScript.h"

namespace game {

void WatchAdRevive::Revive() {
    engine::Time::SetTimeScale(0.0f);
    if (watchAdDialogue) watchAdDialogue->SetActive(true);
}

void WatchAdRevive::AdCompleted() {
    if (watchAdDialogue) watchAdDialogue->SetActive(false);
    engine::Time::SetTimeScale(1.0f);
}

void WatchAdRevive::NoThanks() {
    LoadingBarScript* screen = LoadingBarScript::Instance.Get();
    if (!screen) {
        engine::Log::Error("WatchAdRevive: no loading screen in the scene to load \"MainMenu\"");
        return;
    }
    // The routine is started on the loading screen, so that component runs it and not this one.
    screen->StartRoutine(screen->LoadNewScene("MainMenu"));
}

REFLECT_COMPONENT(WatchAdRevive, FIELDS(watchAdDialogue), OPERATIONS(Revive, WatchAd, AdCompleted, NoThanks));

}  // namespace game
