#pragma once
// EnemyVisionSystem: the sight of a cover enemy. Unarmed seekers test a cone in front of their eye every 0.2 s
// (scaled) and keep a suspicion timer: it grows by the frame time while the player is seen, shrinks (not below 0)
// while not, and at `getCaughtTime` (3 s net) the player is caught. The player is only ever seen while leaning out
// to shoot (its animation state is Shoot), never in cover, running or idle. Every enemy, armed or not, also asks
// its sight where the player is (FindPlayerWithinRadius).
//
// Looks: the drawn cone (VisionCone) and the separate eye mesh turn green while unseen, yellow when first seen (the
// cone halves its angle) and red after 1 s; the eye mesh widens toward `eyeMeshMax` while unseen and narrows toward
// `eyeMeshMin` after 1 s of being seen. Both are optional.
//
// Searching: StartSearchingForTarget starts the periodic test. StopSearchingForTarget clears what the sight sees
// now (the player counts as unseen from this frame) but leaves the periodic test running, so a living seeker that
// was told the player went back into cover still sees the player at the next exposure. A sight that has caught
// the player, or whose enemy died, is closed for good: its test ends and it catches nobody any more.

#include "engine/content/LayerMask.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class MeshRenderer;
class Renderer;
class SceneObject;
class Transform;
class VisionCone;
}  // namespace engine

namespace game {

class PlayerAnimationController;

class EnemyVisionSystem final : public engine::Component {
    SOAK_COMPONENT(EnemyVisionSystem)
public:
    /// The last test saw the player.
    bool playerIsVisible = false;
    /// Suspicion timer, scaled seconds. [>= 0]
    float _timeOfPlayerVisibility = 0.0f;
    /// Timer value at which the player is caught, seconds. [> 0]
    float getCaughtTime = 3.0f;
    /// Origin and facing of the sight test.
    engine::Ref<engine::Transform> eye;
    /// The eye mesh object (optional).
    engine::Ref<engine::Transform> eyeMesh;
    /// Narrowest x scale of the eye mesh.
    float eyeMeshMin = 125.0f;
    /// Widest x scale of the eye mesh.
    float eyeMeshMax = 250.0f;
    /// Sight distance, world units. [> 0]
    float viewRadius = 20.0f;
    /// Full opening angle of the cone, degrees. [0, 360]
    float viewAngle = 40.0f;
    /// The player's transform while seen.
    engine::Ref<engine::Transform> visibleTarget;
    /// Layers of the player.
    engine::LayerMask targetMask;
    /// Layers that block the sight.
    engine::LayerMask obstacleMask;
    /// The player first seen (the one who gets caught).
    engine::Ref<engine::SceneObject> _playerObject;
    /// Cached for the last tested collider.
    engine::Ref<PlayerAnimationController> _cachedPlayerAnimationController;
    /// The drawn cone (optional).
    engine::Ref<engine::VisionCone> visionSystem;
    /// The eye mesh's renderer, found when the component starts.
    engine::Ref<engine::Renderer> _eyeMeshRenderer;

    /// Armed enemies do not run the per-frame sight logic. Set by the enemy when it starts.
    bool IsShooter() const { return isShooter_; }
    void SetIsShooter(bool shooter) { isShooter_ = shooter; }

    /// Starts the periodic test: FindVisibleTargets every 0.2 scaled seconds, the first 0.2 s from now. Restarts a
    /// running one; does nothing once the sight is closed.
    void StartSearchingForTarget();
    /// The player counts as unseen from now on (until the periodic test sees it again); see the top of the file.
    void StopSearchingForTarget();
    /// Ends the periodic test for good and forgets the target: the sight catches nobody any more.
    void CloseSight();
    bool IsClosed() const { return closed_; }
    /// Whether the periodic test runs.
    bool IsSearching() const;
    /// The sight test: sets `visibleTarget` and `playerIsVisible`.
    void FindVisibleTargets();
    /// The transform of the first non-trigger collider on `mask` within `viewRadius` of this object, or null.
    engine::Transform* FindPlayerWithinRadius(engine::LayerMask mask);
    /// The cone's drawing on (when the cone exists); the eye mesh object active (when it has a renderer).
    void EnableEyeMesh();
    /// The cone's drawing off; the eye mesh object inactive.
    void DisableEyeMesh();
    /// The caught player loses its whole current health.
    void PlayerGetCaught();
    /// The horizontal unit vector (sin a, 0, cos a); the eye's yaw is added to `angleInDegrees` unless `isGlobal`.
    engine::Vec3 DirectionFromAngle(float angleInDegrees, bool isGlobal) const;
    /// Does nothing (kept for content that binds it).
    void ManageReviveOption() {}

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void PeriodicTest();
    /// The eye mesh's colour, when it has a renderer with a material.
    void SetEyeMeshColor(engine::Color color);
    engine::Transform& EyeOrThis() const;

    bool isShooter_ = false;
    bool closed_ = false;
    engine::Ref<engine::Transform> cachedControllerTransform_;
};

}  // namespace game
