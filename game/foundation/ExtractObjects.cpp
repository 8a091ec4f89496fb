/*
 * Walks the list once per enable and unparents each object that still resolves; the true argument
 * keeps its world placement.
 */
#include "game/foundation/ExtractObjects.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace game {

void ExtractObjects::OnEnable() {
    for (const engine::Ref<engine::Transform>& t : transforms)
        if (engine::Transform* transform = t.Get()) transform->Object().SetParent(nullptr, true);
}

REFLECT_COMPONENT(ExtractObjects, FIELDS(transforms));

}  // namespace game
