/*
 * Plays the intro as a chain of delayed calls in which one step schedules the next: camerachange,
 * glassbreak, run, camerachange again, then setGamePlay. cameraChangeCount tells camerachange
 * which cut is due and tells skipBtn how far the intro has come. The cuts and stopCamera only
 * place the camera and set flags; OnUpdate reads those flags and does the moving. Both the timed
 * end and the skip finish in setGamePlay.
 */
#include "game/story/older/GlassLevelAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/older/IntroHandOver.h"

namespace game {

void GlassLevelAnimation::OnStart() {
    playerindex = keys::Get(keys::SelectedPlayer);
    // Kept in player_ so that the later run moves the same model that crouches here. All steps
    // that use it are passed over when no model is found.
    player_ = engine::Ref<engine::SceneObject>(intro::SelectedModel(*this, PlayersList));
    if (player_) {
        intro::PlaceAt(&player_->GetTransform(), intro::Mark(playerPos, 0));
        player_->SetActive(true);
        if (engine::Animator* animator = intro::ModelAnimator(player_.Get())) animator->SetTrigger("crouch");
    }
    intro::PlaceAt(animationCamera.Get(), intro::Mark(camerapositions, 0));
    rotateCameraAroundEnemies = true;
    Invoke(&GlassLevelAnimation::camerachange, kFirstCutAt);
}

void GlassLevelAnimation::OnUpdate() {
    engine::Transform* camera = animationCamera.Get();
    if (!camera) return;
    const float dt = engine::Time::DeltaTime();
    // The flags are tested in this order and at most one movement runs per frame, so an orbit flag
    // left on would hold back the drift. The first orbit covers about 6 s * 10 = 60 degrees.
    if (rotateCameraAroundEnemies) {
        if (const engine::Transform* centre = intro::Mark(camerapositions, 1)) {
            camera->RotateAround(centre->Position(), engine::math::Down(), kEnemyOrbitSpeed * dt);
        }
    } else if (rotateCameraAroundPlayer) {
        if (const engine::Transform* mark = intro::Mark(playerPos, 0)) {
            camera->RotateAround(mark->Position(), engine::math::Down(), kPlayerOrbitSpeed * dt);
        }
    } else if (transformCamera) {
        if (const engine::Transform* goal = intro::Mark(camerapositions, 3)) {
            camera->SetPosition(engine::math::MoveTowards(camera->Position(), goal->Position(), kDriftSpeed * dt));
        }
    }
}

// Counts its calls to choose the cut; a third call would do nothing. After the first cut at 6 s,
// stopCamera comes at 12.5 s and glassbreak at 14 s, so the camera rests from 12.5 s until the
// second cut at 15.5 s.
void GlassLevelAnimation::camerachange() {
    ++cameraChangeCount;
    if (cameraChangeCount == 1) {
        FirstCut();
        Invoke(&GlassLevelAnimation::glassbreak, kGlassBreakAfter);
        Invoke(&GlassLevelAnimation::stopCamera, kStopCameraAfter);
    } else if (cameraChangeCount == 2) {
        SecondCut();
        Invoke(&GlassLevelAnimation::setGamePlay, kGameplayAfter);
    }
}

void GlassLevelAnimation::FirstCut() {
    intro::ShowBlackOut();
    intro::PlaceAt(animationCamera.Get(), intro::Mark(camerapositions, 4));
    rotateCameraAroundEnemies = false;
    rotateCameraAroundPlayer = true;
}

void GlassLevelAnimation::SecondCut() {
    intro::ShowBlackOut();
    intro::PlaceAt(animationCamera.Get(), intro::Mark(camerapositions, 2));
    rotateCameraAroundEnemies = false;
    // Needed when a skip arrives before stopCamera has run: the orbit around the player is then
    // still on and would win over the drift in OnUpdate.
    rotateCameraAroundPlayer = false;
    transformCamera = true;
}

void GlassLevelAnimation::glassbreak() {
    Invoke(&GlassLevelAnimation::run, kRunAfter);
}

void GlassLevelAnimation::run() {
    RunToTheSecondMark();
    Invoke(&GlassLevelAnimation::camerachange, kSecondCutAfter);
}

void GlassLevelAnimation::RunToTheSecondMark() {
    if (!player_) return;
    intro::PlaceAt(&player_->GetTransform(), intro::Mark(playerPos, 1));
    if (engine::Animator* animator = intro::ModelAnimator(player_.Get())) animator->SetTrigger("glasslevelrun");
}

// transformCamera is still false at this point, so with both orbits off the camera stands still.
void GlassLevelAnimation::stopCamera() {
    rotateCameraAroundEnemies = false;
    rotateCameraAroundPlayer = false;
}

void GlassLevelAnimation::setGamePlay() {
    if (handedOver_) return;
    handedOver_ = true;
    // Drops whatever is still scheduled, so no late cut or run disturbs the level once it has been
    // handed over.
    CancelInvoke();
    intro::HandOverToGameplay(*this);
}

// Between the cuts the skip does what the glass break and the run would have done, without their own follow-ups,
// so that the second cut happens once and only the start remains.
void GlassLevelAnimation::skipBtn() {
    if (handedOver_) return;
    // Pending steps must go first. On a skip at 2 s, the camerachange due at 6 s would otherwise
    // count as the second cut, only 4 s after the first.
    CancelInvoke();
    if (cameraChangeCount == 0) {
        camerachange();
    } else if (cameraChangeCount == 1) {
        camerachange();
        RunToTheSecondMark();
    } else {
        setGamePlay();
    }
}

REFLECT_COMPONENT(GlassLevelAnimation,
                  FIELDS(PlayersList, playerindex, playerPos, camerapositions, animationCamera,
                         rotateCameraAroundEnemies, rotateCameraAroundPlayer, transformCamera, cameraChangeCount),
                  OPERATIONS(skipBtn, camerachange, glassbreak, run, stopCamera, setGamePlay));

}  // namespace game
