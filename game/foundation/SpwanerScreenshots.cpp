/*
 * Creates bullets at a set of points, each on its own randomised timer. OnStart checks the points
 * and starts one Fountain routine per usable one; the routines share only the prefab and the point
 * list.
 */
#include "game/foundation/SpwanerScreenshots.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

void SpwanerScreenshots::OnStart() {
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        // A positive rate is required because Fountain divides by it.
        if (!spawnPoints[i].spawnTransform || spawnPoints[i].spawnRate <= 0.0f) {
            engine::Log::Warning("SpwanerScreenshots on {}: spawn point {} needs a transform and a positive rate",
                                 Object().Path(), i);
            continue;
        }
        StartRoutine(Fountain(i));
    }
}

engine::Routine SpwanerScreenshots::Fountain(size_t index) {
    co_await engine::Wait(engine::Random::Range(0.0f, spawnPoints[index].startDelayRandom));
    while (index < spawnPoints.size()) {
        // Looked up again each round, so no reference into the vector is held across a wait.
        const SpawnPoint& point = spawnPoints[index];
        if (const engine::Transform* at = point.spawnTransform.Get())
            engine::Instantiate(bulletPrefab, at->Position(), at->Rotation());
        // With the defaults this is 1 / 1 plus or minus 0.4, so 0.6 to 1.4 seconds. At a rate of
        // 10 it can reach -0.3, which kMinInterval raises to 0.02.
        const float interval = 1.0f / point.spawnRate + engine::Random::Range(-point.rateRandom, point.rateRandom);
        co_await engine::Wait(std::max(kMinInterval, interval));
    }
}

REFLECT_RECORD(SpwanerScreenshots::SpawnPoint, FIELDS(spawnTransform, spawnRate, startDelayRandom, rateRandom),
               RULES(AtLeast(startDelayRandom, 0), AtLeast(rateRandom, 0)));
REFLECT_COMPONENT(SpwanerScreenshots, FIELDS(bulletPrefab, spawnPoints));

}  // namespace game
