/*
 * Creates a floating text per request and hands it what it needs before it becomes visible. A
 * request passes the checks for a position and a template, then the copy is made, configured while
 * inactive and switched on. The holder later reaches this object through the interface, for the
 * camera and for its own removal.
 */
#include "game/cover/RewardInfoSpawner.h"

#include <string>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/RewardHolder.h"

namespace game {

void RewardInfoSpawner::OnStart() {
    // Assigned without a check, so a spawner that starts later replaces the earlier one.
    Instance = SelfRef<RewardInfoSpawner>();
}

engine::Camera* RewardInfoSpawner::RewardCamera() const {
    return MainCam.Get();
}

RewardHolder* RewardInfoSpawner::InstantiateRewardHolder(int rewardCount, engine::Transform* t) {
    if (!t) {
        engine::Log::Warning("RewardInfoSpawner on {}: no position for the text \"-{}\"; nothing shown",
                             Object().Path(), rewardCount);
        return nullptr;
    }
    if (!reward) {
        engine::Log::Error("RewardInfoSpawner on {}: no reward template; nothing shown", Object().Path());
        return nullptr;
    }
    // Without a canvas the copy is made with no parent; the text is still created.
    engine::SceneObject* parent = canvas ? &canvas->Object() : nullptr;
    engine::SceneObject* copy = engine::Instantiate(reward, parent);
    if (!copy) return nullptr;  // the instantiation logged why
    auto* holder = copy->GetComponent<RewardHolder>();
    if (!holder) {
        engine::Log::Error("RewardInfoSpawner on {}: template \"{}\" has no RewardHolder; nothing shown",
                           Object().Path(), reward.name);
        // The copy already exists here, so it is destroyed rather than left in the scene without a
        // holder.
        engine::Destroy(*copy);
        return nullptr;
    }
    // Configured while inactive so the holder's enable sees its placement, manager and text.
    copy->SetActive(false);
    holder->SetPlacementPosition(t->Position());
    holder->SetManager(this);
    // The minus sign is added here: a count of 1 shows as "-1", so callers pass the positive
    // amount.
    holder->SetText("-" + std::to_string(rewardCount));
    copy->SetActive(true);
    return holder;
}

void RewardInfoSpawner::RemoveRewardHolder(engine::SceneObject* go) {
    if (go) go->SetActive(false);
}

REFLECT_COMPONENT(RewardInfoSpawner, FIELDS(canvas, MainCam, reward), OPERATIONS(RemoveRewardHolder));

}  // namespace game
