#pragma once
// The attack tests' arena: fighters that see "Player"-tagged targets on the target layer, looking every frame (so
// their distances are fresh each frame), with the attack behaviour in their attack slot and a plain behaviour in
// their alert slot.

#include <functional>
#include <vector>

#include "game/fighters/AttackStateBehaviour.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game::test {

struct Attacker {
    TovekAI* ai = nullptr;
    TovekAISpace::AttackStateBehaviour* attack = nullptr;
    TovekAIBehaviour* alert = nullptr;
};

class AttackFixture : public FighterFixture {
protected:
    /// A fighter at `position` facing `yaw`, in alert until it sees a target. `setup` runs on the attack behaviour
    /// before its start, `configure` on the fighter before it wakes.
    Attacker SpawnAttacker(engine::Vec3 position, std::function<void(TovekAISpace::AttackStateBehaviour&)> setup = {},
                           std::function<void(TovekAI&)> configure = {}, float yaw = 0.0f,
                           std::string name = "Fighter");
    /// Steps `frames` frames, recording the fighter's state after each.
    std::vector<TovekAI::State> StepRecording(const TovekAI& ai, int frames);
    static float Flat(engine::Vec3 a, engine::Vec3 b);
};

/// Whether `states` holds `sequence` in that order (other states may come between).
bool PassesThrough(const std::vector<TovekAI::State>& states, const std::vector<TovekAI::State>& sequence);

}  // namespace game::test
