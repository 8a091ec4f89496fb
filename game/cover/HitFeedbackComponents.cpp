/*
 * Registers the hit feedback components and gives RewardHolder a function for finding the
 * spawner's camera.
 */
#include "game/cover/HitFeedbackComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/HitEffect.h"
#include "game/cover/HitText.h"
#include "game/cover/PopupTextTween.h"
#include "game/cover/RewardInfoSpawner.h"
#include "game/foundation/RewardHolder.h"

namespace game {

void RegisterHitFeedbackComponents(engine::ComponentRegistry& registry) {
    registry.Add<HitEffect>();
    registry.Add<RewardInfoSpawner>();
    registry.Add<HitText>();
    registry.Add<PopupTextTween>();
    // Looks the spawner up on each call, so one that appears later is found; without one the
    // camera is null.
    RewardHolder::SpawnerCamera = []() -> engine::Camera* {
        return RewardInfoSpawner::Instance ? RewardInfoSpawner::Instance->RewardCamera() : nullptr;
    };
}

}  // namespace game
