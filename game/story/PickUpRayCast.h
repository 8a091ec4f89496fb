#pragma once
// PickUpRayCast: on the player of a collect level. Every physics step a ray runs from the player camera along its
// forward axis (unlimited length, default layers, triggers included: the items are triggers). While it rests on an
// item (tag "PickUp", with an Identifier) the pick-up button shows, and the item's id is handed to PickUpItems once
// per aim (if none is set there yet); when it leaves the items the button hides and the id is released. Moving from
// one item straight onto another keeps the first one's id; once the first is collected, the item the ray then
// rests on counts as a new aim, so the player need not look away and back.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace game {

class PickUpRayCast final : public engine::Component {
    SOAK_COMPONENT(PickUpRayCast)
public:
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::SceneObject> pickUpButton;
    bool _isSet = false;

protected:
    void OnPhysicsStep() override;

private:
    engine::Ref<engine::SceneObject> aimed_;
};

}  // namespace game
