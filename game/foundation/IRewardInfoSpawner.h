#pragma once
// IRewardInfoSpawner: what a floating reward text (RewardHolder) needs of the spawner that made it. The cover
// mode's spawner of floating texts implements it; the holder keeps the spawner as a handle to the component.

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class IRewardInfoSpawner {
public:
    virtual ~IRewardInfoSpawner() = default;
    /// The camera its texts place themselves with; null when the scene sets none.
    virtual engine::Camera* RewardCamera() const = 0;
    /// Forgets the holder `go`, whose time is up (it destroys itself right after).
    virtual void RemoveRewardHolder(engine::SceneObject* go) = 0;
};

}  // namespace game
