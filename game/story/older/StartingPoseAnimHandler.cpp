/*
 * Switches the scene into a staged view and back. startAnimation shows one set of objects, hides
 * the other and books finishAnimation, which applies the opposite states. While `isShowingAnim` is
 * set, the frame update keeps the canvases hidden.
 */
#include "game/story/older/StartingPoseAnimHandler.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/story/older/StartingPoseAnimation.h"

namespace game {

namespace {

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
    for (const auto& object : objects) {
        if (object) object->SetActive(shown);
    }
}

}  // namespace

void StartingPoseAnimHandler::OnWake() {
    Instance = SelfRef<StartingPoseAnimHandler>();
}

void StartingPoseAnimHandler::startAnimation() {
    ShowAll(objectsToEnableForPoseAnim, true);
    ShowCharacters(true);
    if (startPoseCamera) startPoseCamera->SetActive(true);
    isShowingAnim = true;
    // The hiding comes last, so an object in both lists is hidden during the cinematic;
    // finishAnimation likewise ends with this list, leaving such an object shown.
    ShowAll(objectsToDisableForPoseAnim, false);
    Invoke(&StartingPoseAnimHandler::finishAnimation, kLength);
}

void StartingPoseAnimHandler::ShowCharacters(bool shown) {
    for (const auto& character : startingPoseCharacters) {
        StartingPoseAnimation* pose = character.Get();
        if (!pose) continue;
        pose->Object().SetActive(shown);
        // Hiding needs no more than the switch above; pose and speed are chosen anew at the next
        // showing.
        if (!shown) continue;
        if (auto* animator = pose->Object().GetComponentInChildren<engine::Animator>(true)) {
            animator->SetInteger("Pose", static_cast<int>(pose->startingPoseEnum));
            // A separate draw per character keeps two with the same pose from moving in step.
            animator->speed = engine::Random::Range(kMinSpeed, kMaxSpeed);
        }
    }
}

void StartingPoseAnimHandler::OnUpdate() {
    // Repeated every frame, so a canvas switched on elsewhere during the cinematic is hidden again
    // at the next update.
    if (isShowingAnim) ShowAll(canvases, false);
}

void StartingPoseAnimHandler::finishAnimation() {
    // An early finish must drop the booked one. Started at 0 s, finished at 2 s and started again
    // at 3 s, the second showing would otherwise end at 5 s, after 2 s instead of 5.
    CancelInvoke(&StartingPoseAnimHandler::finishAnimation);
    isShowingAnim = false;
    ShowCharacters(false);
    if (startPoseCamera) startPoseCamera->SetActive(false);
    ShowAll(objectsToEnableForPoseAnim, false);
    ShowAll(objectsToDisableForPoseAnim, true);
}

REFLECT_COMPONENT(StartingPoseAnimHandler,
                  FIELDS(startingPoseCharacters, objectsToEnableForPoseAnim, objectsToDisableForPoseAnim, canvases,
                         startPoseCamera, isShowingAnim),
                  OPERATIONS(startAnimation, finishAnimation));

}  // namespace game
