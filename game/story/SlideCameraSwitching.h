#pragma once
// SlideCameraSwitching: on the slide rider; trigger volumes along the chute swap the tube camera and the second
// camera: one tagged "TubeSwitch" turns the tube camera off and the other on, one tagged "SlideSwitch" the reverse.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class SlideCameraSwitching final : public engine::Component {
    SOAK_COMPONENT(SlideCameraSwitching)
public:
    engine::Ref<engine::SceneObject> tubeCamera;
    engine::Ref<engine::SceneObject> slideSwitchingCamera;

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
