/*
 * Drives a fighter to a hiding place and keeps it there, one step per frame while the goingToCover
 * state lasts. OnUpdate() either searches through FindCover() or, once coverProps names a cover,
 * moves to its point and runs TakeCover() on the frames spent there. A search filters the
 * colliders in range, sorts them by distance and stops at the first one TryCover() accepts. Calls
 * into the fighter or the cover shooter can end the state midway, so StillGoingToCover() is asked
 * again before work that assumes it.
 */
#include "game/fighters/GoingToCoverBehaviour.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/fighters/CoverShooterBehaviour.h"
#include "game/fighters/TovekAICoverManager.h"

namespace game::TovekAISpace {

namespace {

constexpr float kCoverMarginToEnemyRange = 2.0f;  // a cover must lie this much inside distanceFromEnemy
// Metres behind the cover's position, seen from the enemy, where TryCover() looks for a second
// edge.
constexpr float kFarSideDistance = 2.0f;
// A cover must top the default centre by this margin to be tested at full centre height;
// LowerCenter() applies the same margin before it lowers the centre.
constexpr float kTallerThanCentre = 0.2f;

bool Coin() {
    return engine::Random::Value() < 0.5f;
}

}  // namespace

// ---- Lifecycle ----

void GoingToCoverBehaviour::OnStart() {
    RequireFighter();
    coverShooter = GetComponent<CoverShooterBehaviour>();
    DisableUnlessIn({TovekAI::State::goingToCover});
}

void GoingToCoverBehaviour::OnStateEnter() {
    // A wait left over from an earlier visit must not delay the first search of this one.
    searchCooldown_ = 0;
}

// Undoes what the state changed on shared objects: the mark on the cover, and the centre, which
// would otherwise stay lowered in the next state.
void GoingToCoverBehaviour::OnStateExit() {
    RemoveCoverOccupation();
    if (TovekAI* ai = Fighter()) {
        ai->centerPosition = ai->defaultCenterPos;
        ai->tookCover = false;
    }
}

bool GoingToCoverBehaviour::StillGoingToCover() const {
    return Enabled() && ai_ && ai_->state == TovekAI::State::goingToCover;
}

// ---- Frame ----

void GoingToCoverBehaviour::OnUpdate() {
    ai_ = Fighter();
    if (!ai_) return;
    // Looked up again while empty, so a cover shooter added after OnStart() is still picked up.
    if (!coverShooter) coverShooter = GetComponent<CoverShooterBehaviour>();
    if (!ai_->coverShooterMode || ai_->friendly || !coverShooter) {
        ai_->SetState(TovekAI::State::attack);
        return;
    }
    coverShooter->CallOthers();
    if (!onlyAttackAfterCover) coverShooter->TimeUntilAttack();
    // The calls above may have moved the fighter to another state; going on would steer it against
    // the behaviour that now owns it.
    if (!StillGoingToCover()) return;
    if (!ai_->enemyToAttack) {
        ai_->SetState(TovekAI::State::attack);
        return;
    }
    // A cover chosen by FindCover() is acted on from the next frame. lastCover survives
    // RemoveCoverOccupation(), which lets a later search avoid the cover just left.
    if (coverProps.cover) {
        lastCover = coverProps.cover;
        // True means the point is reached, so TakeCover() repeats on each frame spent there. On
        // the way the centre is put back to its default, since an earlier cover may have lowered
        // it.
        if (ai_->MoveTo(coverProps.coverPoint, coverShooter->moveSpeed, coverShooter->turnSpeed, coverShooter->moveAnim,
                        coverShooter->idleMoveT, "front", 0.0f))
            TakeCover();
        else
            ai_->centerPosition = ai_->defaultCenterPos;
        return;
    }
    // A failed search leaves 9 here: nine frames only count down and fight on, and the tenth
    // searches again.
    if (searchCooldown_ > 0) {
        --searchCooldown_;
        coverShooter->FoundNoCover();
        return;
    }
    // The flag is read before FindCover() clears it, so a hit in cover rules out that cover for
    // one search only.
    FindCover(ai_->hitWhileInCover ? lastCover.Get() : nullptr);
}

void GoingToCoverBehaviour::AttackFromCover() {
    if (TovekAI* ai = Fighter()) ai->Attack();
}

// ---- Cover search ----

bool GoingToCoverBehaviour::FindCover(engine::Transform* coverToAvoid) {
    // Fetched here too, because this method is public and can run before OnUpdate() has set ai_.
    ai_ = Fighter();
    if (!ai_ || !coverShooter) return false;
    ai_->hitWhileInCover = false;
    ai_->tookCover = false;
    // The sphere query fills at most 20 entries, and only the first `count` of them are valid
    // pointers.
    std::array<engine::Collider*, 20> found{};
    const engine::Vec3 position = GetTransform().Position();
    const int count = engine::Physics::OverlapSphereNonAlloc(position, searchDistance, found, coverLayers);
    engine::Transform* enemyCover = coverShooter->GetTargetCover();
    // The random change of cover applies only when no cover is excluded already and the sphere
    // holds more than one collider, so a lone cover is not lost to the draw.
    const bool avoidLastCover = !coverToAvoid && count > 1 && ChangeCoverDraw();

    std::vector<engine::Collider*> candidates;
    for (int i = 0; i < count; ++i)
        if (IsCandidate(*found[i], coverToAvoid, enemyCover, avoidLastCover)) candidates.push_back(found[i]);
    // Nearest first, since the loop below takes the first cover that passes. Covers at equal
    // distance keep the order of the query.
    std::stable_sort(candidates.begin(), candidates.end(), [&](engine::Collider* a, engine::Collider* b) {
        return engine::math::Distance(position, a->GetTransform().Position()) <
               engine::math::Distance(position, b->GetTransform().Position());
    });
    for (engine::Collider* candidate : candidates)
        if (TryCover(*candidate)) {
            searchCooldown_ = 0;
            return true;
        }
    // Nothing passed: any earlier hold is dropped, so OnUpdate() cannot keep running to a cover
    // this search rejected.
    RemoveCoverOccupation();
    searchCooldown_ = kFailedSearchRetryFrames - 1;
    coverShooter->FoundNoCover();
    return false;
}

// Decides whether the last cover is to be avoided. A higher frequency lowers the bar for the draw:
// 7 needs a number above 3, while 2 needs one above 8. Values below 1 and from 10 up skip the
// draw.
bool GoingToCoverBehaviour::ChangeCoverDraw() const {
    const int frequency = coverShooter->changeCoverFrequency;
    if (frequency < 1) return false;
    if (frequency >= 10) return true;
    return engine::Random::Range(1, 10) > 10 - frequency;
}

// Holds the tests that need no navigation query, so that TryCover() runs only on covers that could
// be used.
bool GoingToCoverBehaviour::IsCandidate(engine::Collider& collider, engine::Transform* coverToAvoid,
                                        engine::Transform* enemyCover, bool avoidLastCover) const {
    engine::Transform& coverT = collider.GetTransform();
    const float toEnemy = engine::math::Distance(ai_->ValidateYPoint(coverT.Position()), ai_->enemyColPoint);
    // With distanceFromEnemy at 15, a cover 12.9 m from the enemy passes and one at 13 m does not.
    if (toEnemy + kCoverMarginToEnemyRange >= coverShooter->distanceFromEnemy) return false;
    if (toEnemy > ai_->vision.visionDuringAttackState.sightRange) return false;
    if (collider.Bounds().Size().y < minCoverHeight) return false;
    if (&coverT == coverToAvoid) return false;
    if (avoidLastCover && lastCover && lastCover->IsChildOf(coverT)) return false;
    if (enemyCover && enemyCover->IsChildOf(coverT)) return false;
    // A cover without a manager counts as free; ChooseCover() adds one when a fighter first takes
    // the cover.
    const auto* manager = collider.Object().GetComponent<TovekAICoverManager>();
    return !(manager && manager->HeldByOther(GetTransform()));
}

// Looks for a hiding edge near the cover, then on its far side. A zero vector from
// GetSamplePosition() is treated as no point found, and the far side is then worked out from the
// cover's own position.
bool GoingToCoverBehaviour::TryCover(engine::Collider& collider) {
    const engine::Bounds bounds = collider.Bounds();
    const float height = bounds.Size().y;
    const float centreHeight = ai_->defaultCenterPos.y;
    // With a centre height of 1.0, a cover of 1.2 m or more is tested at 1.0 and a lower one at
    // 0.5, as the fighter's centre will be lowered behind it.
    const float checkHeight = height >= centreHeight + kTallerThanCentre ? centreHeight : centreHeight / 2.0f;
    // Width plus depth, so the sampling radius grows with the cover's footprint.
    const float range = bounds.Size().x + bounds.Size().z;
    const engine::Vec3 coverPos = collider.GetTransform().Position();
    const engine::Vec3 sample = ai_->GetSamplePosition(coverPos, range);
    engine::NavMeshHit edge;
    if (sample != engine::Vec3(0.0f) && ai_->FindClosestEdge(sample, edge)) {
        const engine::Vec3 toEnemy = engine::math::Normalized(ai_->enemyColPoint - edge.position);
        // The dot product is -1 when the edge normal points straight away from the enemy and 1
        // when it points at it. At -0.25 the two directions must be more than about 104 degrees
        // apart.
        if (engine::math::Dot(edge.normal, toEnemy) < hideSensitivity) {
            // An edge that faces away but is exposed or out of reach rejects the whole cover; the
            // far side is not tried then.
            if (!PointHides(edge.position, checkHeight)) return false;
            ChooseCover(collider, edge.position);
            return true;
        }
    }
    // The near edge faces the enemy: try the far side of the cover.
    const engine::Vec3 from = sample != engine::Vec3(0.0f) ? sample : coverPos;
    // Points from the enemy through the cover: with the enemy at x = 0 and `from` at x = 10 this
    // is +x, so the next sample is taken around 2 m further along x.
    const engine::Vec3 away = -engine::math::Normalized(ai_->enemyColPoint - from);
    const engine::Vec3 farSample = ai_->GetSamplePosition(coverPos + away * kFarSideDistance, range);
    if (farSample == engine::Vec3(0.0f) || !ai_->FindClosestEdge(farSample, edge)) return false;
    const engine::Vec3 toEnemy = engine::math::Normalized(ai_->enemyColPoint - edge.position);
    if (engine::math::Dot(edge.normal, toEnemy) >= hideSensitivity) return false;
    if (!PointHides(edge.position, checkHeight)) return false;
    ChooseCover(collider, edge.position);
    return true;
}

bool GoingToCoverBehaviour::PointHides(engine::Vec3 point, float checkHeight) {
    return ai_->IsPathReachable(point) && !coverShooter->CheckIfTargetSeenFromPoint(point, true, checkHeight);
}

// Marks the cover as held and fills coverProps, which is what switches OnUpdate() from searching
// to moving. The height is stored now because TakeCover() and LowerCenter() choose pose and centre
// by it.
void GoingToCoverBehaviour::ChooseCover(engine::Collider& collider, engine::Vec3 edgePoint) {
    auto* manager = collider.Object().GetComponent<TovekAICoverManager>();
    if (!manager) manager = collider.Object().AddComponent<TovekAICoverManager>();
    manager->occupiedBy = &GetTransform();
    coverProps.cover = &collider.GetTransform();
    coverProps.coverPoint = edgePoint;
    coverProps.coverHeight = collider.Bounds().Size().y;
    coverProps.coverManager = manager;
    if (playAudioOnGoingToCover && !ai_->IsAudioScriptableEmpty() && (alwaysPlayAudio || Coin()))
        ai_->PlayAudio(ai_->audioScriptable->GetAudio(TovekAI::AudioType::GoingToCover));
}

void GoingToCoverBehaviour::RemoveCoverOccupation() {
    coverProps.cover = nullptr;
    // The owner is compared first, so a mark another fighter has set on the same cover meanwhile
    // stays in place.
    if (coverProps.coverManager && coverProps.coverManager->occupiedBy.Get() == &GetTransform())
        coverProps.coverManager->occupiedBy = nullptr;
}

// ---- In cover ----

void GoingToCoverBehaviour::TakeCover() {
    // The order matters: the centre is lowered before CheckCoverBlown() casts from Center(), and
    // the attack wait starts only if the check has not ended the state.
    ai_->animManager.Play(coverProps.coverHeight >= highCoverHeight ? highCoverAnim : lowCoverAnim, coverAnimT);
    LowerCenter();
    TurnToCoverNormal();
    CheckCoverBlown();
    if (!StillGoingToCover()) return;
    if (onlyAttackAfterCover) coverShooter->TimeUntilAttack();
    if (!StillGoingToCover()) return;
    ai_->tookCover = true;
}

// Repeats safely on each frame in cover. With a height of 1.0 and a centre of 1.0, 0.8 is below
// the centre, so it drops to 0.6; on the next frame 0.8 is above 0.6 and nothing changes.
void GoingToCoverBehaviour::LowerCenter() {
    const float height = coverProps.coverHeight;
    if (height - kTallerThanCentre >= ai_->centerPosition.y) return;
    const engine::Vec3 def = ai_->defaultCenterPos;
    // A cover of 0.4 m or less would put the centre at or below the ground, so half the default
    // height is used.
    const float y = height - 0.4f > 0.0f ? height - 0.4f : def.y / 2.0f;
    ai_->centerPosition = engine::Vec3(def.x, y, def.z);
}

void GoingToCoverBehaviour::TurnToCoverNormal() {
    if (!rotateToCoverNormal || !coverProps.cover) return;
    engine::Transform& self = GetTransform();
    const engine::Vec3 toCover = coverProps.cover->Position() - self.Position();
    // At the cover's exact position there is no direction to cast in.
    if (toCover == engine::Vec3(0.0f)) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(self.Position(), engine::math::Normalized(toCover), hit, engine::math::Infinity,
                                  coverLayers) ||
        !hit.collider)
        return;
    const engine::Transform& hitT = hit.collider->GetTransform();
    // The ray may strike some other object on the cover layers first; turning by that surface
    // would face the fighter the wrong way.
    if (!hitT.IsChildOf(*coverProps.cover) && !coverProps.cover->IsChildOf(hitT)) return;
    // The horizontal part of the surface normal: the fighter turns its back to the cover.
    const engine::Vec3 normal{hit.normal.x, 0.0f, hit.normal.z};
    // A floor-like surface has almost no horizontal normal, and normalizing it would give no
    // usable heading.
    if (engine::math::SqrMagnitude(normal) < 1e-6f) return;
    const engine::Quat target = engine::math::LookRotation(engine::math::Normalized(normal));
    // Turns by a limited step: 300 degrees per second at a frame time of 0.02 s is at most 6
    // degrees.
    self.SetRotation(
        engine::math::RotateTowards(self.Rotation(), target, rotateToCoverSpeed * engine::Time::DeltaTime()));
}

// The ray is given 5 m beyond the enemy's point, so it does not stop just short of the target.
void GoingToCoverBehaviour::CheckCoverBlown() {
    engine::SceneObject* enemy = ai_->enemyToAttack.Get();
    if (!enemy) return;
    const engine::Vec3 centre = ai_->Center();
    const engine::Vec3 toEnemy = ai_->enemyColPoint - centre;
    if (!ai_->CheckTargetVisibleWithRay(*enemy, centre, toEnemy, engine::math::Magnitude(toEnemy) + 5.0f,
                                        engine::Physics::AllLayers))
        return;
    // Kept before the switch, because FindCover() overwrites coverProps while it searches.
    engine::Transform* current = coverProps.cover.Get();
    switch (coverShooter->coverBlownDecision) {
        case CoverBlownDecision::TakeCover: FindCover(current); break;
        case CoverBlownDecision::AlwaysAttack: ai_->Attack(); break;
        case CoverBlownDecision::Randomize:
            if (Coin())
                FindCover(current);
            else
                ai_->Attack();
            break;
    }
    // Also lets go of a cover the search above has just chosen: the fighter searches again next frame.
    RemoveCoverOccupation();
}

REFLECT_COMPONENT(GoingToCoverBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(coverLayers, hideSensitivity, searchDistance, showSearchDistance, minCoverHeight,
                         highCoverHeight, highCoverAnim, lowCoverAnim, coverAnimT, rotateToCoverNormal,
                         rotateToCoverSpeed, onlyAttackAfterCover, playAudioOnGoingToCover, alwaysPlayAudio),
                  RULES(Between(hideSensitivity, -1.0f, 1.0f), AtLeast(searchDistance, 0.0f), AtLeast(coverAnimT, 0.0f),
                        AtLeast(rotateToCoverSpeed, 0.0f)),
                  OPERATIONS(RemoveCoverOccupation, AttackFromCover));

}  // namespace game::TovekAISpace
