/*
 * Looks the player up once at start, then measures the distance between the two positions each
 * frame.
 */
#include "game/foundation/CarDoor.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

void CarDoor::OnStart() {
    // This replaces whatever the reflected field held, with null when no object has the tag.
    _player = engine::Ref<engine::SceneObject>(GetEngine().FindWithTag("Player"));
    if (!_player) engine::Log::Warning("CarDoor on {}: no object tagged \"Player\"", Object().Path());
}

void CarDoor::OnUpdate() {
    const engine::SceneObject* player = _player.Get();
    // Checked each frame because the player may be missing from the start or destroyed later.
    if (!player) return;
    if (engine::math::Distance(player->GetTransform().Position(), GetTransform().Position()) < kReach)
        engine::Log::Info("Enter");
}

REFLECT_COMPONENT(CarDoor, FIELDS(_player));

}  // namespace game
