#include "game/frontend/QuestButton.h"

#include "engine/content/Reflect.h"
#include "game/foundation/GameplayEvents.h"
#include "game/frontend/FrontendSounds.h"

namespace game {

void QuestButton::QuestBtn() {
    PlayFrontendClick();
    QuestBtnCanvas();
}

void QuestButton::QuestBtnCanvas() {
    // Shown before the raise: a panel hidden until now subscribes (and builds) as it is shown.
    const bool wasShown = questPanel && questPanel->ActiveInHierarchy();
    if (questPanel) questPanel->SetActive(true);
    if (wasShown && GameplayEvents::Instance) GameplayEvents::Instance->QuestInIt();
}

void QuestButton::QuestDisableCanvas() {
    if (questPanel) questPanel->SetActive(false);
}

REFLECT_COMPONENT(QuestButton, FIELDS(questPanel), OPERATIONS(QuestBtn, QuestBtnCanvas, QuestDisableCanvas));

}  // namespace game
