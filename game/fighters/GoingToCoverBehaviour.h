#pragma once
// GoingToCoverBehaviour: the goingToCover slot of a cover-shooter fighter. It picks a cover object between the
// fighter and its enemy (nearest first, on `coverLayers`, within `searchDistance`): one whose navigation edge faces
// away from the enemy, is reachable and hides the fighter, else the same tests 2 m behind the cover. It runs
// there, crouches (`lowCoverAnim`) or stands (`highCoverAnim`) by the cover's height, lowers the fighter's centre
// behind a low cover and turns its back to the cover. When the enemy sees it there (the cover is blown) it attacks
// or looks for another cover, by the cover shooter's `coverBlownDecision`.
//
// A cover is marked held (TovekAICoverManager) while the fighter holds it, and let go when the behaviour is
// disabled and every frame of the cover shooter, so two fighters never share a cover. Without a usable cover the
// fighter fights from where it is through the cover shooter's FoundNoCover(); a search that found nothing is
// retried only every kFailedSearchRetryFrames frames (the fight goes on every frame meanwhile).

#include <string>

#include "engine/content/LayerMask.h"
#include "engine/core/Ref.h"
#include "game/fighters/CoverProperties.h"
#include "game/fighters/TovekAIBehaviour.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game::TovekAISpace {

class CoverShooterBehaviour;

class GoingToCoverBehaviour final : public TovekAIBehaviour {
    SOAK_COMPONENT(GoingToCoverBehaviour)
public:
    /// Frames between two cover searches after one found nothing.
    static constexpr int kFailedSearchRetryFrames = 10;

    // ---- Settings (content) ----

    /// Layers of cover objects.
    engine::LayerMask coverLayers;
    /// Cosine between a cover edge's normal and the direction to the enemy below which the edge hides. [-1, 1]
    float hideSensitivity = -0.25f;
    /// Radius of the cover search around the fighter, metres. [>= 0]
    float searchDistance = 25.0f;
    bool showSearchDistance = false;  ///< Editor drawing; not read.
    /// Lower covers are never chosen, metres.
    float minCoverHeight = 1.0f;
    /// From this height on the fighter stands behind the cover, else it crouches, metres.
    float highCoverHeight = 3.0f;
    std::string highCoverAnim;
    std::string lowCoverAnim;
    float coverAnimT = 0.25f;
    /// In cover, turn the back to the cover's surface.
    bool rotateToCoverNormal = true;
    /// Degrees per second.
    float rotateToCoverSpeed = 300.0f;
    /// The attack-order wait runs only once the fighter is in cover.
    bool onlyAttackAfterCover = false;
    /// Play the GoingToCover clip when a cover is chosen: always, or with probability 1/2.
    bool playAudioOnGoingToCover = false;
    bool alwaysPlayAudio = false;

    // ---- Readable state ----

    /// The cover the fighter last ran to.
    engine::Ref<engine::Transform> lastCover;
    const CoverProperties& Cover() const { return coverProps; }

    // ---- Operations ----

    /// Lets go of the cover (its marker is cleared when this fighter holds it).
    void RemoveCoverOccupation();
    /// The fighter's Attack().
    void AttackFromCover();
    /// Searches a cover, avoiding `coverToAvoid` (none: nothing); true when one was chosen.
    bool FindCover(engine::Transform* coverToAvoid);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnStateEnter() override;
    void OnStateExit() override;

private:
    bool StillGoingToCover() const;
    bool IsCandidate(engine::Collider& collider, engine::Transform* coverToAvoid, engine::Transform* enemyCover,
                     bool avoidLastCover) const;
    bool TryCover(engine::Collider& collider);
    /// Reachable, and the enemy is not seen from there at `checkHeight`.
    bool PointHides(engine::Vec3 point, float checkHeight);
    void ChooseCover(engine::Collider& collider, engine::Vec3 edgePoint);
    bool ChangeCoverDraw() const;
    void TakeCover();
    void LowerCenter();
    void TurnToCoverNormal();
    void CheckCoverBlown();

    TovekAI* ai_ = nullptr;  // this frame's fighter
    engine::Ref<CoverShooterBehaviour> coverShooter;
    CoverProperties coverProps;
    int searchCooldown_ = 0;
};

}  // namespace game::TovekAISpace
