/*
 * Swaps a prop for its broken version once, leaving a wow sign at the same place.
 */
#include "game/story/DestructibleObject.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/story/LevelManagerStory.h"

namespace game {

void DestructibleObject::EnableDestroyedObject() {
    // Two explosions in one frame may both reach the prop: it breaks once.
    if (smashed_) return;
    // Set before anything is spawned, so a repeated call during the work below returns at the
    // guard.
    smashed_ = true;
    engine::Transform& place = GetTransform();
    if (!destroyedObject.name.empty()) engine::Instantiate(destroyedObject, place.Position(), place.Rotation());
    // `place` belongs to this prop, so both users of it run before the prop is destroyed.
    if (LevelManagerStory* level = LevelManagerStory::Instance.Get()) level->GenerateWowTextGlass(&place);
    engine::Destroy(Object());
}

REFLECT_COMPONENT(DestructibleObject, FIELDS(destroyedObject), OPERATIONS(EnableDestroyedObject));

}  // namespace game
