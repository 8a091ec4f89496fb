// TovekAI: the senses and the line-of-sight services. Sections: helpers; vision parameters; vision check; alert
// tags; contact sense; lines of sight.
//
// Angles at the cone's edge: a hostile target exactly at half the cone is seen and an alert-tag object there is
// not. Both compare with a tolerance of a thousandth of a degree, so that the rounding of the angle computation does
// not decide which side of the edge a point exactly on it falls.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "game/fighters/TovekAI.h"

namespace game {

namespace {

// In degrees. With a 90 degree cone the half angle is 45: a hostile point is accepted up to
// 45.001, an alert-tag object below 44.999.
constexpr float kAngleTolerance = 1e-3f;
// Room for distinct characters in one vision check; once it is full, the remaining colliders are
// not looked at.
constexpr int kMaxCandidates = 5;

// The test works both ways, so a limb's collider matches its root and the root matches the limb.
// Two siblings under one root do not match each other.
bool InHierarchy(const engine::Transform& a, const engine::Transform& b) {
    return a.IsChildOf(b) || b.IsChildOf(a);
}

}  // namespace

// ---- Helpers ----

engine::Vec3 TovekAI::Center() const {
    // The offset is added along the world axes, so turning or scaling the fighter does not move
    // it.
    return GetTransform().Position() + centerPosition;
}

// The head supplies a direction only. VisionCheck() measures its angles from Center(), so the tip
// of the cone stays there even when the head moves.
engine::Vec3 TovekAI::ViewDirection() const {
    const engine::Transform* view = vision.head ? vision.head.Get() : &GetTransform();
    return view->Forward();
}

bool TovekAI::SameCharacter(const engine::Transform& a, const engine::Transform& b) {
    return InHierarchy(a, b);
}

// Exact comparison with the whole tag. With an empty list nothing is hostile, and VisionCheck()
// can then react to alert tags alone.
bool TovekAI::IsHostileTag(std::string_view tag) const {
    return std::find(vision.hostileTags.begin(), vision.hostileTags.end(), tag) != vision.hostileTags.end();
}

// A world height, not a height above the ground. With centerPosition.y = 1, the view transform at
// y = 0 and the default levels 1 and 0, the limit is 2.
float TovekAI::SightHeightLimit() const {
    const engine::Transform* view = visionT ? visionT.Get() : &GetTransform();
    return centerPosition.y + view->Position().y + vision.sightLevel + vision.maxSightLevel;
}

// Measures to enemyColPoint, the point last recorded for the enemy, not to its current transform.
// Write enemyColPoint before calling this, or the distances describe the previous point.
void TovekAI::RefreshEnemyDistances() {
    const engine::Vec3 offset = ValidateYPoint(enemyColPoint) - GetTransform().Position();
    distanceToEnemySqrMag = engine::math::SqrMagnitude(offset);
    distanceToEnemy = std::sqrt(distanceToEnemySqrMag);
}

// ---- Vision parameters ----

void TovekAI::VisionParameters(float& angle, float& range) const {
    const TovekAISpace::Vision& v = vision;
    switch (state) {
        case State::normal:
            angle = v.visionDuringNormalState.coneAngle;
            range = v.visionDuringNormalState.sightRange;
            return;
        case State::alert:
        case State::sawAlertTag:
        case State::returningToAlert:
            angle = v.visionDuringAlertState.coneAngle;
            range = v.visionDuringAlertState.sightRange;
            return;
        case State::attack:
            // Without alwaysApply, an attacking fighter that has lost its enemy falls back to the
            // alert cone until enemyToAttack is set again.
            if (v.visionDuringAttackState.alwaysApply || enemyToAttack) {
                angle = v.visionDuringAttackState.coneAngle;
                range = v.visionDuringAttackState.sightRange;
            } else {
                angle = v.visionDuringAlertState.coneAngle;
                range = v.visionDuringAlertState.sightRange;
            }
            return;
        case State::goingToCover:
        case State::surprised:
            angle = v.visionDuringAttackState.coneAngle;
            range = v.visionDuringAttackState.sightRange;
            return;
        case State::distracted:
            angle = PreviousStateVAngle();
            range = PreviousStateVRange();
            return;
        case State::hit:
        case State::death: break;
    }
    // A zero range makes VisionCheck() skip its overlap query, so it finds no candidates.
    angle = 0.0f;
    range = 0.0f;
}

float TovekAI::PreviousStateVAngle() const {
    // Distract() can store other states than these three in previousState; for them both angle and
    // range are zero and the distracted fighter sees nothing.
    switch (previousState) {
        case State::normal: return vision.visionDuringNormalState.coneAngle;
        case State::alert: return vision.visionDuringAlertState.coneAngle;
        case State::attack: return vision.visionDuringAttackState.coneAngle;
        default: return 0.0f;
    }
}

float TovekAI::PreviousStateVRange() const {
    switch (previousState) {
        case State::normal: return vision.visionDuringNormalState.sightRange;
        case State::alert: return vision.visionDuringAlertState.sightRange;
        case State::attack: return vision.visionDuringAttackState.sightRange;
        default: return 0.0f;
    }
}

// ---- Vision check ----

void TovekAI::VisionCheck() {
    // Returns before the counter is touched, so the wait resumes where it stopped once the fighter
    // leaves the hit state.
    if (state == State::hit || state == State::death) return;
    // Counts calls, not seconds. With pulseRate 2 and the counter at 0, two calls only raise it to
    // 2 and the third resets it and looks; with 0 each call looks.
    if (visionCheckElapsed < vision.pulseRate) {
        ++visionCheckElapsed;
        return;
    }
    visionCheckElapsed = 0;

    float coneAngle = 0.0f;
    float range = 0.0f;
    VisionParameters(coneAngle, range);
    const float halfAngle = coneAngle * 0.5f;
    const engine::Vec3 position = GetTransform().Position();
    const engine::Vec3 center = Center();
    const engine::Vec3 view = ViewDirection();
    // The sphere is centred on the transform's position, while angles and nearest points are taken
    // from Center(). The number of colliders considered is bounded by visionBuffer_.
    const int found = range > 0.0f ? engine::Physics::OverlapSphereNonAlloc(position, range, visionBuffer_,
                                                                            vision.hostileAndAlertLayers)
                                   : 0;

    std::array<VisionCandidate, kMaxCandidates> candidates{};
    int count = 0;
    for (int i = 0; i < found; ++i) {
        engine::Collider* collider = visionBuffer_[i];
        if (!collider || collider->IsDestroying()) continue;
        engine::SceneObject& other = collider->Object();
        const engine::Transform& otherT = other.GetTransform();
        // The fighter's own body colliders can lie on the searched layers; without this they could
        // be taken for targets.
        if (InHierarchy(otherT, GetTransform())) continue;
        // Matches the companion's own object and its ancestors.
        if (companionMode && companionTo && companionTo->IsChildOf(otherT)) continue;

        // A fighter already in a fight is not drawn away by alert tags.
        if (state != State::attack && state != State::goingToCover && state != State::hit) {
            const int tagIndex = vision.GetAlertTagIndex(other.Tag());
            // Measured to the object's pivot, whereas the hostile test below uses the collider's
            // nearest point.
            if (tagIndex >= 0 && engine::math::Angle(view, otherT.Position() - center) < halfAngle - kAngleTolerance) {
                const engine::Vec3 nearest = collider->ClosestPoint(center);
                if (otherT.Position().y - SightHeightLimit() > 0.0f) continue;
                // Applied whatever useMinLevel says. With the fighter at y = 0 and
                // centerPosition.y = 1, a nearest point at 0.5 is skipped; one level with the
                // centre gives exactly 1 and passes.
                if (std::fabs(position.y - nearest.y) < centerPosition.y) continue;
                SawAlertTag(*collider, tagIndex);
            }
        }
        // Comes after the alert-tag step, so a friendly fighter can still react to an alert tag
        // but gathers no hostile candidates. Returning here also leaves enemyToAttack as it was.
        if (friendly) return;
        if (count >= kMaxCandidates) break;

        if (!IsHostileTag(other.Tag())) continue;
        const engine::Vec3 nearest = collider->ClosestPoint(center);
        // Using the nearest point lets a wide target count when only its edge reaches into the
        // cone.
        if (engine::math::Angle(view, nearest - center) > halfAngle + kAngleTolerance) continue;
        if (nearest.y - SightHeightLimit() > 0.0f) continue;
        const bool closeLooking = state == State::attack || state == State::goingToCover || state == State::surprised;
        // The point is raised by 0.1 before comparing. With the fighter at y = 0 and
        // centerPosition.y = 1, a nearest point at 0.8 gives 0.9 and is skipped, one at 0.95 gives
        // 1.05 and passes.
        if (vision.useMinLevel && !closeLooking && std::fabs(position.y - (nearest.y + 0.1f)) < centerPosition.y)
            continue;
        // Keeps the several colliders of one body from filling the five places, and saves casting
        // rays at a character that has already been accepted.
        const bool sameAsCandidate =
            std::any_of(candidates.begin(), candidates.begin() + count,
                        [&](const VisionCandidate& c) { return InHierarchy(c.collider->GetTransform(), otherT); });
        if (sameAsCandidate) continue;

        // In a fight with cover the rays ignore obstacles that are outside hostileAndAlertLayers,
        // so an enemy behind such cover still counts as seen.
        const bool coverFight = coverShooterMode && (state == State::attack || state == State::goingToCover);
        const int layers = coverFight ? static_cast<int>(vision.hostileAndAlertLayers)
                                      : (vision.layersToDetect | vision.hostileAndAlertLayers);
        const int colliders = static_cast<int>(other.GetComponentsInChildren<engine::Collider>().size());
        // Bodies with more colliders need more clear rays: 2 or 3 colliders ask for 1, 4 ask for 2
        // and 7 ask for 3.
        const int score = colliders < 3 ? 1 : colliders / 2;
        if (RayCastObjectColliders(other, layers, score) && count < kMaxCandidates)
            candidates[count++] = {collider, nearest};
    }

    // The state is left alone here. The distances are still refreshed, against the last recorded
    // enemyColPoint, because the fighter may have moved since.
    if (count == 0) {
        enemyToAttack.Reset();
        ignoredEnemy.Reset();
        RefreshEnemyDistances();
        return;
    }
    TakeNearestCandidate(std::span<VisionCandidate>(candidates.data(), count));
}

// Needs at least one candidate, since front() is read unconditionally. Ranking uses the distance
// to each collider's transform, and ties keep the order of the overlap query.
void TovekAI::TakeNearestCandidate(std::span<VisionCandidate> candidates) {
    const engine::Vec3 position = GetTransform().Position();
    std::stable_sort(candidates.begin(), candidates.end(), [&](const VisionCandidate& a, const VisionCandidate& b) {
        return engine::math::Distance(position, a.collider->GetTransform().Position()) <
               engine::math::Distance(position, b.collider->GetTransform().Position());
    });
    const VisionCandidate& nearest = candidates.front();

    if (ignoreUnreachableEnemy && !IsPathReachable(nearest.collider->GetTransform().Position())) {
        // While the ignored collider is still among those seen, nothing is done, so the fighter is
        // not sent to a new fallback point at each check.
        const bool stillIgnored =
            ignoredEnemy && std::any_of(candidates.begin(), candidates.end(),
                                        [&](const VisionCandidate& c) { return c.collider == ignoredEnemy.Get(); });
        if (stillIgnored) return;
        // Cleared first because IgnoreEnemy() returns without storing the new collider in some
        // states; the old one would otherwise remain.
        ignoredEnemy.Reset();
        IgnoreEnemy(nearest.collider);
        return;
    }

    // The enemy's data is complete before any state change: Surprised() reads enemyToAttack for
    // the position it stores, and RefreshEnemyDistances() reads enemyColPoint.
    enemyToAttack = &nearest.collider->Object();
    enemyColPoint = nearest.nearest;
    checkEnemyPosition = engine::math::Zero();
    captureEnemyTimeStamp = static_cast<float>(engine::Time::TimeSinceStart());
    RefreshEnemyDistances();

    // States already engaged keep running with the refreshed enemy. A fighter that was in normal,
    // directly or before a distraction, goes through Surprised(); one that was already alert
    // attacks at once.
    switch (state) {
        case State::attack:
        case State::goingToCover:
        case State::surprised:
        case State::hit:
        case State::death: return;
        case State::normal: Surprised(); return;
        case State::distracted:
            if (previousState == State::normal) {
                Surprised();
                return;
            }
            break;
        default: break;
    }
    SetState(State::attack);
}

// ---- Alert tags ----

void TovekAI::SawAlertTag(engine::Collider& alertObj, int index) {
    if (index < 0 || index >= static_cast<int>(vision.alertTags.size())) return;
    engine::SceneObject& object = alertObj.Object();
    // Copied before SetTag() below replaces it, so the name that caused the reaction stays
    // available.
    sawAlertTagName = object.Tag();
    sawAlertTagObject = &object.GetTransform();
    const engine::Vec3 size = alertObj.Bounds().Size();
    // The second argument grows with the object's footprint: a box 2 wide and 1 deep passes 3.
    sawAlertTagPos = GetSamplePosition(ValidateYPoint(object.GetTransform().Position()), size.x + size.z);

    // When no ray gets through, the object keeps its tag and the fighter its state, so a later
    // check can try again. The sawAlertTag fields above have been overwritten by then all the
    // same.
    if (!RayCastObjectColliders(object, vision.layersToDetect | vision.hostileAndAlertLayers, 1)) return;
    const TovekAISpace::AlertTags& entry = vision.alertTags[index];
    // A missing behaviour is only reported; the retagging and the state change still happen.
    if (!entry.behaviourScript)
        engine::Log::Info("Alert Tag: " + sawAlertTagName + " behaviour is empty so nothing will be enabled.");
    // The tag belongs to the object, so the change also affects other fighters looking for the old
    // tag.
    object.SetTag(entry.fallBackTag.empty() ? "Untagged" : entry.fallBackTag);
    SetState(State::sawAlertTag);
}

// ---- Contact sense ----

void TovekAI::SurroundingsCheck() {
    // Touch is a fallback for sight: as soon as VisionCheck() has set an enemy, this sense stops.
    if (!checkEnemyContact || friendly || enemyToAttack || state == State::hit || state == State::death) return;
    engine::SceneObject* other = CheckSurroundingForTarget();
    if (!other) return;
    const engine::Transform& otherT = other->GetTransform();
    if (companionTo && companionTo->IsChildOf(otherT)) return;
    if (InHierarchy(otherT, GetTransform())) return;

    if (ignoreUnreachableEnemy && !IsPathReachable(otherT.Position())) {
        if (ignoredEnemy && InHierarchy(ignoredEnemy->GetTransform(), otherT)) return;
        ignoredEnemy.Reset();
        // contactCollider_ was set by CheckSurroundingForTarget() just above, which returns only
        // the object.
        IgnoreEnemy(contactCollider_.Get());
        return;
    }
    if (state == State::normal) {
        // Records the place to check without entering attack, leaving it to Surprised() to choose
        // between the surprised and attack states.
        SetEnemy(other, false, false);
        Surprised();
    } else if (state == State::distracted && previousState == State::normal) {
        Surprised();
    } else {
        SetEnemy(other, true, false);
    }
}

engine::SceneObject* TovekAI::CheckSurroundingForTarget() {
    if (state == State::attack || state == State::goingToCover || state == State::surprised) return nullptr;
    // Does the query on each fifth call that gets this far. The fighting states return first, so
    // they hold the count instead of advancing it.
    if (++surroundingsElapsed < 5) return nullptr;
    surroundingsElapsed = 0;

    std::array<engine::Collider*, 13> found{};
    const int count =
        engine::Physics::OverlapSphereNonAlloc(Center(), enemyContactRadius, found, vision.hostileAndAlertLayers);
    const int layers = vision.layersToDetect | vision.hostileAndAlertLayers;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& other = found[i]->Object();
        if (InHierarchy(other.GetTransform(), GetTransform())) continue;
        if (!IsHostileTag(other.Tag())) continue;
        // Written before the ray test. SetEnemy() does not fill enemyToAttack, so on the contact
        // path Surprised() has no enemy to read and relies on this value.
        enemyPosOnSurprised = other.GetTransform().Position();
        // One clear ray is enough at contact range, however many colliders the target has.
        if (RayCastObjectColliders(other, layers, 1)) {
            contactCollider_ = found[i];
            return &other;
        }
    }
    return nullptr;
}

// ---- Lines of sight ----

bool TovekAI::RayCastObjectColliders(engine::SceneObject& go, int layersToHit, int minDetectionScore) {
    const engine::Vec3 center = Center();
    const engine::Vec3 position = GetTransform().Position();
    // Single-ray mode can score 0 or 1 only. An object without a collider of its own scores
    // nothing, so it passes only when nothing is demanded.
    if (!vision.multiRayVision) {
        const engine::Collider* own = go.GetComponent<engine::Collider>();
        if (!own) return minDetectionScore <= 0;
        // Measured to the pivot, with 5 added so that surfaces beyond the pivot are still reached:
        // a pivot 8 away gives a ray of 13.
        const float length = engine::math::Distance(go.GetTransform().Position(), center) + 5.0f;
        const bool seen =
            CheckTargetVisibleWithRay(go, center, own->ClosestPoint(center) - center, length, layersToHit);
        return (seen ? 1 : 0) >= minDetectionScore;
    }

    int score = 0;
    // The loop below returns true only after a successful ray, so a demand of zero or less has to
    // be met here.
    if (score >= minDetectionScore) return true;
    for (engine::Collider* collider : go.GetComponentsInChildren<engine::Collider>()) {
        const float length = engine::math::Distance(position, collider->GetTransform().Position()) + 5.0f;
        const engine::Bounds bounds = collider->Bounds();
        const engine::Vec3 c = bounds.center;
        const engine::Vec3 e = bounds.extents;
        // Aims at the point nearest the fighter and at the two upper corners on the box's +z side.
        // Centre (0, 1, 0) with extents (0.5, 1, 0.25) gives the corners (0.5, 2, 0.25) and (-0.5,
        // 2, 0.25), so a target showing only its upper part can still score.
        const std::array<engine::Vec3, 3> aims = {collider->ClosestPoint(center), collider->ClosestPoint(c + e),
                                                  collider->ClosestPoint({c.x - e.x, c.y + e.y, c.z + e.z})};
        for (const engine::Vec3& aim : aims) {
            if (CheckTargetVisibleWithRay(go, center, aim - center, length, layersToHit) &&
                ++score >= minDetectionScore)
                return true;  // the rest cannot lower the score
        }
    }
    return false;
}

// Despite its name, startDir is the ray's origin; targetDir is the direction and need not have
// unit length.
bool TovekAI::CheckTargetVisibleWithRay(const engine::SceneObject& target, engine::Vec3 startDir,
                                        engine::Vec3 targetDir, float rayDistance, int layers) {
    // One buffer shared by all fighters: its content lasts until the next call, and two calls must
    // not overlap.
    static std::array<engine::RaycastHit, 32> hits;
    const int count = engine::Physics::RaycastNonAlloc(startDir, targetDir, hits, rayDistance, layers);
    for (int i = 0; i < count; ++i) {
        if (!hits[i].collider) continue;
        const engine::Transform& hitT = hits[i].collider->GetTransform();
        // The first hit that is not part of the fighter decides: the target means visible,
        // anything else blocks the view.
        if (InHierarchy(hitT, target.GetTransform())) return true;
        if (InHierarchy(hitT, GetTransform())) continue;
        return false;
    }
    // Reaching nothing is not a clear view; the target itself has to be hit.
    return false;
}

bool TovekAI::ProbeScores(std::span<const engine::RaycastHit> hits, const engine::SceneObject& go,
                          bool dropZeroPoints) const {
    for (const engine::RaycastHit& hit : hits) {
        if (!hit.collider) continue;
        const engine::Transform& hitT = hit.collider->GetTransform();
        if (InHierarchy(hitT, GetTransform())) continue;
        // A zero distance means the cast began inside that collider, which says nothing about what
        // stands between the fighter and the target.
        if (hit.distance == 0.0f) continue;
        if (dropZeroPoints && hit.point == engine::math::Zero()) continue;
        return InHierarchy(hitT, go.GetTransform());  // the nearest hit left decides
    }
    return false;
}

bool TovekAI::CheckObjectCompletelyVisible(const engine::SceneObject* go, int layersToHit, int minDetectionScore) {
    if (!go) return false;
    const engine::Transform& self = GetTransform();
    // Only the x component is used below, and it is a world-axis value although the offset is
    // applied in the fighter's own space.
    const engine::Vec3 toGo = engine::math::Normalized(go->GetTransform().Position() - self.Position());
    // Clamped as a lower bound first: with a very thin agent the upper bound wins.
    const float high = AgentRadius() * 0.5f;
    // With an agent radius of 0.5 the upper bound is 0.25: x = 0.6 gives 0.25, x = 0.15 stays, and
    // x = -0.8 gives 0.1.
    const float offset = toGo.x < 0.1f ? 0.1f : (toGo.x > high ? high : toGo.x);
    // Relies on distanceToEnemy and enemyColPoint being current. The probes aim at that point, and
    // go only decides whether what they hit counts.
    const float length = distanceToEnemy + 5.0f;
    static std::array<engine::RaycastHit, 15> hits;

    int score = 0;
    for (int probe = 0; probe < 2; ++probe) {  // right of the centre (zero points dropped), then left
        const float side = probe == 0 ? offset : -offset;
        // TransformPoint() turns the sideways offset with the fighter, so the two origins stay on
        // its right and left.
        const engine::Vec3 origin = self.TransformPoint(centerPosition + engine::Vec3(side, 0.0f, 0.0f));
        const int count = engine::Physics::RaycastNonAlloc(origin, enemyColPoint - origin, hits, length, layersToHit);
        if (ProbeScores(std::span<const engine::RaycastHit>(hits.data(), count), *go, probe == 0)) ++score;
    }
    const engine::Vec3 center = Center();
    // The third probe has a radius of 0.1, so a gap narrower than 0.2 does not let it through.
    const int count =
        engine::Physics::SphereCastNonAlloc(center, 0.1f, enemyColPoint - center, hits, length, layersToHit);
    if (ProbeScores(std::span<const engine::RaycastHit>(hits.data(), count), *go, false)) ++score;
    // Three probes can score at most 3, so a higher demand is capped: asking for 5 means that all
    // three must succeed.
    return score >= std::min(minDetectionScore, 3);
}

}  // namespace game
