/*
 * Turns pointer events into turret calls: down starts firing, drag rotates and up stops it. The
 * two stored positions hold the ends of the latest drag step, and the same steps run down the time
 * of the drag hint.
 */
#include "game/waves/StaticFPSMobileController.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/StaticFPSController.h"

namespace game {

void StaticFPSMobileController::OnStart() {
    if (help) help->SetActive(keys::Get(keys::WaveModeHelp) != 1);
}

void StaticFPSMobileController::OnPointerDown(engine::PointerEventData& eventData) {
    // Both positions start at the press, so the first drag doesn't jump by the distance from the
    // previous touch.
    _initialPosition = eventData.position;
    _currentPosition = eventData.position;
    if (StaticFPSController* turret = _fpsController.Get()) turret->StartFiring();
}

void StaticFPSMobileController::OnDrag(engine::PointerEventData& eventData) {
    DragTo(eventData.position.x);
}

void StaticFPSMobileController::DragTo(float x) {
    _currentPosition.x = x;
    // With rotSpeed 1, a step of 30 pixels in a 0.02 s frame turns the gun by 0.6 degrees.
    if (StaticFPSController* turret = _fpsController.Get())
        turret->Rotate((_currentPosition.x - _initialPosition.x) * rotSpeed * engine::Time::DeltaTime());
    _initialPosition = _currentPosition;
    engine::SceneObject* hint = help.Get();
    if (!hint || !hint->ActiveSelf()) return;
    // Runs down only on drag steps while the hint is active; holding still doesn't count.
    helpTime -= engine::Time::DeltaTime();
    if (helpTime > engine::math::SmallestFloat) return;
    hint->SetActive(false);
    keys::Set(keys::WaveModeHelp, 1);
}

void StaticFPSMobileController::OnPointerUp(engine::PointerEventData& /*eventData*/) {
    if (StaticFPSController* turret = _fpsController.Get()) turret->StopFiring();
}

REFLECT_COMPONENT(StaticFPSMobileController, FIELDS(_fpsController, rotSpeed, help, helpTime), OPERATIONS(DragTo));

}  // namespace game
