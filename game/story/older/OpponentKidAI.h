#pragma once
// OpponentKidAI: a kid in the pool who runs away from the player. When the player comes within `listenRange` it
// picks a point 15 units away along +x, -x, +z or -z (each valid one equally likely) that lies strictly inside the
// pool rectangle, runs there ("AnimState" 2) and stops once less than 3 units away ("AnimState" 0).
//
// A kid closer than 15 units to every side of the pool has no valid point: it stays put, the search tries each of
// the four directions once (it never loops), and the first such frame of an approach is logged.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace game {

/// A point of the pool's rectangle: `x` is a world x, `y` a world z.
struct Point {
    SOAK_RECORD(Point)
    float x = 0.0f;
    float y = 0.0f;
};

class OpponentKidAI final : public engine::Component {
    SOAK_COMPONENT(OpponentKidAI)
public:
    static constexpr float kFleeDistance = 15.0f;
    static constexpr float kArrivedDistance = 3.0f;
    static constexpr int kRunState = 2;
    static constexpr int kIdleState = 0;

    float listenRange = 0.0f;
    Point bottomLeft;
    Point topRight;
    /// The player it runs from; empty: the older controller's on-foot player.
    engine::Ref<engine::SceneObject> playerObj;
    /// The animator of the first child, found when it starts.
    engine::Ref<engine::Animator> m_animator;
    /// The agent on this object, found when it starts.
    engine::Ref<engine::NavMeshAgent> agent;
    bool foundNewPoint = false;
    bool isMovingAwayFromPlayer = false;

    /// Whether a world point lies strictly inside the pool rectangle (y of the rectangle = world z).
    bool InsidePool(engine::Vec3 point) const;
    /// A flee point inside the pool at the kid's own height; false when none of the four is inside.
    bool FindFleePoint(engine::Vec3& point) const;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::SceneObject* Player() const;
    void StartFleeing();
    void SetAnimState(int state);
    bool saidNoFleePoint_ = false;
};

}  // namespace game
