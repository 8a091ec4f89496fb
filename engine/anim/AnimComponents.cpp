/*
 * Adds the two animation component types to the registry that the caller passes in.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeInfo.h"

namespace engine {

void RegisterAnimComponents(ComponentRegistry& registry) {
    registry.Add<Animator>();
    registry.Add<Animation>();
}

}  // namespace engine
