/*
 * Binds the world text's fields to content, with no base listed.
 */
#include "engine/ui/TextMesh.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(TextMesh, FIELDS(text, color, fontSize, characterSize, richText));

}  // namespace engine
