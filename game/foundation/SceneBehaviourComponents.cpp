/*
 * Fills the engine's component registry with the foundation's scene behaviours, one Add call per
 * type. The caller owns the registry and passes it in; nothing is kept here once the call returns.
 * Control runs straight through without a branch, so a single call registers the reusable
 * behaviours and the development tools together. Since each type is named as a template argument,
 * a new entry needs its header among the includes as well as its own Add line.
 */
#include "game/foundation/SceneBehaviourComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/foundation/AgentJumpToTarget.h"
#include "game/foundation/AssignPlayerToCamera.h"
#include "game/foundation/AutoDestroy.h"
#include "game/foundation/BulletScriptForScreenshots.h"
#include "game/foundation/CarDoor.h"
#include "game/foundation/ChangeText_f_Mat_from_Proj_Hir.h"
#include "game/foundation/CustomFiringGen.h"
#include "game/foundation/CustomWaterSurface.h"
#include "game/foundation/DefaultLocation.h"
#include "game/foundation/Destroy.h"
#include "game/foundation/DestroyAfterDelay.h"
#include "game/foundation/DoorOpener.h"
#include "game/foundation/Draggable.h"
#include "game/foundation/DummyTester.h"
#include "game/foundation/ExtractObjects.h"
#include "game/foundation/FanRotate.h"
#include "game/foundation/Fire.h"
#include "game/foundation/FogController.h"
#include "game/foundation/FpsCounter.h"
#include "game/foundation/HealthUpdate.h"
#include "game/foundation/LoadWeapon.h"
#include "game/foundation/NullParent.h"
#include "game/foundation/ObjectHit.h"
#include "game/foundation/ObjectRotatebyTouch.h"
#include "game/foundation/ParabolicBullet3D.h"
#include "game/foundation/ParticleSequence.h"
#include "game/foundation/PickColorFromTrailRenderer.h"
#include "game/foundation/RandomSpawner.h"
#include "game/foundation/ReturnNavmeshInfo.h"
#include "game/foundation/RotateAndPause.h"
#include "game/foundation/Rotation.h"
#include "game/foundation/RotationHandler.h"
#include "game/foundation/Rotator_.h"
#include "game/foundation/RotoatorHelper.h"
#include "game/foundation/SpwanerScreenshots.h"
#include "game/foundation/SwimmingAssets.h"
#include "game/foundation/TestingCasual.h"
#include "game/foundation/TextPopUpEffects.h"
#include "game/foundation/TyreSpin.h"
#include "game/foundation/UnrootIt.h"
#include "game/foundation/UpdateLogInText.h"
#include "game/foundation/WeaponManagerStory.h"

namespace game {

// The header only forward-declares ComponentRegistry, so callers do not pull in the component
// headers; the Add calls need the full class definition, which this source file has to include.
void RegisterSceneBehaviourComponents(engine::ComponentRegistry& registry) {
    // Reusable scene behaviours.
    registry.Add<AutoDestroy>();
    registry.Add<DestroyAfterDelay>();
    registry.Add<Destroy>();
    registry.Add<NullParent>();
    registry.Add<UnrootIt>();
    registry.Add<ExtractObjects>();
    registry.Add<DefaultLocation>();
    // Rotator_, Rotation, RotationHandler and RotoatorHelper are separate types with a header
    // each. The underscore and the spelling are part of the type names and must stay as they are
    // here.
    registry.Add<Rotator_>();
    registry.Add<FanRotate>();
    registry.Add<Rotation>();
    registry.Add<RotationHandler>();
    registry.Add<TyreSpin>();
    registry.Add<RotateAndPause>();
    registry.Add<RotoatorHelper>();
    registry.Add<ObjectRotatebyTouch>();
    registry.Add<ParticleSequence>();
    registry.Add<PickColorFromTrailRenderer>();
    registry.Add<TextPopUpEffects>();
    registry.Add<FogController>();
    registry.Add<DoorOpener>();
    registry.Add<CarDoor>();
    registry.Add<AgentJumpToTarget>();
    registry.Add<ReturnNavmeshInfo>();
    registry.Add<LoadWeapon>();
    registry.Add<SwimmingAssets>();
    registry.Add<CustomWaterSurface>();
    registry.Add<AssignPlayerToCamera>();
    registry.Add<WeaponManagerStory>();
    // Development and capture tools (kept out of shipped scenes).
    registry.Add<TestingCasual>();
    // The tools of this group are registered unconditionally, like the behaviours above; keeping
    // them out of shipped scenes is up to the scenes' content, not to this function.
    registry.Add<DummyTester>();
    registry.Add<UpdateLogInText>();
    registry.Add<Draggable>();
    registry.Add<Fire>();
    registry.Add<ObjectHit>();
    registry.Add<BulletScriptForScreenshots>();
    registry.Add<ParabolicBullet3D>();
    registry.Add<CustomFiringGen>();
    registry.Add<HealthUpdate>();
    registry.Add<FpsCounter>();
    registry.Add<RandomSpawner>();
    // The spelling matches the class, its header and its REFLECT_COMPONENT entry, so a rename has
    // to change them together.
    registry.Add<SpwanerScreenshots>();
    registry.Add<ChangeText_f_Mat_from_Proj_Hir>();
}

}  // namespace game
