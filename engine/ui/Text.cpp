/*
 * Binds the label's fields to content, on top of Graphic's.
 */
#include "engine/ui/Text.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(Text, REFLECT_BASE(Graphic), FIELDS(text, fontSize, richText, alignment));

}  // namespace engine
