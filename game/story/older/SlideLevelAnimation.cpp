/*
 * Runs a short intro as a chain of timed steps: OnStart sets the scene and schedules rotatecamera,
 * which makes the cut and schedules setPlayer, which hands over to the slide. skip runs the next
 * step early. rotateCamera and animationStop record the stage reached, and OnUpdate chooses the
 * camera movement by them.
 */
#include "game/story/older/SlideLevelAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"
#include "game/story/older/IntroHandOver.h"

namespace game {

void SlideLevelAnimation::OnStart() {
    playerindex = keys::Get(keys::SelectedPlayer);
    player_ = engine::Ref<engine::SceneObject>(intro::SelectedModel(*this, PlayersList));
    if (player_) {
        intro::PlaceAt(&player_->GetTransform(), intro::Mark(playerPos, 0));
        player_->SetActive(true);
        if (engine::Animator* animator = intro::ModelAnimator(player_.Get())) animator->SetTrigger("stairs");
    }
    if (engine::Transform* camera = animationCamera.Get()) {
        intro::PlaceAt(camera, intro::Mark(cameraPoints, 0));
        camera->Object().SetActive(true);
    }
    Invoke(&SlideLevelAnimation::rotatecamera, kCutAt);
}

void SlideLevelAnimation::OnUpdate() {
    engine::Transform* camera = animationCamera.Get();
    if (animationStop || !camera) return;
    const float dt = engine::Time::DeltaTime();
    if (rotateCamera) {
        if (player_) camera->RotateAround(player_->GetTransform().Position(), engine::math::Up(), kOrbitSpeed * dt);
    } else if (const engine::Transform* goal = intro::Mark(cameraPoints, 1)) {
        // MoveTowards stops at the goal without overshooting; a frame of 0.02 s moves the camera
        // 0.016 units.
        camera->SetPosition(engine::math::MoveTowards(camera->Position(), goal->Position(), kDriftSpeed * dt));
    }
}

void SlideLevelAnimation::rotatecamera() {
    ++skipcounter;
    intro::ShowBlackOut();
    if (player_) {
        if (engine::Animator* animator = intro::ModelAnimator(player_.Get())) {
            // Root motion is switched off so that the animation cannot carry the character away
            // from the mark it is placed on next.
            animator->applyRootMotion = false;
            animator->SetTrigger("idle");
        }
        intro::PlaceAt(&player_->GetTransform(), intro::Mark(playerPos, 1));
    }
    intro::PlaceAt(animationCamera.Get(), intro::Mark(cameraPoints, 2));
    rotateCamera = true;
    Invoke(&SlideLevelAnimation::setPlayer, kEndAfter);
}

void SlideLevelAnimation::setPlayer() {
    // The timer and skip can both lead here; this check lets the hand-over happen once.
    if (animationStop) return;
    // Drops a step still pending when this is called ahead of its time.
    CancelInvoke();
    if (engine::SceneObject* canvas = animcanvas.Get()) canvas->SetActive(false);
    animationStop = true;
    if (engine::Transform* camera = animationCamera.Get()) camera->Object().SetActive(false);
    if (player_) player_->SetActive(false);
    intro::HandOverToSlide(*this, intro::Mark(playerPos, 2));
}

void SlideLevelAnimation::skip() {
    if (animationStop) return;
    PlayClick();
    // The pending step is cancelled before it is run by hand, or the cut would come a second time
    // at 6 s. It must also come before rotatecamera, whose newly scheduled setPlayer would
    // otherwise be cancelled; a skipped cut is thus still followed by 8 s of circling.
    CancelInvoke();
    if (!rotateCamera) {
        rotatecamera();
    } else {
        setPlayer();
    }
}

REFLECT_COMPONENT(SlideLevelAnimation,
                  FIELDS(PlayersList, playerPos, cameraPoints, animationCamera, animcanvas, playerindex, rotateCamera,
                         animationStop, skipcounter),
                  OPERATIONS(skip, rotatecamera, setPlayer));

}  // namespace game
