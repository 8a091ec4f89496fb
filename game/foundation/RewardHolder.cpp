/*
 * Runs the life of one floating text, from enabling to its timed destruction. OnEnable picks the
 * label and starts the timer; DestroyMe ends it, whether called by the timer or directly. The
 * camera is looked up on each enable, and again on placement if none is held, so placement also
 * works before activation.
 */
#include "game/foundation/RewardHolder.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/IRewardInfoSpawner.h"

namespace game {

void RewardHolder::TakeCamera() {
    engine::Camera* camera = SpawnerCamera ? SpawnerCamera() : nullptr;
    if (!camera && StoryCamera) camera = StoryCamera();
    mainCam = camera;
}

void RewardHolder::OnEnable() {
    TakeCamera();
    for (const auto& label : rewardText)
        if (label) label->Object().SetActive(false);
    currentRewardText = nullptr;
    if (!rewardText.empty()) {
        currentRewardText = rewardText[engine::Random::Range(0, static_cast<int>(rewardText.size()))];
        if (currentRewardText) currentRewardText->Object().SetActive(true);
    }
    Invoke(&RewardHolder::DestroyMe, destroyAfter);
}

void RewardHolder::OnDisable() {
    // Without this the old timer would survive a disable; re-enabling starts a full `destroyAfter`
    // countdown.
    CancelInvoke(&RewardHolder::DestroyMe);
}

void RewardHolder::SetText(const std::string& txt) {
    // Writes the hidden variants too, so the text is right whichever one OnEnable picks.
    for (const auto& label : rewardText)
        if (label) label->text = txt;
}

void RewardHolder::SetPlacementPosition(engine::Vec3 pp) {
    placementPosition = pp;
    if (!mainCam) TakeCamera();
    if (!mainCam) {
        if (!warnedNoCamera_)
            engine::Log::Warning("RewardHolder on {}: no camera to place the text; it stays where it is",
                                 Object().Path());
        warnedNoCamera_ = true;
        return;
    }
    GetTransform().SetPosition(mainCam->WorldToScreenPoint(placementPosition));
}

void RewardHolder::SetManager(IRewardInfoSpawner* spawner) {
    // Casts across from the interface to the component so a Ref can hold it; a null spawner gives
    // null, and DestroyMe then notifies nobody.
    rewardInfoSpawner = dynamic_cast<engine::Component*>(spawner);
}

void RewardHolder::DestroyMe() {
    // The spawner is told first, while the object it must forget still exists.
    if (auto* spawner = dynamic_cast<IRewardInfoSpawner*>(rewardInfoSpawner.Get()))
        spawner->RemoveRewardHolder(&Object());
    engine::Destroy(Object());
}

REFLECT_COMPONENT(RewardHolder, FIELDS(storyMode, rewardText, destroyAfter, mainCam), RULES(AtLeast(destroyAfter, 0)),
                  OPERATIONS(SetText, DestroyMe));

}  // namespace game
