#pragma once
// GameplayEvents: the run-long hub of the quest system and wave spawning.
//
// Each event is a multicast list (engine/core/Event.h): `OnX.Add(this, &T::Handler)` in OnEnable,
// `OnX.Remove(this, &T::Handler)` in OnDisable, and the raise operation named without the "On" (`QuestInIt()`).
// Raising with no listener does nothing; a handler that adds or removes affects the next raise.
//
// Singleton: the first hub of the run becomes `Instance` and survives scene loads, so its registrations outlive the
// scenes of their listeners (which remove themselves when disabled); a later copy destroys its own object.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/GoalType.h"

namespace game {

class GameplayEvents final : public engine::Component {
    SOAK_COMPONENT(GameplayEvents)
public:
    static inline engine::Ref<GameplayEvents> Instance;

    engine::Event<GoalType> OnUpdateQuestAmount;
    engine::Event<> OnEnableQuestPanel;
    engine::Event<> OnDisableQuestPanel;
    engine::Event<> OnEnableQuestBtn;
    engine::Event<> OnDisableQuestBtn;
    /// Rebuild the quest panel.
    engine::Event<> OnQuestInIt;
    /// A character id.
    engine::Event<int> OnSelectedPlayer;
    engine::Event<> OnStopSpawning;

    void UpdateQuestAmount(GoalType gt) { OnUpdateQuestAmount.Raise(gt); }
    void EnableQuestPanel() { OnEnableQuestPanel.Raise(); }
    void DisableQuestPanel() { OnDisableQuestPanel.Raise(); }
    void EnableQuestBtn() { OnEnableQuestBtn.Raise(); }
    void DisableQuestBtn() { OnDisableQuestBtn.Raise(); }
    void QuestInIt() { OnQuestInIt.Raise(); }
    void SelectedPlayer(int id) { OnSelectedPlayer.Raise(id); }
    void StopSpawning() { OnStopSpawning.Raise(); }

protected:
    void OnWake() override;
};

}  // namespace game
