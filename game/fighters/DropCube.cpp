/*
 * Space turns the referenced object on; nothing here turns it off, so later presses only ask
 * again.
 */
#include "game/fighters/DropCube.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"

namespace game {

void DropCube::OnUpdate() {
    if (cube && engine::Input::GetKeyDown(engine::Key::Space)) cube->SetActive(true);
}

REFLECT_COMPONENT(DropCube, FIELDS(cube));

}  // namespace game
