/*
 * Chooses at start between the one-time timeline and the usual scenery; both routes end in
 * ShowOriginal, at once or after PlayOnce has waited.
 */
#include "game/story/older/NewTimelineHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void NewTimelineHandler::OnStart() {
    if (keys::Get(keys::NewTimeLinePlayed) == 1) {
        ShowOriginal();
        return;
    }
    StartRoutine(PlayOnce());
}

engine::Routine NewTimelineHandler::PlayOnce() {
    if (newTimeLineObejct) newTimeLineObejct->SetActive(true);
    co_await engine::Wait(kTimelineSeconds);
    // Written only after the wait: if the routine is stopped early, the key stays unset and the
    // timeline plays again next time.
    keys::Set(keys::NewTimeLinePlayed, 1);
    engine::Prefs::Save();
    ShowOriginal();
}

void NewTimelineHandler::ShowOriginal() {
    if (newTimeLineObejct) newTimeLineObejct->SetActive(false);
    if (orginalGameObject) orginalGameObject->SetActive(true);
}

REFLECT_COMPONENT(NewTimelineHandler, FIELDS(newTimeLineObejct, orginalGameObject));

}  // namespace game
