/*
 * Adds each drag event's delta to the object's world position without scaling: a delta of (3, -2)
 * moves x by 3 and y by -2, and z stays.
 */
#include "game/foundation/Draggable.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

void Draggable::OnDrag(engine::PointerEventData& eventData) {
    engine::Transform& t = GetTransform();
    t.SetPosition(t.Position() + engine::Vec3(eventData.delta, 0.0f));
}

REFLECT_COMPONENT(Draggable);

}  // namespace game
