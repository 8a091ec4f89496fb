/*
 * Lets content and animation events reach the probe by name.
 */
#include "tests/engine/frame/FrameProbe.h"

#include "engine/content/Reflect.h"

namespace engine::test {

REFLECT_COMPONENT(FrameProbe, FIELDS(label, frames), OPERATIONS(Note, Ping));

}  // namespace engine::test
