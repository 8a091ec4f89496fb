/*
 * Casts one ray per update from the camera, or from this object when none is set, and turns the
 * hit's tag into a log line; a miss or an "Enemy" hit logs nothing.
 */
#include "game/fighters/AutoFire.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace game {

void AutoFire::OnUpdate() {
    const engine::Transform& from = cam ? cam->GetTransform() : GetTransform();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from.Position(), from.Forward(), hit, kRayLength, layerMask)) return;
    if (hit.collider && !hit.collider->Object().CompareTag("Enemy")) engine::Log::Info("StopFireeee");
}

REFLECT_COMPONENT(AutoFire, FIELDS(cam, layerMask), OPERATIONS(Fire));

}  // namespace game
