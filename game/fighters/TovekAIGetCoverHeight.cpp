/*
 * Measures the y size of the collider's bounds on demand; the field keeps the old value until
 * GetHeight runs again.
 */
#include "game/fighters/TovekAIGetCoverHeight.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game {

void TovekAIGetCoverHeight::GetHeight() {
    const engine::Collider* collider = GetComponent<engine::Collider>();
    heightOfObject = collider ? collider->Bounds().Size().y : -1.0f;
}

REFLECT_COMPONENT(TovekAIGetCoverHeight, FIELDS(heightOfObject), OPERATIONS(GetHeight));

}  // namespace game
