/*
 * Casts one ray per physics step and turns the result into button visibility and an id for
 * PickUpItems. _isSet latches the first item of an aim, and aimed_ remembers which object that
 * was, so the latch can drop once that object goes inactive. A step without a tagged hit clears
 * the id, the button and the latch together.
 */
#include "game/story/PickUpRayCast.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/foundation/Identifier.h"
#include "game/story/PickUpItems.h"

namespace game {

void PickUpRayCast::OnPhysicsStep() {
    if (!camera) return;
    const engine::Transform& eye = camera->GetTransform();
    engine::RaycastHit hit;
    const bool any =
        engine::Physics::Raycast(eye.Position(), eye.Forward(), hit, engine::math::Infinity,
                                 engine::Physics::DefaultRaycastLayers, engine::QueryTriggerInteraction::Collide);
    PickUpItems* pickUps = PickUpItems::Instance.Get();
    if (any && hit.collider && hit.collider->Object().CompareTag("PickUp")) {
        engine::SceneObject& item = hit.collider->Object();
        // The item handed over was collected under the ray: what the ray rests on now is a new aim.
        if (_isSet && (!aimed_ || !aimed_->ActiveInHierarchy())) _isSet = false;
        if (!_isSet) {
            aimed_ = &item;
            const auto* identifier = item.GetComponent<Identifier>();
            // A tagged item without an Identifier hands over id 0, which then matches the records
            // whose id is 0.
            const int id = identifier ? identifier->id : 0;
            engine::Log::Info("Id is {}", id);
            // An id still waiting for a press is kept rather than overwritten by this aim.
            if (pickUps && !pickUps->_isSetId) pickUps->SetItemId(id);
            _isSet = true;
        }
        if (pickUpButton) pickUpButton->SetActive(true);
        return;
    }
    if (pickUps) pickUps->ResetItemId();
    if (pickUpButton) pickUpButton->SetActive(false);
    _isSet = false;
    aimed_ = nullptr;
}

REFLECT_COMPONENT(PickUpRayCast, FIELDS(camera, pickUpButton));

}  // namespace game
