/*
 * Spawns a fighter ready to attack and offers helpers to judge what it did. The fighter is
 * configured while it is spawned, then gets its two behaviours, and `setup` runs last, all before
 * the test's first step. Recorded states then go to PassesThrough() to check their order.
 */
#include "tests/game/fighters/attack/AttackFixture.h"

#include <cmath>

namespace game::test {

Attacker AttackFixture::SpawnAttacker(engine::Vec3 position,
                                      std::function<void(TovekAISpace::AttackStateBehaviour&)> setup,
                                      std::function<void(TovekAI&)> configure, float yaw, std::string name) {
    FighterOptions options;
    options.name = std::move(name);
    options.position = position;
    options.yaw = yaw;
    options.configure = [configure](TovekAI& ai) {
        ai.useNormalStateOnAwake = false;
        ai.vision.hostileAndAlertLayers = engine::LayerMask::Of({kTargetLayer});
        ai.vision.hostileTags = {"Player"};
        ai.vision.layersToDetect = engine::LayerMask::Of({kObstacleLayer});
        ai.vision.pulseRate = 0;
        // Runs after the defaults above so that a test can override them, such as clearing
        // hostileTags to make a fighter see no enemy.
        if (configure) configure(ai);
    };
    Attacker rig;
    rig.ai = &SpawnFighter(options);
    rig.alert = &AddBehaviour<TovekAIBehaviour>(*rig.ai, &TovekAI::alertStateBehaviour);
    rig.attack = &AddBehaviour<TovekAISpace::AttackStateBehaviour>(*rig.ai, &TovekAI::attackStateBehaviour);
    rig.attack->idleAnim = "Idle";
    rig.attack->moveAnim = "Run";
    if (setup) setup(*rig.attack);
    return rig;
}

std::vector<TovekAI::State> AttackFixture::StepRecording(const TovekAI& ai, int frames) {
    std::vector<TovekAI::State> states;
    for (int i = 0; i < frames; ++i) {
        Step();
        // Stores changes only: alert, alert, attack gives two entries. The state before the first
        // step is not recorded.
        if (states.empty() || states.back() != ai.state) states.push_back(ai.state);
    }
    return states;
}

float AttackFixture::Flat(engine::Vec3 a, engine::Vec3 b) {
    // Leaves out height, so an enemy on a crate measures as if it stood on the ground.
    return std::hypot(a.x - b.x, a.z - b.z);
}

bool PassesThrough(const std::vector<TovekAI::State>& states, const std::vector<TovekAI::State>& sequence) {
    size_t next = 0;
    for (TovekAI::State s : states)
        if (next < sequence.size() && s == sequence[next]) ++next;
    // An empty sequence is always found.
    return next == sequence.size();
}

}  // namespace game::test
