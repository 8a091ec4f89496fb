/*
 * Keeps a kid's hit points and health bar, switches its parts between animation and ragdoll, and
 * carries out its death. OnStart has to run first: it sets the starting points, links the health
 * manager and collects the parts and the bar that the other methods work on. ApplyDamage lowers
 * the points and stores the attack's direction, origin and explosion flag. PushDeadBody and
 * ApplyForce read those stored values later, so a hit must be applied before the death or push
 * that belongs to it.
 */
#include "game/story/older/OpponentKidDamage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/older/CoverOpponentWithEyeTrigger.h"
#include "game/story/older/CoverOpponentWithWeapon.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/OlderKidParts.h"
#include "game/story/older/OpponentHealthManager.h"
#include "game/story/older/OpponentKidAI.h"

namespace game {

namespace {

/// Copies the pose of every bone below `from` onto the bone of the same name below `to`, recursively.
void CopyPose(const engine::Transform& from, engine::Transform& to) {
    // Local values are copied, so the new body keeps its own place in the world and only its
    // joints take the old pose.
    for (int i = 0; i < from.ChildCount(); ++i) {
        const engine::Transform& bone = *from.GetChild(i);
        engine::Transform* match = to.Find(bone.Object().Name());
        // A bone without a namesake is skipped together with everything below it, because the
        // recursion needs a matching parent to go on from.
        if (!match) continue;
        match->SetLocalPosition(bone.LocalPosition());
        match->SetLocalRotation(bone.LocalRotation());
        CopyPose(bone, *match);
    }
}

// Unit direction from `from` towards `point`: from (0,0,0) to (0,0,5) it gives (0,0,1). The length
// is dropped, so distance does not change the strength of a push.
engine::Vec3 Away(engine::Vec3 point, engine::Vec3 from) {
    return engine::math::Normalized(point - from);
}

}  // namespace

void OpponentKidDamage::OnStart() {
    myTransform = engine::Ref<engine::Transform>(&GetTransform());
    const GameManager* manager = GameManager::Instance.Get();
    // With no GameManager the kid gets the ordinary 200 points.
    hitPoints = manager && manager->coverShoot ? kCoverShootHitPoints : kHitPoints;
    engine::Transform& root = GetTransform().Root();
    if (!opponentHealthManager) {
        // The kid's own ancestors are asked first, then the whole tree under the root. A manager
        // assigned beforehand is kept.
        OpponentHealthManager* health = GetComponentInParent<OpponentHealthManager>();
        if (!health) health = root.Object().GetComponentInChildren<OpponentHealthManager>(true);
        opponentHealthManager = engine::Ref<OpponentHealthManager>(health);
    }
    // Both copies of the points must start equal, because CurrentHitPoints prefers the manager's
    // copy to this component's.
    if (OpponentHealthManager* health = opponentHealthManager.Get()) {
        health->totalHitPoints = hitPoints;
        health->currentHitPoints = hitPoints;
    }
    // This is the full value of the bar. It has to be set before RefreshHealthBar, which divides
    // by it.
    totalHealthValue = hitPoints;
    if (bodies.empty()) {
        for (engine::Rigidbody* body : Object().GetComponentsInChildren<engine::Rigidbody>(true)) {
            // The body on the kid's own object is left out, so a list built here never lets
            // SwitchRagdoll or ApplyForce touch it.
            if (&body->Object() != &Object()) bodies.emplace_back(body);
        }
    }
    // The bar is looked up before the refresh; the other way round the refresh would find no
    // image, log that, and leave the bar unset until the next hit.
    FindHealthBar();
    RefreshHealthBar();
    coverOpponentWithWeapon = engine::Ref<CoverOpponentWithWeapon>(GetComponentInParent<CoverOpponentWithWeapon>());
    coverOpponentWithEyeTrigger = engine::Ref<CoverOpponentWithEyeTrigger>(
        root.Object().GetComponentInChildren<CoverOpponentWithEyeTrigger>(true));
}

void OpponentKidDamage::FindHealthBar() {
    // An image assigned beforehand ends the search, and healthText then stays as it was assigned
    // too.
    if (healthImage) return;
    const engine::Transform* bar = olderkid::FindTagged(GetTransform(), "HealthValue");
    if (!bar) return;
    healthImage = engine::Ref<engine::Image>(bar->Object().GetComponent<engine::Image>());
    // The check on the parent's child count protects GetChild(1). Without a label the fill still
    // works and the percentage is just not written.
    if (bar->ChildCount() > 1 && bar->Parent() && bar->Parent()->ChildCount() > 1) {
        healthText = engine::Ref<engine::Text>(bar->Parent()->GetChild(1)->Object().GetComponent<engine::Text>());
    }
}

float OpponentKidDamage::CurrentHitPoints() const {
    const OpponentHealthManager* health = opponentHealthManager.Get();
    // With a manager, a change made directly to its points counts here at once; hitPoints is only
    // the fallback.
    return health ? health->currentHitPoints : hitPoints;
}

void OpponentKidDamage::ApplyDamage(float damage, engine::Vec3 attackDir, engine::Vec3 attackerPos,
                                    engine::Transform* /*attacker*/, bool /*isPlayer*/, bool isExplosion,
                                    engine::Rigidbody* /*hitBody*/, float /*bodyForce*/) {
    const float current = CurrentHitPoints();
    // Returning before the attack fields are written keeps the direction, origin and explosion
    // flag of the hit that brought the kid to 0, which its death then uses.
    if (current <= 0.0f) return;
    // A hit of 50 on a kid with 30 points left gives max(0, -20) = 0.
    const float left = std::max(0.0f, current - damage);
    hitPoints = left;
    // The manager is updated before the refresh, since the bar is computed from CurrentHitPoints.
    if (OpponentHealthManager* health = opponentHealthManager.Get()) health->currentHitPoints = left;
    RefreshHealthBar();
    attackDir2 = attackDir;
    attackerPos2 = attackerPos;
    explosionCheck = isExplosion;
}

void OpponentKidDamage::RefreshHealthBar() {
    const float total = totalHealthValue;
    // With 150 of 200 points left this is 1 - 50 / 200 = 0.75. A total of 0 or less gives an empty
    // bar instead of a division by zero.
    healthValue = total > 0.0f ? 1.0f - (total - CurrentHitPoints()) / total : 0.0f;
    engine::Image* image = healthImage.Get();
    if (!image) {
        // Logged once per kid, as this method runs again on every hit that counts. healthValue has
        // been updated by then even without an image.
        if (!saidNoHealthBar_) engine::Log::Info("health text not found");
        saidNoHealthBar_ = true;
        return;
    }
    image->SetFillAmount(healthValue);
    if (engine::Text* text = healthText.Get()) {
        // The cast cuts off the fraction: 125 of 200 points gives 62.5, shown as "62%".
        text->text = std::to_string(static_cast<int>(healthValue * 100.0f)) + "%";
    }
}

void OpponentKidDamage::OnUpdate() {
    if (bodies.size() > 1) SwitchRagdoll();
}

// ragdollState remembers the mode already applied, so parts and animator are changed only on a
// frame where ragdollActive differs from it.
void OpponentKidDamage::SwitchRagdoll() {
    engine::Animator* animator = olderkid::KidAnimator(GetTransform());
    if (ragdollActive && !ragdollState) {
        // The animator goes off before the parts become dynamic, so that it does not keep posing
        // bones that physics now moves.
        if (animator) animator->SetEnabled(false);
        for (const auto& body : bodies) {
            if (body) body->isKinematic = false;
        }
        ragdollState = true;
    } else if (!ragdollActive && ragdollState) {
        // Going back runs in the reverse order: the parts stop being simulated before the animator
        // takes over the pose.
        for (const auto& body : bodies) {
            if (body) body->isKinematic = true;
        }
        if (animator) animator->SetEnabled(true);
        ragdollState = false;
    }
}

void OpponentKidDamage::RagDollDie(engine::Rigidbody* /*hitBody*/, float /*bodyForce*/) {
    if (SoundAndMusicController* sound = SoundAndMusicController::Instance.Get()) sound->playkidDieSound();
    // The delay gives the dead state set below three seconds to play before the animator is
    // switched off.
    Invoke(&OpponentKidDamage::RemoveAnimator, kRemoveAnimatorDelay);
    if (engine::Animator* animator = olderkid::KidAnimator(GetTransform())) {
        animator->SetInteger("AnimState", kDeadAnimState);
    }
    // The agent and the flee behaviour are looked up on the root object, not on this one. Both are
    // switched off so that neither keeps moving the dead kid.
    engine::SceneObject& root = GetTransform().Root().Object();
    if (auto* agent = root.GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* flee = root.GetComponent<OpponentKidAI>()) flee->SetEnabled(false);
}

void OpponentKidDamage::RemoveAnimator() {
    if (engine::Animator* animator = olderkid::KidAnimator(GetTransform())) animator->SetEnabled(false);
    engine::SceneObject& root = GetTransform().Root().Object();
    // The root gets a rigid body only if it has none, so running this twice does not add a second
    // one.
    if (!root.GetComponent<engine::Rigidbody>()) root.AddComponent<engine::Rigidbody>();
}

void OpponentKidDamage::Die() {
    // Both failure paths return before the kid is hidden, so it never disappears without a body in
    // its place.
    if (!deadReplacement.IsSet()) {
        engine::Log::Warning("OpponentKidDamage on {}: no deadReplacement; the kid stays", Object().Path());
        return;
    }
    const engine::Transform& self = GetTransform();
    engine::SceneObject* body = engine::Instantiate(deadReplacement, self.Position(), self.Rotation());
    if (!body) {
        engine::Log::Warning("OpponentKidDamage on {}: dead replacement {} not made", Object().Path(),
                             deadReplacement.name);
        return;
    }
    dead = engine::Ref<engine::SceneObject>(body);
    // The pose is copied before the push, so the force meets a body that already stands as the kid
    // did.
    CopyPose(self, body->GetTransform());
    PushDeadBody(*body);
    // Destruction is scheduled here with its delay; without removeBody this component leaves the
    // body in the scene.
    if (removeBody) engine::Destroy(body, bodyStayTime);
    // Hidden at once, so that the kid's own colliders do not hold back the body that takes its place this frame.
    engine::SceneObject* gone = notParent && Object().Parent() ? Object().Parent() : &Object();
    // If notParent is set but there is no parent, it is the kid's own object that goes.
    gone->SetActive(false);
    engine::Destroy(gone);
}

// Tries one push on whatever the attack line strikes; failing that, an explosion throws all parts,
// and any other hit pushes the chest.
void OpponentKidDamage::PushDeadBody(engine::SceneObject& body) const {
    engine::RaycastHit hit;
    // The attack is traced again from the stored origin, as a sphere of radius 0.2 over 750 units,
    // to find the part it would strike on the new body.
    if (engine::Physics::SphereCast(attackerPos2, kCastRadius, attackDir2, hit, kCastLength, raymask)) {
        engine::Rigidbody* struck = hit.GetRigidbody();
        if (struck && attackDir2.x != 0.0f) {
            struck->AddForce(attackDir2 * kCastImpulse, engine::ForceMode::Impulse);
            return;
        }
    }
    const auto parts = body.GetComponentsInChildren<engine::Rigidbody>(true);
    if (explosionCheck) {
        // Lowering the centre by 2.5 adds lift. With the attacker at height 3 the blast sits at
        // 0.5, so a part at height 1 is thrown upwards as well as outwards.
        const engine::Vec3 blast = attackerPos2 - engine::Vec3{0.0f, kExplosionLowering, 0.0f};
        for (engine::Rigidbody* part : parts) {
            // Each part draws its own strength, so the parts do not all fly off alike.
            part->AddForce(Away(part->Position(), blast) * engine::Random::Range(4.5f, 7.5f),
                           engine::ForceMode::Impulse);
        }
        return;
    }
    for (engine::Rigidbody* part : parts) {
        // The name must match exactly; a body without a "Chest" part gets no push here.
        if (part->Object().Name() != "Chest") continue;
        part->AddForce(Away(part->Position(), attackerPos2) * kChestImpulse, engine::ForceMode::Impulse);
    }
}

engine::Routine OpponentKidDamage::ApplyForce(engine::Ref<engine::Rigidbody> body, float force) {
    // The body is held as a Ref and looked up again after the wait, because it may be gone by
    // then. The attack fields are also read after it, so a newer hit replaces the older one's
    // values.
    co_await engine::Wait(kForceDelay);
    if (explosionCheck) {
        const engine::Vec3 blast = attackerPos2 - engine::Vec3{0.0f, kExplosionLowering, 0.0f};
        // These are the living kid's own parts, not those of the dead replacement, and the
        // impulses are weaker than in PushDeadBody.
        for (const auto& part : bodies) {
            if (engine::Rigidbody* p = part.Get()) {
                p->AddForce(Away(p->Position(), blast) * engine::Random::Range(2.5f, 4.5f), engine::ForceMode::Impulse);
            }
        }
        co_return;
    }
    // With the default attackForce of 2.75 and a `force` of 2, the impulse is 5.5 times the attack
    // direction.
    if (engine::Rigidbody* b = body.Get()) b->AddForce(attackDir2 * attackForce * force, engine::ForceMode::Impulse);
}

void OpponentKidDamage::hideHealthBar() {
    const engine::Image* image = healthImage.Get();
    // Hiding the image's parent also hides the label FindHealthBar picked, which is another child
    // of that parent.
    if (image && image->Object().Parent()) image->Object().Parent()->SetActive(false);
}

REFLECT_COMPONENT(OpponentKidDamage,
                  FIELDS(hitPoints, attackForce, bodies, ragdollActive, ragdollState, deadReplacement, dead, dieSound,
                         notParent, removeBody, bodyStayTime, attackerPos2, attackDir2, myTransform, explosionCheck,
                         raymask, healthValue, healthText, healthImage, totalHealthValue, hitReactionAllowed,
                         hitReactionDelay, opponentHealthManager, coverOpponentWithWeapon, coverOpponentWithEyeTrigger,
                         counter),
                  RULES(AtLeast(bodyStayTime, 0.0f), AtLeast(hitReactionDelay, 0.0f)),
                  OPERATIONS(Die, hideHealthBar, RemoveAnimator, resetHitReaction));

}  // namespace game
