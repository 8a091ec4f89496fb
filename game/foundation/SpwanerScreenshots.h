#pragma once
// SpwanerScreenshots: bullet fountains for staged shots. When it starts, each spawn point gets a routine (scaled
// time) that waits a random time in [0, startDelayRandom] and then, for as long as the component's object is
// active, creates `bulletPrefab` at the point (position and rotation) and waits
// max(0.02, 1 / spawnRate + a random value in [-rateRandom, rateRandom]) seconds. A point with no transform or a
// rate that is not positive is skipped with a warning.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace game {

class SpwanerScreenshots final : public engine::Component {
    SOAK_COMPONENT(SpwanerScreenshots)
public:
    /// Shortest wait between two bullets of one point, seconds.
    static constexpr float kMinInterval = 0.02f;

    struct SpawnPoint {
        SOAK_RECORD(SpawnPoint)
        engine::Ref<engine::Transform> spawnTransform;
        /// Bullets per second. [> 0]
        float spawnRate = 1.0f;
        /// Longest random wait before the first bullet, seconds. [>= 0]
        float startDelayRandom = 0.5f;
        /// Largest random change of each interval, seconds. [>= 0]
        float rateRandom = 0.4f;
    };

    engine::TemplateRef bulletPrefab;
    std::vector<SpawnPoint> spawnPoints;

protected:
    void OnStart() override;

private:
    engine::Routine Fountain(size_t index);
};

}  // namespace game
