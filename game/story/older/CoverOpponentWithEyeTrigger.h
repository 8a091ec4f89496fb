#pragma once
// CoverOpponentWithEyeTrigger: a lookout kid with a view cone (a trigger with a mesh). When its attack is started
// (by the scene's animation events) the kid is alerted and, half a second later, the cone is pitched down at the
// on-foot player, put back in place, shown, and the kid starts turning on the spot.
//
// While attacking, the player's body (a collider tagged "BodyCollider") entering the cone is caught: the fire
// warning appears and the cone reddens from its own colour to `gettingCaughtColor` over `fireWarningTime`. Leaving
// the cone hides the warning, restores the colour and lets the kid turn and catch again. `attackPlayer` starts the
// chase; `levelFailed` fails the level through the older ending.
//
// The component gets the cone's trigger contacts either on the cone's own object or on the kid's rigid body that
// the cone belongs to. The warning object is the second child of the grandparent of the kid's health bar image (the
// first object tagged "HealthValue" below the kid's root).

#include "engine/content/AssetRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class OpponentRotator;

class CoverOpponentWithEyeTrigger final : public engine::Component {
    SOAK_COMPONENT(CoverOpponentWithEyeTrigger)
public:
    static constexpr const char* kBodyTag = "BodyCollider";
    static constexpr float kConeDelay = 0.5f;

    /// The view cone; empty: this object.
    engine::Ref<engine::SceneObject> eyeTriggerMesh;
    /// The cone's material; empty: the cone renderer's own copy of its first material.
    engine::AssetRef<engine::Material> material;
    bool canAttackPlayer = false;
    /// Found among the parents when it starts.
    engine::Ref<OpponentRotator> opponentRotator;
    bool isTriggerAllowed = true;
    /// The player is in the cone.
    bool isTriggerPlayer = false;
    bool isStartAttackingPlayer = false;
    engine::Color defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    /// Its alpha becomes 0.5 when the component starts.
    engine::Color gettingCaughtColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// Found on the kid when it starts.
    engine::Ref<engine::SceneObject> fireWarningObject;
    /// How far the cone has reddened, 0..1.
    float lerpColorDelta = 0.0f;
    float fireWarningTime = 1.3f;
    engine::Ref<engine::Transform> originalParent;
    engine::Vec3 originalPosition{0.0f};
    engine::Vec3 originalLocalEularAngles{0.0f};
    bool isFirstFireHit = true;

    void startAttackingThePlayer();
    void attackPlayer();
    void stopTheAttack();
    void checkPlayerAttack() {}
    void levelFailed();
    /// Pitches the cone at the player, puts it back in place, shows it and starts the turning (0.5 s after the
    /// first attack start).
    void setTriggeredMeshPosition();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::SceneObject* Cone() const;
    engine::Material* ConeMaterial() const;
    void ShowWarning(bool shown);
    void SetConeColor(engine::Color color);
};

}  // namespace game
