/*
 * Declares the face target marker for reflection, with no fields.
 */
#include "game/cover/HeadFaceTargetTransform.h"

#include "engine/content/Reflect.h"

namespace game {

REFLECT_COMPONENT(HeadFaceTargetTransform);

}  // namespace game
