/*
 * Keeps one event hub per run: a later copy destroys its own object and returns before it can
 * replace Instance or be kept across scene loads.
 */
#include "game/foundation/GameplayEvents.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"

namespace game {

void GameplayEvents::OnWake() {
    if (Instance) {
        engine::Destroy(Object());
        return;
    }
    Instance = SelfRef<GameplayEvents>();
    KeepAcrossSceneLoads();
}

REFLECT_COMPONENT(GameplayEvents, OPERATIONS(UpdateQuestAmount, EnableQuestPanel, DisableQuestPanel, EnableQuestBtn,
                                             DisableQuestBtn, QuestInIt, SelectedPlayer, StopSpawning));

}  // namespace game
