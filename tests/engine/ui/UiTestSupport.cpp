/*
 * Describes both recorders to reflection, listing the operations scene events name.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/content/Reflect.h"

namespace engine::test {

REFLECT_COMPONENT(CallRecorder, OPERATIONS(First, Second, Flag, Amount));
REFLECT_COMPONENT(PointerRecorder);

}  // namespace engine::test
