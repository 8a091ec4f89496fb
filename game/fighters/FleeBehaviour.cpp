/*
 * Runs a fighter away from its enemy, or to a set position when goToPosition is on. Each update
 * flees the current enemy, else the last one remembered, else switches to alert. A free flight
 * picks a point, keeps walking to it while isMoving holds, then picks again, until the enemy is
 * lost and far enough away. A hit interrupts without clearing this memory, so the flight can
 * resume.
 */
#include "game/fighters/FleeBehaviour.h"

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/FighterPointDraws.h"

namespace game {

namespace {

/// The path to setPosition is measured once in this many frames.
constexpr int kPathCheckFrames = 6;

}  // namespace

void FleeBehaviour::OnStart() {
    DisableUnlessIn({TovekAI::State::attack});
}

void FleeBehaviour::OnStateEnter() {
    _framesElapsed = kPathCheckFrames - 1;  // measured on the first frame
    TovekAI* fighter = RequireFighter();
    if (!fighter) return;
    fighter->isFleeing = true;
    // With alwaysPlayAudio no random number is drawn; otherwise the sound plays about half the
    // time.
    if (playAudio && !fighter->IsAudioScriptableEmpty() && (alwaysPlayAudio || engine::Random::Value() < 0.5f))
        fighter->PlayAudio(fighter->audioScriptable->GetAudio(TovekAI::AudioType::Fleeing));
}

void FleeBehaviour::OnStateExit() {
    TovekAI* fighter = Fighter();
    // Leaving early keeps lastEnemy, isMoving and isFleeing as they were.
    if (fighter && fighter->state == TovekAI::State::hit) return;  // the flight goes on after the hit
    lastEnemy.Reset();
    isMoving = false;
    if (fighter) fighter->isFleeing = false;
}

void FleeBehaviour::OnUpdate() {
    TovekAI* fighter = Fighter();
    if (!fighter) return;
    if (engine::SceneObject* enemy = fighter->enemyToAttack.Get()) {
        lastEnemy = enemy;
        Flee(*fighter, *enemy);
    } else if (engine::SceneObject* last = lastEnemy.Get()) {
        Flee(*fighter, *last);
    } else {
        fighter->SetState(TovekAI::State::alert);
    }
}

void FleeBehaviour::Flee(TovekAI& fighter, const engine::SceneObject& enemy) {
    if (goToPosition) {
        RunToSetPosition(fighter);
        return;
    }
    if (isMoving) {
        Move(fighter, fleePosition);
        return;
    }
    const engine::Vec3 position = fighter.GetTransform().Position();
    const engine::Vec3 enemyPosition = enemy.GetTransform().Position();
    // Distance alone does not end the flight: with distanceRun 10, a remembered enemy 12 m away
    // ends it, while one still held in enemyToAttack does not.
    if (engine::math::Distance(position, enemyPosition) >= distanceRun && !fighter.enemyToAttack) {
        fighter.SetState(TovekAI::State::alert);
        return;
    }
    // Mirrors the enemy through the fighter: at x = 4 with the enemy at x = 1, the target is x =
    // 7.
    fleePosition = position + (position - enemyPosition);
    // When the straight line away is blocked, a random point near the fighter serves instead, and
    // its own position if no draw succeeds.
    if (!fighter.IsPathReachable(fleePosition))
        fleePosition = DrawNonZeroSpherePoint(fighter, position, distanceRun, true, position);
    Move(fighter, fleePosition);
}

void FleeBehaviour::RunToSetPosition(TovekAI& fighter) {
    // The counter starts at 5, so the first update reaches 6 and measures; the following five
    // reuse cornersDist.
    if (++_framesElapsed >= kPathCheckFrames) {
        _framesElapsed = 0;
        cornersDist = fighter.CalculateCornersDistanceFrom(fighter.GetTransform().Position(), setPosition);
    }
    // Arrival is judged by path length, not straight distance: with an agent radius of 0.5, the
    // run ends at 1 m or less.
    if (cornersDist > 2.0f * fighter.AgentRadius()) {
        Move(fighter, setPosition);
        return;
    }
    reachEvent.Invoke();
    fighter.SetState(TovekAI::State::alert);
}

void FleeBehaviour::Move(TovekAI& fighter, engine::Vec3 point) {
    const bool arrived = fighter.MoveTo(point, moveSpeed, turnSpeed, moveAnim, moveAnimT, "front", 0.0f);
    // A point that cannot be reached ends this move; the next frame picks another.
    isMoving = !arrived && fighter.isPathReachable;
}

REFLECT_COMPONENT(FleeBehaviour, REFLECT_BASE(TovekAIBehaviour),
                  FIELDS(distanceRun, moveSpeed, turnSpeed, moveAnim, moveAnimT, goToPosition, setPosition,
                         showPosition, reachEvent, playAudio, alwaysPlayAudio),
                  RULES(AtLeast(distanceRun, 0), AtLeast(moveSpeed, 0), AtLeast(turnSpeed, 0), AtLeast(moveAnimT, 0)));

}  // namespace game
