/*
 * Runs the intro as a timed sequence in two stages. OnStart schedules the gate, tyre and kid steps
 * by delay; the kid step then starts AnimateCamera as a repeating call, which paces the camera
 * shots and their captions. currentIndex picks the shot for both AnimateCamera and OnUpdate, and
 * MoveCam lets OnUpdate glide only while a shot is on. When the shots run out, AnimateCamera
 * cancels its own repetition and hands over to gameplay.
 */
#include "game/story/older/GameStartAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/foundation/LocalizationManager.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/foundation/Typer.h"
#include "game/foundation/TyreSpin.h"
#include "game/story/older/IntroHandOver.h"

namespace game {

void GameStartAnimation::OnWake() {
    // With its animator off, the gate holds its pose until OpenGate switches the animator on.
    if (engine::Animator* gate = gateAnim.Get()) gate->SetEnabled(false);
}

void GameStartAnimation::OnStart() {
    for (const auto& kid : kidsAnimators) {
        if (kid) kid->SetTrigger("sit");
    }
    // The three delays count from this moment, not from one another, so the kids run 6.5 - 6 = 0.5
    // s after the tyres stop.
    Invoke(&GameStartAnimation::OpenGate, kOpenGateAt);
    Invoke(&GameStartAnimation::StopTyres, kStopTyresAt);
    Invoke(&GameStartAnimation::RunKidsOutOfJeepToRespectivePositions, kKidsRunAt);
}

void GameStartAnimation::OnDisable() {
    CancelInvoke();
}

void GameStartAnimation::OpenGate() {
    if (engine::Animator* gate = gateAnim.Get()) gate->SetEnabled(true);
}

void GameStartAnimation::StopTyres() {
    for (const auto& tyre : tyres) {
        if (tyre) tyre->SetEnabled(false);
    }
}

void GameStartAnimation::RunKidsOutOfJeepToRespectivePositions() {
    // Kid i belongs to target i, so an empty entry is skipped without shifting the others. A kid
    // with no target still gets its "Run" trigger, but no destination.
    for (size_t i = 0; i < kidsAnimators.size(); ++i) {
        engine::Animator* kid = kidsAnimators[i].Get();
        if (!kid) continue;
        engine::NavMeshAgent* agent = kid->GetComponent<engine::NavMeshAgent>();
        if (!agent) agent = kid->GetComponentInParent<engine::NavMeshAgent>();
        const engine::Transform* mark = intro::Mark(navMeshTargets, static_cast<int>(i));
        if (agent) {
            agent->SetEnabled(true);
            if (mark) agent->SetDestination(mark->Position());
        }
        kid->SetTrigger("Run");
    }
    if (engine::SceneObject* flash = blackout.Get()) flash->SetActive(true);
    // The first shot comes at 6.5 + 3.5 = 10 s. Four shots start at 10, 19, 28 and 37 s, and the
    // fifth call, at 46 s, ends the tour.
    InvokeRepeating(&GameStartAnimation::AnimateCamera, kFirstShotAfter, kShotLength);
}

void GameStartAnimation::AnimateCamera() {
    // The last caption may still be typing; it is stopped so that two routines don't write to the
    // same Typer.
    if (caption_) StopRoutine(caption_);
    caption_ = {};
    ++currentIndex;
    MoveCam = true;
    if (currentIndex < static_cast<int>(camPositions.size())) {
        // Captions have their own counter, which stops at the end of text_keys: with three keys
        // and four shots, the fourth shot runs without a caption.
        if (textindex < static_cast<int>(text_keys.size())) TypeCaption(text_keys[textindex++]);
        intro::PlaceAt(animCamera.Get(), intro::Mark(camPositions, currentIndex));
        return;
    }
    MoveCam = false;
    // Ends the repetition that called this method; otherwise it would return every 9 s and push
    // currentIndex further.
    CancelInvoke();
    if (handedOver_) return;
    handedOver_ = true;
    intro::HandOverToGameplay(*this);
}

void GameStartAnimation::TypeCaption(const std::string& key) {
    Typer* typer = AnimationText ? AnimationText->GetComponent<Typer>() : nullptr;
    if (!typer) {
        engine::Log::Warning("GameStartAnimation on {}: no Typer on AnimationText; caption {} not shown",
                             Object().Path(), key);
        return;
    }
    const LocalizationManager* strings = LocalizationManager::Instance.Get();
    // Without a LocalizationManager the raw key is typed, so the caption still shows something.
    // The handle is kept for AnimateCamera to stop.
    caption_ = StartRoutine(typer->WriteText(strings ? strings->GetLocalizedValue(key) : key));
}

void GameStartAnimation::OnUpdate() {
    if (!MoveCam) return;
    engine::Transform* camera = animCamera.Get();
    const engine::Transform* target = intro::Mark(camTargets, currentIndex);
    if (!camera || !target) return;
    camera->SetPosition(engine::math::MoveTowards(camera->Position(), target->Position(),
                                                  static_cast<float>(speed) * engine::Time::DeltaTime()));
}

void GameStartAnimation::skip() {
    if (handedOver_) return;
    PlayClick();
    if (engine::SceneObject* flash = blackout.Get()) flash->SetActive(true);
    // Clears the old repetition before starting a new one, so the next shot gets its full 9 s.
    // Gate, tyre and kid steps that are still pending are dropped too. A skip during the last shot
    // makes AnimateCamera run past the list and hand over.
    CancelInvoke();
    InvokeRepeating(&GameStartAnimation::AnimateCamera, 0.0f, kShotLength);
}

REFLECT_COMPONENT(GameStartAnimation,
                  FIELDS(gateAnim, tyres, kidsAnimators, navMeshTargets, animCamera, camPositions, camTargets, speed,
                         blackout, AnimationText, text_keys, currentIndex, MoveCam, textindex),
                  RULES(AtLeast(speed, 0)),
                  OPERATIONS(skip, OpenGate, StopTyres, RunKidsOutOfJeepToRespectivePositions, AnimateCamera));

}  // namespace game
