/*
 * Picks one of two cameras from the tag of the volume entered, writing both states each time, so
 * entering the same volume twice gives the same result.
 */
#include "game/story/SlideCameraSwitching.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void SlideCameraSwitching::OnTriggerEnter(engine::Collider& other) {
    const bool intoTube = other.Object().CompareTag("TubeSwitch");
    if (!intoTube && !other.Object().CompareTag("SlideSwitch")) return;
    // Past the tag check, a false intoTube can only mean "SlideSwitch".
    SetShown(tubeCamera, !intoTube);
    SetShown(slideSwitchingCamera, intoTube);
}

REFLECT_COMPONENT(SlideCameraSwitching, FIELDS(tubeCamera, slideSwitchingCamera));

}  // namespace game
