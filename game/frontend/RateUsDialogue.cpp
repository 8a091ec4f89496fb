/*
 * Shows one object on enable and hides it on either answer, without recording which was given.
 */
#include "game/frontend/RateUsDialogue.h"

#include "engine/content/Reflect.h"

namespace game {

void RateUsDialogue::OnEnable() {
    Instance = SelfRef<RateUsDialogue>();
    RateUs();
}

void RateUsDialogue::RateUs() {
    if (rateDialogue) rateDialogue->SetActive(true);
}

// Hides rateDialogue only; it returns through RateUs or the next OnEnable.
void RateUsDialogue::LikeIt() {
    if (rateDialogue) rateDialogue->SetActive(false);
}

void RateUsDialogue::DoNotLikeIt() {
    if (rateDialogue) rateDialogue->SetActive(false);
}

REFLECT_COMPONENT(RateUsDialogue, FIELDS(rateDialogue), OPERATIONS(RateUs, LikeIt, DoNotLikeIt));

}  // namespace game
