#include "game/foundation/AdOnEnableDisable.h"

#include "engine/content/Reflect.h"

namespace game {

void AdOnEnableDisable::OnDisable() {
    // A scene being torn down disables everything: bringing back an object that is itself going away helps nobody.
    if (ObjOnOff && !ObjOnOff->IsDestroying()) ObjOnOff->SetActive(true);
}

REFLECT_COMPONENT(AdOnEnableDisable, FIELDS(ObjOnOff));

}  // namespace game
