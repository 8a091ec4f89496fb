/*
 * Registers seven component types with the registry the caller passes in, one Add call for each; a
 * further type for this group needs its include above and its own Add here before content files
 * can use it.
 */
#include "game/cover/LookAtComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/HeadFaceTarget.h"
#include "game/cover/HeadFaceTargetTransform.h"
#include "game/cover/LookAtWithOffsetIK.h"
#include "game/cover/QvIKControl.h"
#include "game/cover/RagdollHandlerRope.h"
#include "game/cover/RopeAttahment.h"
#include "game/cover/RopeIKControl.h"

namespace game {

void RegisterLookAtComponents(engine::ComponentRegistry& registry) {
    registry.Add<HeadFaceTargetTransform>();
    registry.Add<HeadFaceTarget>();
    registry.Add<LookAtWithOffsetIK>();
    registry.Add<QvIKControl>();
    registry.Add<RopeIKControl>();
    registry.Add<RagdollHandlerRope>();
    registry.Add<RopeAttahment>();
}

}  // namespace game
