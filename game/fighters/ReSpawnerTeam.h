#pragma once
// ReSpawnerTeam: hides a team-battle fighter's object and shows it again half a second (scaled) later with a full
// health bar. ReSpawn deactivates the object and schedules Check ("Check", a delayed call that still fires while the
// object is inactive); Check resets the bar and activates the object.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class AgentHealth;

class ReSpawnerTeam final : public engine::Component {
    SOAK_COMPONENT(ReSpawnerTeam)
public:
    engine::Ref<AgentHealth> agentHealth;

    /// Seconds between hiding and showing again.
    static constexpr float kRespawnDelay = 0.5f;

    void ReSpawn();
    void Check();
};

}  // namespace game
