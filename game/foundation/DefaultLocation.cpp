/*
 * Copies the world pose into reflected fields on every enable, so a move made while disabled
 * becomes part of the next record.
 */
#include "game/foundation/DefaultLocation.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

void DefaultLocation::OnEnable() {
    _defaultLocation = GetTransform().Position();
    _defaultRotation = GetTransform().Rotation();
}

REFLECT_COMPONENT(DefaultLocation, FIELDS(_defaultLocation, _defaultRotation));

}  // namespace game
