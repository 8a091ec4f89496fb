/*
 * Steps its own object through a list of marks with a repeating call that cancels itself at the
 * end. `index` is both the starting mark and the progress.
 */
#include "game/story/older/TrainAnimCamera.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/story/older/IntroHandOver.h"

namespace game {

void TrainAnimCamera::OnStart() {
    if (engine::Camera* main = engine::Camera::Main()) {
        for (engine::Camera* camera : main->Object().GetComponentsInChildren<engine::Camera>(true)) {
            // The search result can include the main camera itself, which must stay on.
            if (camera != main) camera->SetEnabled(false);
        }
    }
    intro::PlaceAt(&GetTransform(), intro::Mark(camPositions, index));
    InvokeRepeating(&TrainAnimCamera::ChangeCamPos, kShotLength, kShotLength);
}

void TrainAnimCamera::ChangeCamPos() {
    // With three marks from index 0, the moves come at 5 s and 10 s and the call at 15 s ends the
    // series. An empty list ends it at the first call.
    if (index + 1 >= static_cast<int>(camPositions.size())) {
        CancelInvoke(&TrainAnimCamera::ChangeCamPos);
        return;
    }
    ++index;
    intro::PlaceAt(&GetTransform(), intro::Mark(camPositions, index));
}

REFLECT_COMPONENT(TrainAnimCamera, FIELDS(camPositions, index), RULES(AtLeast(index, 0)), OPERATIONS(ChangeCamPos));

}  // namespace game
