#pragma once
// The arena of the behaviour suites: FighterFixture plus plain marker objects (waypoints, targets to follow) and a
// fighter spawned with its behaviours in place before it wakes, as a loaded scene would have them.

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAI.h"
#include "tests/game/fighters/FighterFixture.h"

namespace game::test {

class BehaviourFixture : public FighterFixture {
protected:
    /// An empty object at `position` (a waypoint, a spot).
    engine::Transform& AddMarker(std::string name, engine::Vec3 position) {
        auto marker = engine().NewDetachedObject(std::move(name));
        marker->GetTransform().SetPosition(position);
        return engine().Adopt(std::move(marker), Arena(), nullptr).GetTransform();
    }

    /// A fighter at `position` whose `configure` adds its behaviours and sets its fields before it wakes.
    TovekAI& Spawn(engine::Vec3 position, std::function<void(TovekAI&)> configure, float yaw = 0.0f) {
        FighterOptions options;
        options.position = position;
        options.yaw = yaw;
        options.configure = std::move(configure);
        return SpawnFighter(options);
    }

    /// Steps until `done` holds or `seconds` of game time have passed; true when it held.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds / kFrame) + 1;
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
        return engine::math::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }
};

}  // namespace game::test
