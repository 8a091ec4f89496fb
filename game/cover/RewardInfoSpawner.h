#pragma once
// RewardInfoSpawner: the scene's spawner of floating texts ("-1" over a hit character). Each text is a copy of the
// `reward` template (a RewardHolder) made under `canvas`; it places itself with `MainCam` and removes itself after
// its lifetime. The last spawner to start is the scene's `Instance`.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/foundation/IRewardInfoSpawner.h"

namespace engine {
class Camera;
class Canvas;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class RewardHolder;

class RewardInfoSpawner final : public engine::Component, public IRewardInfoSpawner {
    SOAK_COMPONENT(RewardInfoSpawner)
public:
    static inline engine::Ref<RewardInfoSpawner> Instance;

    /// The canvas that hosts the texts.
    engine::Ref<engine::Canvas> canvas;
    /// The camera the texts place themselves with.
    engine::Ref<engine::Camera> MainCam;
    /// Template of a floating text; its root carries a RewardHolder.
    engine::TemplateRef reward;

    /// Shows "-`rewardCount`" over the world position of `t`. Returns the text's holder, or null (logged) when
    /// there is no template, no holder on it, or no `t`.
    RewardHolder* InstantiateRewardHolder(int rewardCount, engine::Transform* t);
    /// Hides the holder `go` whose time is up (it destroys itself right after).
    void RemoveRewardHolder(engine::SceneObject* go) override;
    engine::Camera* RewardCamera() const override;

protected:
    void OnStart() override;
};

}  // namespace game
