/*
 * Two independent button handlers that share the click and close steps; an unset object is
 * skipped.
 */
#include "game/frontend/RateOurApp.h"

#include "engine/content/Reflect.h"
#include "engine/services/Application.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/StoreLinks.h"

namespace game {

void RateOurApp::LikeIt() {
    PlayFrontendClick();
    engine::Application::OpenUrl(StoreLinks::AppStorePage());
    // Stays shown after the dialog closes, as neither handler hides it.
    if (streaming_obj) streaming_obj->SetActive(true);
    if (rateUsDialogue) rateUsDialogue->SetActive(false);
}

void RateOurApp::LikeItLater() {
    PlayFrontendClick();
    if (rateUsDialogue) rateUsDialogue->SetActive(false);
}

REFLECT_COMPONENT(RateOurApp, FIELDS(rateUsDialogue, streaming_obj), OPERATIONS(LikeIt, LikeItLater));

}  // namespace game
