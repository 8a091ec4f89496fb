// TovekAI: lifecycle, the frame and the slots. Sections: lifecycle; the frame; slots; culler; reflection.
#include "game/fighters/TovekAI.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/fighters/TovekAICulling.h"

namespace game {

// ---- Lifecycle ----

void TovekAI::OnWake() {
    // Load-time validation in place of the editor's: exactly one start flag, waypoints in shape, all behaviours
    // off until the state machine picks one, zero fall-back points at the fighter.
    useAlertStateOnAwake = !useNormalStateOnAwake;
    waypoints.Validate(GetTransform());
    DisableAllSlots();
    vision.CheckHostileAndAlertItemEqual();
    for (engine::Vec3& point : fallBackPoints)
        if (point == engine::math::Zero()) point = GetTransform().Position();
}

void TovekAI::OnEnable() {
    // Enable runs before start: the agent and the voice may not be fetched yet.
    if (!navmeshAgent) navmeshAgent = GetComponent<engine::NavMeshAgent>();
    // Runs on re-enabling as well, whereas OnStart runs once.
    if (navmeshAgent) navmeshAgent->SetEnabled(true);
    SetAgentAudio();
}

void TovekAI::OnStart() {
    // A player found by tag replaces a configured companionTo; without one the configured value
    // stays.
    if (companionMode) {
        if (engine::SceneObject* player = GetEngine().FindWithTag("Player"))
            companionTo = &player->GetTransform();
        else
            engine::Log::Info("Player object not found in the scene!");
    }
    anim = GetComponent<engine::Animator>();
    if (useRootMotion && anim) anim->applyRootMotion = true;  // its root moves the fighter (OnAnimatorMove)
    // The manager is given the Animator's pointer, so it has to be built after the lookup above.
    animManager = TovekAISpace::AnimationManager(anim.Get(), this);
    capsuleCollider = GetComponent<engine::CapsuleCollider>();
    navmeshAgent = GetComponent<engine::NavMeshAgent>();
    path = engine::NavMeshPath();
    cornersQueue_.clear();
    SetAgentAudio();
    StartPosition = GetTransform().Position();
    waypointIndex = -1;
    SetUpComponents();

    vision.CheckHostileAndAlertItemEqual();
    // Starting at a random point of the pulse spreads the vision checks of fighters that start
    // together over different frames. A pulse rate of zero or less starts at 0.
    visionCheckElapsed = vision.pulseRate > 0 ? engine::Random::Range(0, vision.pulseRate) : 0;
    started_ = true;
    // Comes last because the behaviour chosen for this state works with the animation manager and
    // agent prepared above.
    SetState(useNormalStateOnAwake ? State::normal : State::alert);
}

void TovekAI::SetUpComponents() {
    // This setting belongs to the navigation system as a whole, not to this agent; each fighter
    // that starts writes the same value.
    engine::NavMesh::SetAvoidancePredictionTime(0.5f);
    if (engine::NavMeshAgent* agent = navmeshAgent.Get()) {
        agent->SetEnabled(true);
        agent->stoppingDistance = 0.0f;
        agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::LowQuality;
    }
    CollectRagdollColliders();
    MakeBonesPassive(false);
    knockOutRegister = 0;
    // An empty mask counts as not configured and becomes all layers.
    if (groundLayers.bits == 0) groundLayers = engine::LayerMask::Everything();
    if (distanceCull) RegisterWithCuller();
    // OnUpdate restores this snapshot outside goingToCover, so a later change to centerPosition
    // alone lasts only until the next update.
    defaultCenterPos = centerPosition;
}

void TovekAI::OnDisable() {
    DisableAllSlots();
    // Without this reset, EnableBehaviour would take the same behaviour as already running after a
    // re-enable and return early, leaving it switched off.
    lastEnabledBehaviour.Reset();
}

// ---- The frame ----

void TovekAI::OnUpdate() {
    // Looked up again each frame, so a head that is assigned or lost later is respected; the
    // fighter's own transform stands in for it.
    visionT = vision.head ? vision.head : engine::Ref<engine::Transform>(&GetTransform());

    if (useRootMotion) {
        if (engine::NavMeshAgent* agent = navmeshAgent.Get()) {
            const engine::Vec3 here = GetTransform().Position();
            const engine::Vec3 next = agent->NextPosition();
            // With root motion the simulated agent can run ahead of the body. Beyond one radius it
            // is pulled back to 90% of the gap: with radius 0.5 and a gap of 1.0 it goes to 0.9,
            // then 0.81, and drops below the radius after seven frames if nothing else moves.
            if (engine::math::Distance(next, here) > agent->radius) agent->SetNextPosition(here + 0.9f * (next - here));
        }
    }

    // The slot is derived from `state` every frame, so a plain assignment to `state` also switches
    // the behaviour.
    CheckState();
    VisionCheck();
    SurroundingsCheck();

    if (state == State::normal || state == State::alert) {
        knockOutRegister = 0;
    } else {
        // Leaving the calm states drops a pending location move. ignoreMoveToLocation then stays
        // set until a patrol runs again, picks a new destination and clears it.
        if (movedToLocation) {
            stayAlertUntilPos = false;
            movedToLocation = false;
            ignoreMoveToLocation = true;
        }
        // The count survives during `hit` because the hit behaviour still has to consume it.
        if (state != State::hit) knockOutRegister = 0;
    }

    if (useHitCooldown) {
        // Despite its name this holds elapsed seconds, not a moment in time. On reaching
        // hitCooldown it clears the hit count and starts over; a cooldown of 0 clears the count
        // every frame.
        timeOfLastHit += engine::Time::DeltaTime();
        if (timeOfLastHit >= hitCooldown) {
            hitCount = 0;
            timeOfLastHit = 0.0f;
        }
    }

    if (state != State::goingToCover) centerPosition = defaultCenterPos;
}

void TovekAI::OnAnimatorMove() {
    if (!useRootMotion || !anim) return;
    engine::Vec3 position = anim->RootPosition();
    // The height comes from the agent, so vertical root movement in a clip doesn't lift the
    // fighter off the navigation mesh. Without an agent the animation's own height is used.
    if (navmeshAgent) position.y = navmeshAgent->NextPosition().y;
    GetTransform().SetPosition(position);
}

// ---- Slots ----

void TovekAI::CheckState() {
    switch (state) {
        // In companion mode `normal` and `alert` share one behaviour, so changing between them
        // doesn't restart it.
        case State::normal: EnableBehaviour((companionMode ? companionBehaviour : normalStateBehaviour).Get()); break;
        case State::alert: EnableBehaviour((companionMode ? companionBehaviour : alertStateBehaviour).Get()); break;
        // Both states map to the same slot, so the attack or cover-shooter behaviour runs on
        // through `returningToAlert`.
        case State::attack:
        case State::returningToAlert:
            EnableBehaviour((coverShooterMode ? coverShooterBehaviour : attackStateBehaviour).Get());
            break;
        case State::goingToCover: EnableBehaviour(goingToCoverBehaviour.Get()); break;
        case State::sawAlertTag: {
            const int index = vision.GetAlertTagIndex(sawAlertTagName);
            // An unknown tag gives a negative index, and the behaviour already running stays on.
            if (index >= 0) EnableBehaviour(vision.alertTags[index].behaviourScript.Get());
            break;
        }
        case State::surprised: EnableBehaviour(surprisedStateBehaviour.Get()); break;
        case State::distracted: EnableBehaviour(distractedStateBehaviour.Get()); break;
        case State::hit: EnableBehaviour(hitStateBehaviour.Get()); break;
        // No slot is chosen, and this switch leaves the last enabled behaviour as it is.
        case State::death: break;
    }
}

void TovekAI::EnableBehaviour(engine::Component* passed) {
    // An empty slot changes nothing: the previous behaviour keeps running. The second test lets
    // CheckState call this every frame without restarting anything.
    if (!passed || lastEnabledBehaviour == passed) return;
    // The old behaviour goes off before the new one comes on. The loop alone would not keep that
    // order: going from `hit` to `normal`, the normal slot comes first in the list and would be
    // enabled while the hit slot was still on.
    if (engine::Component* last = lastEnabledBehaviour.Get()) last->SetEnabled(false);
    vision.DisableAllAlertBehaviours();
    for (const Slot* slot : {&normalStateBehaviour, &alertStateBehaviour, &attackStateBehaviour, &coverShooterBehaviour,
                             &goingToCoverBehaviour, &distractedStateBehaviour, &surprisedStateBehaviour,
                             &hitStateBehaviour, &companionBehaviour}) {
        if (engine::Component* behaviour = slot->Get()) behaviour->SetEnabled(behaviour == passed);
    }
    // Alert-tag behaviours live in the vision settings, not in the slots above, so the loop
    // doesn't reach them. This must follow DisableAllAlertBehaviours, which would switch it off
    // again.
    if (state == State::sawAlertTag) passed->SetEnabled(true);
    lastEnabledBehaviour = passed;
}

// lastEnabledBehaviour is left untouched; a caller that wants the same behaviour enabled again has
// to reset it, as OnDisable does.
void TovekAI::DisableAllSlots() {
    for (const Slot* slot : {&normalStateBehaviour, &alertStateBehaviour, &attackStateBehaviour, &coverShooterBehaviour,
                             &goingToCoverBehaviour, &distractedStateBehaviour, &surprisedStateBehaviour,
                             &hitStateBehaviour, &companionBehaviour}) {
        if (engine::Component* behaviour = slot->Get()) behaviour->SetEnabled(false);
    }
    vision.DisableAllAlertBehaviours();
}

// ---- Culler ----

void TovekAI::RegisterWithCuller() {
    // Without an active culler this does nothing, and the fighter is not queued for one that
    // appears later.
    if (TovekAICulling* culler = TovekAICulling::active.Get()) culler->AddAgent(*this);
}

void TovekAI::UnregisterFromCuller() {
    if (TovekAICulling* culler = TovekAICulling::active.Get()) culler->RemoveAgent(*this);
}

bool TovekAI::CheckDistanceCulling() const {
    const TovekAICulling* culler = TovekAICulling::active.Get();
    // With no active culler the answer is false.
    return culler && culler->CheckAgent(*this);
}

// ---- Reflection ----

REFLECT_COMPONENT(
    TovekAI,
    FIELDS(useRootMotion, centerPosition, showCenterPosition, groundLayers, audioScriptable, agentAudio, waypoints,
           vision, checkEnemyContact, enemyContactRadius, showEnemyContactRadius, friendly, distanceCull,
           animToPlayOnCull, ignoreUnreachableEnemy, fallBackPoints, showPoints, warnEmptyBehavioursOnStart,
           warnEmptyAnimations, warnEmptyAudio, warnAnomaly, useNormalStateOnAwake, normalStateBehaviour,
           useAlertStateOnAwake, alertStateBehaviour, attackStateBehaviour, coverShooterMode, coverShooterBehaviour,
           goingToCoverBehaviour, useSurprisedState, surprisedStateBehaviour, canDistract, distractedStateBehaviour,
           priorityLevel, turnAlertOnDistract, playDistractedAudios, useHitCooldown, maxHitCount, hitCooldown,
           hitStateBehaviour, deathAnim, deathAnimT, playDeathAudio, deathCallRadius, agentLayersToDeathCall,
           showDeathCallRadius, deathEvent, useRagdoll, useNaturalVelocity, hipBone, deathRagdollForce, destroyOnDeath,
           timeBeforeDestroy, companionMode, companionTo, companionBehaviour),
    RULES(AtLeast(enemyContactRadius, 0), AtLeast(maxHitCount, 0), AtLeast(hitCooldown, 0), AtLeast(deathAnimT, 0),
          AtLeast(deathCallRadius, 0), AtLeast(timeBeforeDestroy, 0)),
    OPERATIONS(SetState, ChangeState, Attack, StopAttack, Surprised, TurnToAttackState, IgnoreMoveToLocation, StayIdle,
               IgnoreStayIdle, DestroyMe, CancelDestroy, CancelDeathDoll, DeathDollCall, EnableRagdoll, DisableRagdoll,
               PrintWarning, SetAgentAudio, StopAudio, CheckState));

}  // namespace game
