/*
 * Looks the fighter up once at start and passes key presses on to it by state name; without a
 * fighter it warns once and ignores the keys.
 */
#include "game/fighters/ChangeState.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Input.h"
#include "game/fighters/TovekAI.h"

namespace game {

void ChangeState::OnStart() {
    tovek = GetComponent<TovekAI>();
    if (!tovek) engine::Log::Warning("ChangeState on {}: no TovekAI on the object", Object().Path());
}

void ChangeState::OnUpdate() {
    if (!tovek) return;
    if (engine::Input::GetKeyDown(engine::Key::E)) tovek->ChangeState("normal");
    // Checked second, so with both keys pressed in one frame "alert" is requested last.
    if (engine::Input::GetKeyDown(engine::Key::R)) tovek->ChangeState("alert");
}

REFLECT_COMPONENT(ChangeState);

}  // namespace game
