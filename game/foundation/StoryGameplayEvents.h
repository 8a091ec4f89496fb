#pragma once
// StoryGameplayEvents: the hub of one AI-fighter scene (story arenas, team battle, enemy-wave challenge). The
// fighters' damage component raises its events; the scene's controller listens while it is enabled.
//
// Events work as in GameplayEvents.h. The hub is per scene: the first hub woken while `Instance` is empty (or names
// a destroyed hub) becomes `Instance`; it is not kept across scene loads and never destroys a second copy, so each
// scene's first hub is that scene's hub and the next scene's hub takes its place. Listeners that remove themselves
// while the scene is being torn down find `Instance` empty or still alive; either way the remove is harmless.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class StoryGameplayEvents final : public engine::Component {
    SOAK_COMPONENT(StoryGameplayEvents)
public:
    static inline engine::Ref<StoryGameplayEvents> Instance;

    /// Where a death effect is to appear (valid only during the call; may be null).
    engine::Event<engine::Transform*> OnPlayDeathVFX;
    engine::Event<> OnOpponentDied;
    /// The fighter's identifier id.
    engine::Event<int> OnRegenerateEnemy;
    /// The fighter's identifier id.
    engine::Event<int> OnRegenerateTeam;
    engine::Event<> OnAddPlayerTeamCount;
    engine::Event<> OnAddEnemyTeamCount;
    engine::Event<> OnUpdateWaveEnemy;

    void PlayDeathVFX(engine::Transform* position) { OnPlayDeathVFX.Raise(position); }
    void OpponentDied() { OnOpponentDied.Raise(); }
    void RegenerateEnemy(int id) { OnRegenerateEnemy.Raise(id); }
    void RegenerateTeam(int id) { OnRegenerateTeam.Raise(id); }
    void AddPlayerTeamCount() { OnAddPlayerTeamCount.Raise(); }
    void AddEnemyTeamCount() { OnAddEnemyTeamCount.Raise(); }
    void UpdateWaveEnemy() { OnUpdateWaveEnemy.Raise(); }

protected:
    void OnWake() override;
};

}  // namespace game
