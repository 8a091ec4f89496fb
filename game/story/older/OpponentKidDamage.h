#pragma once
// OpponentKidDamage: a kid opponent's damage, health bar and death.
//
// When it starts the kid gets 200 hit points (80 on the older controller's cover-shoot levels), written to its
// OpponentHealthManager, and finds its health bar: the first object tagged "HealthValue" below it is the fill image,
// and the percentage label (when that image object has more than one child) is the second child of the image's
// parent. ApplyDamage takes hit points off, never below 0, refreshes the bar ("75%") and keeps where the hit came
// from for the death; once at 0 further hits change nothing. Who deals the damage and when the kid dies is up to the
// caller (the weapon that hit it): RagDollDie drops it as a ragdoll, Die swaps it for a dead body pushed away from
// the hit.
//
// Every frame a kid with more than one body part switches between animation (kinematic parts) and ragdoll
// (dynamic parts, animator off) as `ragdollActive` says.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/LayerMask.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Image;
class Rigidbody;
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class CoverOpponentWithEyeTrigger;
class CoverOpponentWithWeapon;
class OpponentHealthManager;

class OpponentKidDamage final : public engine::Component {
    SOAK_COMPONENT(OpponentKidDamage)
public:
    static constexpr float kHitPoints = 200.0f;
    static constexpr float kCoverShootHitPoints = 80.0f;
    static constexpr float kRemoveAnimatorDelay = 3.0f;
    static constexpr int kDeadAnimState = 4;
    static constexpr float kCastRadius = 0.2f;
    static constexpr float kCastLength = 750.0f;
    static constexpr float kCastImpulse = 10.0f;
    static constexpr float kChestImpulse = 10.0f;
    static constexpr float kExplosionLowering = 2.5f;
    static constexpr float kForceDelay = 0.02f;

    float hitPoints = kHitPoints;
    float attackForce = 2.75f;
    /// The rigid bodies of the kid's parts; empty: found below the kid when it starts.
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    bool ragdollActive = false;
    bool ragdollState = false;
    /// The dead body that replaces the kid in Die.
    engine::TemplateRef deadReplacement;
    /// The dead body made by Die.
    engine::Ref<engine::SceneObject> dead;
    engine::AssetRef<engine::AudioClip> dieSound;
    /// Die destroys the parent instead of this object.
    bool notParent = false;
    /// The dead body is removed `bodyStayTime` seconds after Die.
    bool removeBody = false;
    float bodyStayTime = 15.0f;
    engine::Vec3 attackerPos2{0.0f};
    engine::Vec3 attackDir2{0.0f};
    engine::Ref<engine::Transform> myTransform;
    bool explosionCheck = false;
    /// What Die's sphere cast can push: layer 13.
    engine::LayerMask raymask = engine::LayerMask::Of({13});
    /// The bar's fill, 0..1.
    float healthValue = 1.0f;
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Image> healthImage;
    float totalHealthValue = kHitPoints;
    bool hitReactionAllowed = true;
    float hitReactionDelay = 0.5f;
    engine::Ref<OpponentHealthManager> opponentHealthManager;
    engine::Ref<CoverOpponentWithWeapon> coverOpponentWithWeapon;
    engine::Ref<CoverOpponentWithEyeTrigger> coverOpponentWithEyeTrigger;
    int counter = 0;

    void ApplyDamage(float damage, engine::Vec3 attackDir, engine::Vec3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion, engine::Rigidbody* hitBody, float bodyForce);
    void Die();
    void RagDollDie(engine::Rigidbody* hitBody, float bodyForce);
    void hideHealthBar();
    void RemoveAnimator();
    void resetHitReaction() { hitReactionAllowed = true; }
    /// The hit points left (those of the health manager when the kid has one).
    float CurrentHitPoints() const;
    /// Pushes `body` along the last attack (or every part away from an explosion) after 0.02 s.
    engine::Routine ApplyForce(engine::Ref<engine::Rigidbody> body, float force);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void FindHealthBar();
    void RefreshHealthBar();
    void SwitchRagdoll();
    void PushDeadBody(engine::SceneObject& body) const;
    bool saidNoHealthBar_ = false;
};

}  // namespace game
