#pragma once
// PlayerAnimationController: the cover player's state machine. Every change of what the character does goes through
// ChangeState, which writes the animator's bool parameters (and, with `newImplementation`, cross-fades in fixed
// time), switches the two cover-idle layers (1 and 2) and the face look-at, shows or hides the in-level shop button
// and, on the way into cover, swaps the side clips through an override controller.
//
// Returning to CoverIdle from Shoot squashes the model (a yoyo scale tween, killed without completing at the next
// change, which restores the original scale) and shows a happy face, or an angry one when the player was hit while
// leaning out. `Cover` is transient: it moves on to CoverIdle at once (cross-fade variant) or one frame later (the
// older variant), and the nested change sees the state before `Cover` as its previous state.
//
// Static events: OnStateChangedCoverIdle (CoverIdle entered straight from Run: the player reached a cover) and
// OnStateChangedRun (every entry into Run). Listens to EnemyCoverController::OnEnemyDeath while enabled: every
// enemy death brings the player back to cover idle. An out-of-range state cancels a running squash, logs an error
// and raises std::out_of_range("animState"); the state and the animator stay as they were.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/cover/PlayerVictoryBehaviour.h"
#include "game/cover/animationStates.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class Transform;
}  // namespace engine

namespace game {

class IExpressionController;
class IFaceLookController;
class PlayerCoverController;

class PlayerAnimationController final : public engine::Component {
    SOAK_COMPONENT(PlayerAnimationController)
public:
    /// CoverIdle entered straight from Run (the player settled behind a cover).
    static inline engine::Event<> OnStateChangedCoverIdle;
    /// Every entry into Run.
    static inline engine::Event<> OnStateChangedRun;

    /// The cover-idle layers of the animator.
    static constexpr int kCoverLayerRight = 1;
    static constexpr int kCoverLayerLeft = 2;
    /// Seconds before "Expression" goes back to 0.
    static constexpr float kExpressionResetSeconds = 0.3f;
    /// Loops of the squash tween (there and back, three times).
    static constexpr int kLaughLoops = 6;

    /// What the player is doing; read by the cover player and enemy sight.
    animationStates currentState = animationStates::Idle;
    /// The state before the current one (after a Cover -> CoverIdle nesting: Cover).
    animationStates previousState = animationStates::Idle;
    /// When false, a request for the current state is ignored.
    bool canChangeState = false;
    /// The character's animator.
    engine::Ref<engine::Animator> anim;
    /// Cover idle clips: [0] leaning right, [1] leaning left. [0 or 2 entries]
    std::vector<engine::AssetRef<engine::AnimationClip>> coverIdleClips;
    /// Peek expression clips: [0] right side, [1] left side. [0 or 2 entries]
    std::vector<engine::AssetRef<engine::AnimationClip>> expressionPeekClips;
    /// Cross-fade variant: ChangeState also cross-fades to the state in fixed time.
    bool newImplementation = false;
    /// Made over the animator's controller by Intialize; carries the side clips.
    std::shared_ptr<engine::AnimatorOverrideController> overrideController;
    /// The last chosen celebration.
    PlayerVictoryBehaviour victoryBehaviour = PlayerVictoryBehaviour::Victory1;
    /// Lean side copied from the cover player: > 0 right, <= 0 left.
    int _coverMovementFactor = 1;
    /// The model squashed when laughing; none: no squash.
    engine::Ref<engine::Transform> characterTransform;
    /// Vertical scale factor of the squash. (0, 2]
    float laughScaleAmount = 0.9f;
    /// Seconds of one squash half-cycle. [>= 0]
    float laughSpeed = 0.1f;
    /// Scale of `characterTransform` when initialised.
    engine::Vec3 _originalScale{1.0f};

    // Free-time idle in cover: after `timeToPlayFreeTimeIdleAnimations` scaled seconds of CoverIdle the animator
    // int "FreeTimeIdleAnimation" gets the next id of 1..freeTimeIdleAnimationCount in turn (after the last one
    // played, `lastFreeTimeIdleAnimationId`), back to 0 after 2 s; counting resumes after
    // `timeToResetFreeTimeIdleAnimationTimer` seconds.
    /// Number of free-time idle animations; 0 switches the feature off. [>= 0]
    int freeTimeIdleAnimationCount = 5;
    /// Seconds of cover idle before a free-time animation. [> 0]
    float timeToPlayFreeTimeIdleAnimations = 1.0f;
    /// Seconds before counting starts again. [>= 0]
    float timeToResetFreeTimeIdleAnimationTimer = 1.0f;
    bool canCalculateFreeIdleTime = false;
    /// Seconds spent in cover idle since the last reset (the cover player resets it at every release).
    float coverIdleTime = 0.0f;
    int lastFreeTimeIdleAnimationId = INT_MAX;

    /// Called by the cover player each time it is enabled: siblings, original scale, a new override controller,
    /// then Run with the cover layers and the look-at off.
    void Intialize();
    /// The one entry for state changes; see the header comment.
    void ChangeState(animationStates animState);
    /// "Expression" := id; back to 0 after 0.3 s. Ids: 1 happy (return to cover), 3 hit by a projectile.
    void SetExpression(int expressionId);
    void ExpressionReset();
    /// Stores the lean side; in the cover mode with side clips, swaps them in the override controller.
    void SetCoverMovementFactor(int value);
    /// Picks one of the five celebrations at random (see the .cpp) and sets it.
    void RandomVictoryBehaviour(bool start);
    /// Stores `behaviour`; with `start`, CoverIdle and then "Victory Behaviour" := its value.
    void SetVictoryBehaviour(PlayerVictoryBehaviour behaviour, bool start);
    /// ChangeState(CoverIdle); bound to every enemy death while enabled.
    void SetAnimationSateToIdle();
    void SetAnimBool(const std::string& boolName, bool value);
    bool GetAnimBool(const std::string& boolName) const;
    void ResetFreeTimeAnimations();
    void ResetFreeTimeIdleAnimationCounter();
    void ResetFreeTimeIdleAnimationId();

    /// The squash tween is running.
    bool IsLaughing() const { return _laughTween.IsActive(); }
    engine::Animator* Anim() const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void FindSiblings();
    IExpressionController* ExpressionControllerOf() const;
    IFaceLookController* FaceLookControllerOf() const;
    void SetStateBools(animationStates state);
    void SetCoverLayers(bool on);
    void FaceLook(bool on);
    void ShowShopButton(bool show);
    void StartLaugh();
    void KillLaugh();
    void PlayCoverFaceExpression();
    void CrossFadeTo(animationStates state);
    engine::Routine CoverToIdle();

    engine::Tween _laughTween;
    engine::Ref<PlayerCoverController> _playerCoverController;
    /// The sibling implementing IExpressionController (a component), if any.
    engine::Ref<engine::Component> _expressionController;
    /// The child implementing IFaceLookController (a component), if any.
    engine::Ref<engine::Component> _faceLookController;
    bool warnedNoAnimator_ = false;
    /// Intialize's Run change is made even when the state is already Run.
    bool forceChange_ = false;
};

}  // namespace game
