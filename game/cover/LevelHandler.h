#pragma once
// LevelHandler: sits on each level object. Enabling the level object opens the level: the objects of
// `enableObjectsOnStart` are activated (the first is the level's first cover), and at the end of that frame the
// current player is placed at `playerInitialPosition`. Disabling it deactivates every direct child of the level
// object, so a later start begins again from the first cover.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class LevelHandler final : public engine::Component {
    SOAK_COMPONENT(LevelHandler)
public:
    /// Objects activated when the level opens, in order; the first is the level's first cover.
    std::vector<engine::Ref<engine::SceneObject>> enableObjectsOnStart;
    /// Where the player stands (position and rotation) when the level starts.
    engine::Ref<engine::Transform> playerInitialPosition;
    /// Carried for level designers; not read.
    float navMeshCheckRadius = 2.0f;

    /// Activates every set entry of `enableObjectsOnStart`, in order.
    void EnableObjects();
    /// Moves the current player to `playerInitialPosition` (logged and skipped when either is missing).
    void SetInitialPosition();
    /// Deactivates every direct child of the level object.
    void ResetCovers();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Open();
};

}  // namespace game
