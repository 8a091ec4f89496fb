/*
 * Runs the player's animation as a state machine: ChangeState records the state, sets the matching
 * animator parameters and starts the side effects, from the laugh and the face to the cover layers
 * and the shop button. Intialize has to run first, since it finds the sibling components, reads
 * the model's scale and then forces Run. What happens on entering CoverIdle depends on
 * previousState, which is therefore written last. OnUpdate counts the time spent in CoverIdle and
 * plays the idle animations in turn, with delayed calls ending each one. Without an animator the
 * states are still tracked.
 */
#include "game/cover/PlayerAnimationController.h"

#include <array>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorHash.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/IExpressionController.h"
#include "game/cover/IFaceLookController.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/UIManager.h"
#include "game/frontend/GameModeSelector.h"

namespace game {

// The laugh multiplies the model's height by laughScaleAmount, so 1 keeps the height, 0.9 squashes
// it by a tenth and values up to 2 stretch it; 0 is excluded because it would flatten the model.
REFLECT_COMPONENT(PlayerAnimationController,
                  FIELDS(currentState, previousState, canChangeState, anim, coverIdleClips, expressionPeekClips,
                         newImplementation, victoryBehaviour, _coverMovementFactor, characterTransform,
                         laughScaleAmount, laughSpeed, freeTimeIdleAnimationCount, timeToPlayFreeTimeIdleAnimations,
                         timeToResetFreeTimeIdleAnimationTimer, canCalculateFreeIdleTime, coverIdleTime,
                         lastFreeTimeIdleAnimationId),
                  RULES(Above(laughScaleAmount, 0), AtMost(laughScaleAmount, 2), AtLeast(laughSpeed, 0),
                        AtLeast(freeTimeIdleAnimationCount, 0), Above(timeToPlayFreeTimeIdleAnimations, 0),
                        AtLeast(timeToResetFreeTimeIdleAnimationTimer, 0)),
                  OPERATIONS(Intialize, ChangeState, SetExpression, ExpressionReset, SetCoverMovementFactor,
                             RandomVictoryBehaviour, SetAnimationSateToIdle, ResetFreeTimeAnimations,
                             ResetFreeTimeIdleAnimationCounter, ResetFreeTimeIdleAnimationId));

namespace {

// Animator parameters.
constexpr int kIdle = engine::AnimatorHash("Idle");
constexpr int kRun = engine::AnimatorHash("Run");
constexpr int kShoot = engine::AnimatorHash("Shoot");
constexpr int kDead = engine::AnimatorHash("Dead");
constexpr int kCoverIdle = engine::AnimatorHash("Cover Idle");
constexpr int kTakeCover = engine::AnimatorHash("Take Cover");
constexpr std::string_view kExpression = "Expression";
constexpr std::string_view kVictoryBehaviour = "Victory Behaviour";
constexpr std::string_view kFreeTimeIdleAnimation = "FreeTimeIdleAnimation";

// Clips of the controller replaced by the side clips.
constexpr std::string_view kCoverIdleClip = "Taking Cover Idle";
constexpr std::string_view kPeekClip = "Femme Peek Around Corner";

/// Seconds before "FreeTimeIdleAnimation" goes back to 0.
constexpr float kFreeTimeIdleResetSeconds = 2.0f;
/// Growth of x and z while the model squashes.
constexpr float kLaughWidth = 1.05f;

/// The bool parameter of each state, in enum order (Idle..CoverIdle).
constexpr std::array<int, 6> kStateBools{kIdle, kRun, kShoot, kTakeCover, kDead, kCoverIdle};

// An enum variable can hold a number that names no state, hence the test on the integer. It relies
// on Idle being the first state and CoverIdle the last; a state added between them also needs its
// entry in kStateBools.
bool IsValid(animationStates state) {
    const int v = static_cast<int>(state);
    return v >= static_cast<int>(animationStates::Idle) && v <= static_cast<int>(animationStates::CoverIdle);
}

}  // namespace

engine::Animator* PlayerAnimationController::Anim() const {
    return anim.Get();
}

void PlayerAnimationController::OnWake() {
    // An animator assigned in the scene data is kept; the search only fills an empty reference.
    if (!anim) anim = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
}

void PlayerAnimationController::OnEnable() {
    // The event belongs to the class and not to one enemy, so it can outlive this component;
    // OnDisable takes the handler off again, and a disabled player does not react to deaths.
    EnemyCoverController::OnEnemyDeath.Add(this, &PlayerAnimationController::SetAnimationSateToIdle);
}

void PlayerAnimationController::OnDisable() {
    EnemyCoverController::OnEnemyDeath.Remove(this, &PlayerAnimationController::SetAnimationSateToIdle);
}

// Fills only the references that are still empty, so a restart does not search again for what was
// found. The first match wins: the expression controller must sit on this object, while the
// face-look controller may also sit on a child.
void PlayerAnimationController::FindSiblings() {
    if (!_playerCoverController)
        _playerCoverController = engine::Ref<PlayerCoverController>(GetComponent<PlayerCoverController>());
    if (!_expressionController) {
        for (const auto& component : Object().Components()) {
            if (dynamic_cast<IExpressionController*>(component.get())) {
                _expressionController = engine::Ref<engine::Component>(component.get());
                break;
            }
        }
    }
    if (!_faceLookController) {
        for (engine::Component* component : Object().GetComponentsInChildren<engine::Component>(true)) {
            if (dynamic_cast<IFaceLookController*>(component)) {
                _faceLookController = engine::Ref<engine::Component>(component);
                break;
            }
        }
    }
}

IExpressionController* PlayerAnimationController::ExpressionControllerOf() const {
    // The reference is held as a plain component and cast to the interface at each use; an empty
    // reference casts to null, which callers treat as having no such controller.
    return dynamic_cast<IExpressionController*>(_expressionController.Get());
}

IFaceLookController* PlayerAnimationController::FaceLookControllerOf() const {
    return dynamic_cast<IFaceLookController*>(_faceLookController.Get());
}

void PlayerAnimationController::Intialize() {
    FindSiblings();
    // Each squash is computed from this scale and returns to it.
    if (engine::Transform* model = characterTransform.Get()) _originalScale = model->LocalScale();
    if (engine::Animator* animator = anim.Get()) {
        // Over the art's controller, not over the override made by an earlier start (no nesting per restart).
        std::shared_ptr<const engine::RuntimeAnimatorController> base = animator->GetRuntimeAnimatorController();
        if (overrideController && base == overrideController) base = overrideController->GetRuntimeAnimatorController();
        // The fresh override starts without replaced clips and is not yet given to the animator;
        // SetCoverMovementFactor fills it and installs it.
        overrideController = std::make_shared<engine::AnimatorOverrideController>(base);
    } else if (!warnedNoAnimator_) {
        engine::Log::Warning("PlayerAnimationController on {}: no animator; states are tracked without animation",
                             Object().Path());
        warnedNoAnimator_ = true;
    }
    // A restart always runs the Run change, also from Run: the animator was reset while the object was off.
    forceChange_ = true;
    ChangeState(animationStates::Run);
    forceChange_ = false;
    coverIdleTime = 0.0f;
    canCalculateFreeIdleTime = true;
    SetCoverLayers(false);
    FaceLook(false);
}

void PlayerAnimationController::ChangeState(animationStates animState) {
    // A repeated state is dropped only while canChangeState is false. Once it is true, the same
    // state can be entered again and its side effects run again.
    if (animState == currentState && !canChangeState && !forceChange_) return;
    // Comes before any new laugh, so that StartLaugh begins at the original size and a squash does
    // not carry over into another state.
    KillLaugh();
    if (!IsValid(animState)) {
        engine::Log::Error("PlayerAnimationController on {}: ChangeState({}) is outside animationStates",
                           Object().Path(), static_cast<int>(animState));
        // Thrown before currentState, previousState or the animator is touched, so the tracked
        // state stays as it was.
        throw std::out_of_range("animState");
    }

    // previousState still holds the last completed state here. Shoot, Cover, CoverIdle therefore
    // counts as coming from Shoot, because Cover has not been written to it yet.
    if (animState == animationStates::CoverIdle && previousState == animationStates::Shoot) {
        StartLaugh();
        PlayCoverFaceExpression();
    }
    if (animState == animationStates::CoverIdle && previousState == animationStates::Run) {
        const PlayerCoverController* player = _playerCoverController.Get();
        // The side is taken over on arrival from a run, before the cover clips are shown; without
        // a player controller the last known side is applied again.
        SetCoverMovementFactor(player ? static_cast<int>(player->coverMovementFactor) : _coverMovementFactor);
    }

    currentState = animState;
    if (newImplementation) {
        canChangeState = true;
        CrossFadeTo(animState);
    }

    // Keeps the clips' own root movement from moving the object; repeated at each change in case
    // something switched it on.
    if (engine::Animator* animator = anim.Get()) animator->applyRootMotion = false;
    SetStateBools(animState);

    switch (animState) {
        case animationStates::Idle:
        case animationStates::Shoot:
        case animationStates::Death:
            SetCoverLayers(false);
            FaceLook(false);
            break;
        case animationStates::Run:
            // Listeners run while currentState is already Run but previousState still names the
            // state before it.
            OnStateChangedRun.Raise();
            SetCoverLayers(false);
            FaceLook(false);
            ShowShopButton(false);
            break;
        case animationStates::Cover:
            if (newImplementation) {
                ChangeState(animationStates::CoverIdle);
                // After the nested change, which saw the state before Cover as its previous state.
                previousState = animationStates::Cover;
            } else {
                // The routine sets previousState once its own change to CoverIdle is done.
                StartRoutine(CoverToIdle());
            }
            // Leaves without the assignment at the end, which would set previousState too early
            // for the routine's later change.
            return;
        case animationStates::CoverIdle:
            // Raised only on arrival from Run, directly or through Cover; coming back from a shot
            // does not raise it.
            if (previousState == animationStates::Run) OnStateChangedCoverIdle.Raise();
            SetCoverLayers(true);
            FaceLook(true);
            ShowShopButton(true);
            break;
    }
    previousState = animState;
}

engine::Routine PlayerAnimationController::CoverToIdle() {
    // During the wait a second request for Cover is dropped, while a request for another state
    // still passes.
    canChangeState = false;
    // Keeps the Take Cover bool set until the next frame; changing at once would overwrite it
    // before the animator could act on it.
    co_await engine::NextFrame();
    canChangeState = true;
    ChangeState(animationStates::CoverIdle);
    previousState = animationStates::Cover;
}

// Used only with newImplementation. These are names of animator states, not of the bool
// parameters: Death here goes with the bool "Dead", and "CoverIdle" with "Cover Idle".
void PlayerAnimationController::CrossFadeTo(animationStates state) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    switch (state) {
        case animationStates::Idle: animator->CrossFadeInFixedTime("Idle", 0.25f); break;
        case animationStates::Run: animator->CrossFadeInFixedTime("Run", 0.25f); break;
        case animationStates::Shoot:
            // A factor of 1 plays "Shoot"; 0 or -1 plays "Shoot Left".
            animator->CrossFadeInFixedTime(_coverMovementFactor > 0 ? "Shoot" : "Shoot Left", 0.1f);
            break;
        // Cover has no animator state of its own here: it blends into CoverIdle in 0.1 s, and the
        // nested change then requests the same state with 0.25 s.
        case animationStates::Cover: animator->CrossFadeInFixedTime("CoverIdle", 0.1f); break;
        case animationStates::Death: animator->CrossFadeInFixedTime("Death", 0.25f); break;
        case animationStates::CoverIdle: animator->CrossFadeInFixedTime("CoverIdle", 0.25f); break;
    }
}

void PlayerAnimationController::SetStateBools(animationStates state) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    // The state is used as an index, so the table must follow the enum's order and the value must
    // have passed IsValid. One bool ends up true and the other five false.
    const int on = kStateBools[static_cast<std::size_t>(state)];
    for (int hash : kStateBools) animator->SetBool(hash, hash == on);
}

void PlayerAnimationController::SetCoverLayers(bool on) {
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    // Without a controller the animator has no layers to weigh.
    if (animator->LayerCount() <= kCoverLayerLeft) return;
    animator->SetLayerWeight(kCoverLayerRight, on ? 1.0f : 0.0f);
    animator->SetLayerWeight(kCoverLayerLeft, on ? 1.0f : 0.0f);
}

void PlayerAnimationController::FaceLook(bool on) {
    IFaceLookController* face = FaceLookControllerOf();
    // The face-look controller is optional; with LookAtWithOffsetIK the two calls set its weight
    // to 1 or 0.
    if (!face) return;
    if (on)
        face->FaceLookAtCamera();
    else
        face->StopLookAtCamera();
}

void PlayerAnimationController::ShowShopButton(bool show) {
    // Reads Instance and not Find, so a change made before the registry has started leaves the
    // button as it is.
    Managers* managers = Managers::Instance.Get();
    UIManager* ui = managers ? managers->uiManager.Get() : nullptr;
    if (!ui) return;
    if (show)
        ui->ShowShopButton();
    else
        ui->HideShopButton();
}

void PlayerAnimationController::StartLaugh() {
    engine::Transform* model = characterTransform.Get();
    if (!model) return;
    // With an original scale of (1, 1, 1) and laughScaleAmount 0.9 the target is (1.05, 0.9,
    // 1.05): lower and slightly wider.
    const engine::Vec3 squashed{_originalScale.x * kLaughWidth, _originalScale.y * laughScaleAmount,
                                _originalScale.z * kLaughWidth};
    // The callback captures a reference and a copy of the scale instead of this component, so it
    // can check whether the model still exists and does not need the component.
    const engine::Ref<engine::Transform> modelRef(model);
    const engine::Vec3 original = _originalScale;
    _laughTween = engine::DoScale(*model, squashed, laughSpeed)
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(kLaughLoops, engine::LoopType::Yoyo)
                      .OnComplete([modelRef, original] {
                          // Written outright, so the final size does not depend on where the last
                          // loop stops.
                          if (engine::Transform* t = modelRef.Get()) t->SetLocalScale(original);
                      });
}

void PlayerAnimationController::KillLaugh() {
    if (!_laughTween.IsActive()) return;
    _laughTween.Kill();
    _laughTween = {};
    // A tween stopped halfway would leave the model at the size it had reached, so the scale is
    // put back by hand.
    if (engine::Transform* model = characterTransform.Get()) model->SetLocalScale(_originalScale);
}

void PlayerAnimationController::PlayCoverFaceExpression() {
    bool damaged = false;
    if (PlayerCoverController* player = _playerCoverController.Get()) {
        damaged = player->IsPlayerDamaged;
        // Cleared even when there is no expression controller, so one hit gives at most one angry
        // face and is not carried over to a later return to cover.
        player->IsPlayerDamaged = false;
    }
    IExpressionController* face = ExpressionControllerOf();
    if (!face) return;
    if (damaged)
        face->PlayAngryExpression();
    else
        face->PlayHappyExpression();
}

void PlayerAnimationController::SetCoverMovementFactor(int value) {
    _coverMovementFactor = value;
    // The factor is stored in every mode because the shoot animation reads it; the clips are
    // replaced only in CasualMode. An empty idle list also leaves the peek clip alone.
    if (GameModeSelector::selectedMode != GameModes::CasualMode || coverIdleClips.empty()) return;
    engine::Animator* animator = anim.Get();
    if (!animator) return;
    if (!overrideController)
        overrideController =
            std::make_shared<engine::AnimatorOverrideController>(animator->GetRuntimeAnimatorController());
    // For whole numbers both tests agree: 1 picks entry 0 of each list, while 0 and -1 pick entry
    // 1.
    const std::size_t idle = value < 1 ? 1 : 0;
    const std::size_t peek = value <= 0 ? 1 : 0;
    if (idle < coverIdleClips.size())
        overrideController->SetOverride(kCoverIdleClip, coverIdleClips[idle].Get());
    else
        engine::Log::Warning("PlayerAnimationController on {}: no cover idle clip {}; that side keeps its clip",
                             Object().Path(), idle);
    if (peek < expressionPeekClips.size()) overrideController->SetOverride(kPeekClip, expressionPeekClips[peek].Get());
    // Installed after the clips are set, so the animator receives the controller with the new side
    // already in it.
    animator->SetRuntimeAnimatorController(overrideController);
}

void PlayerAnimationController::SetExpression(int expressionId) {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(kExpression, expressionId);
    Invoke(&PlayerAnimationController::ExpressionReset, kExpressionResetSeconds);
}

void PlayerAnimationController::ExpressionReset() {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(kExpression, 0);
}

void PlayerAnimationController::RandomVictoryBehaviour(bool start) {
    // Every celebration can come up: the values are 1..5, picked by index 0..4.
    constexpr std::array<PlayerVictoryBehaviour, 5> kValues{
        PlayerVictoryBehaviour::Victory1, PlayerVictoryBehaviour::Victory2, PlayerVictoryBehaviour::Victory3,
        PlayerVictoryBehaviour::Victory4, PlayerVictoryBehaviour::Victory5};
    const int maxIndex = static_cast<int>(kValues.size()) - 1;
    // The upper bound is exclusive, so the index runs from 0 to 4 and cannot leave the table.
    const PlayerVictoryBehaviour value = kValues[static_cast<std::size_t>(engine::Random::Range(0, maxIndex + 1))];
    engine::Log::Info("MaxIndex: {}", maxIndex);
    engine::Log::Info("Random Behaviour: {}", engine::EnumName(value));
    SetVictoryBehaviour(value, start);
}

void PlayerAnimationController::SetVictoryBehaviour(PlayerVictoryBehaviour behaviour, bool start) {
    victoryBehaviour = behaviour;
    // Without start the choice is only remembered; neither the state nor the animator changes.
    if (!start) return;
    // Goes through CoverIdle first, so that state's layers and bools are in place when the
    // celebration number arrives.
    ChangeState(animationStates::CoverIdle);
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(kVictoryBehaviour, static_cast<int>(behaviour));
}

void PlayerAnimationController::SetAnimationSateToIdle() {
    // Enters CoverIdle and not Idle. When an enemy dies during Shoot, this is the change that
    // starts the laugh and the face expression.
    ChangeState(animationStates::CoverIdle);
}

void PlayerAnimationController::SetAnimBool(const std::string& boolName, bool value) {
    // Does not touch currentState; a state bool written here lasts only until the next ChangeState
    // sets all six again.
    if (engine::Animator* animator = anim.Get()) animator->SetBool(boolName, value);
}

bool PlayerAnimationController::GetAnimBool(const std::string& boolName) const {
    const engine::Animator* animator = anim.Get();
    return animator && animator->GetBool(boolName);
}

void PlayerAnimationController::OnUpdate() {
    // Time outside CoverIdle is not counted, but leaving does not clear the sum: 3 s in cover, a
    // shot and a return continue from 3 s.
    if (currentState != animationStates::CoverIdle || !canCalculateFreeIdleTime || freeTimeIdleAnimationCount <= 0)
        return;
    coverIdleTime += engine::Time::DeltaTime();
    if (coverIdleTime <= timeToPlayFreeTimeIdleAnimations) return;
    coverIdleTime = 0.0f;
    // Stops the count until ResetFreeTimeIdleAnimationCounter runs, so no second animation is
    // started in the meantime.
    canCalculateFreeIdleTime = false;
    // The next of 1..freeTimeIdleAnimationCount in turn (0 is the parameter's rest value), so the animations
    // never repeat back to back and no random draw is taken from the game's seeded source.
    const int last = lastFreeTimeIdleAnimationId;
    // With a count of 3 the ids run 1, 2, 3, 1: last 2 gives 2 % 3 + 1 = 3, and last 3 gives 0 + 1
    // = 1. A last id outside the range, such as the 5 left after the count was lowered, starts
    // again at 1.
    const int id = (last < 1 || last > freeTimeIdleAnimationCount) ? 1 : last % freeTimeIdleAnimationCount + 1;
    lastFreeTimeIdleAnimationId = id;
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(kFreeTimeIdleAnimation, id);
    // Two separate delays: the parameter returns to its rest value after 2 s, while the wait for
    // the next animation starts over after the configured time.
    Invoke(&PlayerAnimationController::ResetFreeTimeIdleAnimationId, kFreeTimeIdleResetSeconds);
    Invoke(&PlayerAnimationController::ResetFreeTimeIdleAnimationCounter, timeToResetFreeTimeIdleAnimationTimer);
}

void PlayerAnimationController::ResetFreeTimeAnimations() {
    // Restarts the wait but does not lift a pause: after an animation has played, counting resumes
    // only through ResetFreeTimeIdleAnimationCounter.
    coverIdleTime = 0.0f;
}

void PlayerAnimationController::ResetFreeTimeIdleAnimationCounter() {
    coverIdleTime = 0.0f;
    canCalculateFreeIdleTime = true;
}

void PlayerAnimationController::ResetFreeTimeIdleAnimationId() {
    if (engine::Animator* animator = anim.Get()) animator->SetInteger(kFreeTimeIdleAnimation, 0);
}

}  // namespace game
