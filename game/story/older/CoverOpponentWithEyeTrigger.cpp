/*
 * Runs a lookout's view cone from the start of its attack to the chase or the failed level.
 * Starting the attack alerts the rotator and schedules the cone's placement, and trigger contacts
 * then show or hide the warning object. The warning's active state is the shared switch: the
 * per-frame update reddens the cone while it is active and clears the progress once it is hidden,
 * so leaving the cone, chasing and stopping all hide it. The start step has to run first, since it
 * records the colour, parent and local position that later steps restore.
 */
#include "game/story/older/CoverOpponentWithEyeTrigger.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/story/older/GameManager.h"
#include "game/story/older/GameplaySceneButtonsHandler.h"
#include "game/story/older/OlderKidParts.h"
#include "game/story/older/OpponentRotator.h"

namespace game {

namespace {

// Blends each channel, alpha included, without clamping t, so the caller keeps it within 0..1.
// Halfway from opaque white to red at alpha 0.5 gives (1, 0.5, 0.5, 0.75).
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

// Falls back to this object, so the result is not null and callers use it unchecked.
engine::SceneObject* CoverOpponentWithEyeTrigger::Cone() const {
    return eyeTriggerMesh ? eyeTriggerMesh.Get() : &Object();
}

engine::Material* CoverOpponentWithEyeTrigger::ConeMaterial() const {
    if (engine::Material* named = material.Get()) return named;
    auto* renderer = Cone()->GetComponent<engine::Renderer>();
    return renderer ? renderer->GetMaterial() : nullptr;
}

void CoverOpponentWithEyeTrigger::OnStart() {
    opponentRotator = engine::Ref<OpponentRotator>(GetComponentInParent<OpponentRotator>());
    // An assigned warning is kept; the search runs only for an empty field, and a second child
    // exists only when the count exceeds one.
    if (!fireWarningObject) {
        const engine::Transform* bar = olderkid::FindTagged(GetTransform().Root(), "HealthValue");
        const engine::Transform* holder = bar && bar->Parent() ? bar->Parent()->Parent() : nullptr;
        if (holder && holder->ChildCount() > 1)
            fireWarningObject = engine::Ref<engine::SceneObject>(&holder->GetChild(1)->Object());
    }
    if (!fireWarningObject) engine::Log::Warning("CoverOpponentWithEyeTrigger on {}: no fire warning", Object().Path());
    // Sampled before reddening can begin, because leaving the cone restores this value; without a
    // material the field's own value stays.
    if (const engine::Material* cone = ConeMaterial()) defaultColor = cone->MainColor();
    gettingCaughtColor.a = 0.5f;
    const engine::Transform& cone = Cone()->GetTransform();
    originalParent = engine::Ref<engine::Transform>(cone.Parent());
    originalPosition = cone.LocalPosition();
    originalLocalEularAngles = cone.LocalEulerAngles();
}

void CoverOpponentWithEyeTrigger::OnUpdate() {
    const engine::SceneObject* warning = fireWarningObject.Get();
    if (!warning || !warning->ActiveSelf()) {
        lerpColorDelta = 0.0f;
        return;
    }
    // Adding frame time over fireWarningTime makes the fade last equally long at any frame rate:
    // with 1.3 s, a 0.13 s step adds 0.1, and ten steps reach the cap of 1.
    lerpColorDelta = std::min(1.0f, lerpColorDelta + engine::Time::DeltaTime() / fireWarningTime);
    SetConeColor(Mix(defaultColor, gettingCaughtColor, lerpColorDelta));
}

void CoverOpponentWithEyeTrigger::startAttackingThePlayer() {
    engine::Log::Info("Attacking Started : ");
    isStartAttackingPlayer = true;
    // Repeated calls raise the attacking flag again but pass this point once, so the kid isn't
    // alerted twice and the cone isn't scheduled twice.
    if (!isFirstFireHit) return;
    isFirstFireHit = false;
    if (OpponentRotator* rotator = opponentRotator.Get()) rotator->alertOpponent();
    Invoke(&CoverOpponentWithEyeTrigger::setTriggeredMeshPosition, kConeDelay);
}

void CoverOpponentWithEyeTrigger::setTriggeredMeshPosition() {
    engine::Transform& cone = Cone()->GetTransform();
    GameManager* manager = GameManager::Instance.Get();
    if (const engine::Transform* player = manager ? manager->fpsPlayer.Get() : nullptr) {
        // LookAt can turn every axis, so yaw and roll are saved first and put back; only the new
        // pitch survives.
        const engine::Vec3 own = cone.EulerAngles();
        cone.LookAt(*player);
        cone.SetEulerAngles({cone.EulerAngles().x, own.y, own.z});
    }
    // The parent goes back first because the local position that follows is measured from it.
    if (engine::Transform* parent = originalParent.Get(); parent && cone.Parent() != parent) cone.SetParent(parent);
    cone.SetLocalPosition(originalPosition);
    Cone()->SetActive(true);
    if (OpponentRotator* rotator = opponentRotator.Get()) rotator->manageRotating(true);
}

void CoverOpponentWithEyeTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(kBodyTag) || !isStartAttackingPlayer || !isTriggerAllowed) return;
    isTriggerPlayer = true;
    ShowWarning(true);
}

void CoverOpponentWithEyeTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.Object().CompareTag(kBodyTag)) return;
    CancelInvoke(&CoverOpponentWithEyeTrigger::checkPlayerAttack);
    // Contacts show the warning only during an attack, so without one there is nothing to undo.
    if (!isStartAttackingPlayer) return;
    ShowWarning(false);
    // OnUpdate stops colouring once the warning is hidden, so without this line the cone would
    // keep its last shade of red.
    SetConeColor(defaultColor);
    canAttackPlayer = false;
    isTriggerPlayer = false;
    isTriggerAllowed = true;
    if (OpponentRotator* rotator = opponentRotator.Get()) rotator->manageRotating(true);
}

void CoverOpponentWithEyeTrigger::attackPlayer() {
    engine::Log::Info("<color=red>Start chase animation</color>");
    Cone()->SetActive(false);
    if (engine::Animator* animator = olderkid::KidAnimator(GetTransform())) {
        animator->SetTrigger("Chase");
        animator->SetInteger("AnimState", 0);
    }
    ShowWarning(false);
    canAttackPlayer = true;
}

void CoverOpponentWithEyeTrigger::stopTheAttack() {
    isStartAttackingPlayer = false;
    isTriggerPlayer = false;
    ShowWarning(false);
    SetConeColor(defaultColor);
}

void CoverOpponentWithEyeTrigger::levelFailed() {
    if (GameplaySceneButtonsHandler* ending = GameplaySceneButtonsHandler::Instance.Get()) {
        ending->LevelFailed();
    } else {
        engine::Log::Warning("CoverOpponentWithEyeTrigger on {}: no GameplaySceneButtonsHandler to fail the level",
                             Object().Path());
    }
}

void CoverOpponentWithEyeTrigger::ShowWarning(bool shown) {
    if (engine::SceneObject* warning = fireWarningObject.Get()) warning->SetActive(shown);
}

void CoverOpponentWithEyeTrigger::SetConeColor(engine::Color color) {
    if (engine::Material* cone = ConeMaterial()) cone->SetMainColor(color);
}

// The rule keeps fireWarningTime above zero because OnUpdate divides by it.
REFLECT_COMPONENT(CoverOpponentWithEyeTrigger,
                  FIELDS(eyeTriggerMesh, material, canAttackPlayer, opponentRotator, isTriggerAllowed, isTriggerPlayer,
                         isStartAttackingPlayer, defaultColor, gettingCaughtColor, fireWarningObject, lerpColorDelta,
                         fireWarningTime, originalParent, originalPosition, originalLocalEularAngles, isFirstFireHit),
                  RULES(Above(fireWarningTime, 0.0f)),
                  OPERATIONS(startAttackingThePlayer, attackPlayer, stopTheAttack, checkPlayerAttack, levelFailed,
                             setTriggeredMeshPosition));

}  // namespace game
