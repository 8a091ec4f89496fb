#include "engine/EngineComponents.h"

#include "engine/core/TypeInfo.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& /*registry*/) {}

}  // namespace engine
