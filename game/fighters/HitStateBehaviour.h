#pragma once
// HitStateBehaviour: the fighter's behaviour in `hit`. A plain hit plays one of `hitAnims` (drawn at random) and
// waits its duration; every further hit restarts that wait, but the animation only restarts once `hitAnimGap`
// seconds have passed since it last started. A knock-out turns the fighter into a ragdoll pushed by
// `knockOutForce`, waits until the body has lain at rest for `knockOutDuration`, puts the root under the hips, blends
// every bone over `ragdollToStandSpeed` into the first frame of the face-up or face-down stand-up clip, plays that
// state and waits for its end.
//
// When the reaction is over the fighter goes back to the fight, by precedence: hit in cover (cover-shooter mode) ->
// goingToCover; fleeing -> attack; hit by someone -> that enemy (hit by its own child object -> alert); still an
// enemy -> attack; otherwise alert. A hit may call the fighters around (`agentLayersToCall`) to help.
//
// The core raises `hitRegistered` and `knockOutRegister` and sets `hitEnemy`, `callOthersOnHit` and
// `hitWhileInCover` before it switches to `hit`; this behaviour consumes them.

#include <string>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/fighters/HitStateTypes.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::TovekAISpace {

class HitStateBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(HitStateBehaviour)
public:
    /// Hit reactions; one is drawn at random per hit.
    std::vector<HitData> hitAnims;
    /// Cross-fade of the hit animations, seconds. [>= 0]
    float hitAnimT = 0.2f;
    /// Seconds before a further hit may restart the animation. [>= 0]
    float hitAnimGap = 0.3f;
    /// Seconds the ragdoll lies at rest before standing up. [>= 0]
    float knockOutDuration = 3.0f;
    /// Stand-up clips, each with an animator state of the same name.
    std::string faceUpStandClipName;
    std::string faceDownStandClipName;
    /// Seconds to blend the bones from the ragdoll pose into the stand-up pose. [>= 0]
    float ragdollToStandSpeed = 0.3f;
    /// The ragdoll's hip; the fighter's hipBone when empty.
    engine::Ref<engine::Transform> hipBone;
    /// No push on a knock-out.
    bool useNaturalVelocity = false;
    /// Impulse on the hip at a knock-out, in the fighter's local space.
    engine::Vec3 knockOutForce{0.0f};
    /// A hit cancels the attack order.
    bool cancelAttackOnHit = false;
    /// Play the Hit clip on a hit (once per state): always with alwaysPlayAudio, else every other time on average.
    bool playAudio = false;
    bool alwaysPlayAudio = true;
    /// Metres around the fighter's centre in which a hit calls others. [>= 0]
    float callOthersRadius = 5.0f;
    /// Layers of the fighters to call.
    engine::LayerMask agentLayersToCall = engine::LayerMask::Nothing();
    bool showCallRadius = false;  ///< Editor drawing; not read.

    /// Clears the reaction, gap, bone-blend and stand-up timers.
    void ResetTimers();

    /// Where a knock-out stands (None for a plain hit).
    RagdollState CurrentRagdollState() const { return ragdollState; }
    /// The stand-up state chosen for the running knock-out (empty before the blend).
    const std::string& StandUpAnim() const { return currGetUpAnim; }
    /// Whether the fighter's ragdoll has come to rest: at least half its bodies (integer half; the only one when
    /// there is one) move slower than 0.3 on every axis.
    static bool RagdollAtRest(TovekAI& fighter);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    static constexpr float kRestSpeed = 0.3f;

    engine::Transform* Hip();
    void StartKnockOut(TovekAI& ai);
    void CollectBones(TovekAI& ai);
    void TriggerRagdoll(TovekAI& ai);

    void UpdatePlainHit(TovekAI& ai);
    void RegisterHit(TovekAI& ai);
    void UpdateLyingDown(TovekAI& ai);
    void UpdateBoneBlend(TovekAI& ai);
    void UpdateStandingUp(TovekAI& ai);

    /// Turns (face up) and moves the root under the hips without moving the body.
    void AlignRootToHips(TovekAI& ai);
    void AlignRootRotationToHips(engine::Transform& hip);
    void AlignRootPositionToHips(TovekAI& ai, engine::Transform& hip);
    /// The bones' current local poses.
    void RecordPose(std::vector<BoneTransform>& into) const;
    /// Picks the stand-up clip by the way the body lies and records its first frame in standUpBoneTransforms.
    void SampleStandUpPose(TovekAI& ai);
    void SetRootHeight(float y);

    void PlayHitAudio(TovekAI& ai);
    void CallOthers(TovekAI& ai);
    void FinishHitState(TovekAI& ai);

    bool playedAudio = false;
    float _duration = 0.0f;
    float _gapTimer = 0.0f;
    float hitDuration = 0.0f;
    RagdollState ragdollState = RagdollState::None;
    std::vector<BoneTransform> standUpBoneTransforms;
    std::vector<BoneTransform> ragdollBoneTransforms;
    std::vector<engine::Ref<engine::Transform>> bones;
    engine::Ref<engine::Rigidbody> hipRigidbody;
    float elapsedResetBonesTime = 0.0f;
    float posY = 0.0f;
    float facePos = 0.0f;
    float standingUpTimer = 0.0f;
    std::string currGetUpAnim;
    int lastRegisteredKnockOuts = 0;
};

}  // namespace game::TovekAISpace
