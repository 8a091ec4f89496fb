/*
 * Opens and closes one level with the active state of its object. OnEnable starts the Open
 * routine, which activates the configured objects at once and places the player at the end of the
 * frame. OnDisable goes the other way and switches the direct children off, which leaves them
 * ready for the next opening.
 */
#include "game/cover/LevelHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"

namespace game {

void LevelHandler::OnEnable() {
    StartRoutine(Open());
}

void LevelHandler::OnDisable() {
    ResetCovers();
}

engine::Routine LevelHandler::Open() {
    EnableObjects();
    // The covers woke and enabled inside EnableObjects; the player is placed once this frame is over.
    co_await engine::EndOfFrame();
    SetInitialPosition();
}

void LevelHandler::EnableObjects() {
    // Entries are activated in list order, and empty ones are skipped without a log line.
    for (const auto& entry : enableObjectsOnStart) {
        if (engine::SceneObject* o = entry.Get()) o->SetActive(true);
    }
}

// Needs a current player by the end of the opening frame. LevelManager therefore activates the
// player's object before the level object.
void LevelHandler::SetInitialPosition() {
    if (!playerInitialPosition) {
        engine::Log::Warning("LevelHandler on {}: no playerInitialPosition; the player stays where it is",
                             Object().Path());
        return;
    }
    PlayerManager* players = Managers::Instance ? Managers::Instance->playerManager.Get() : nullptr;
    PlayerCoverController* player = players ? players->CurrentPlayerScript() : nullptr;
    if (!player) {
        engine::Log::Warning("LevelHandler on {}: no current player; it is not placed at the level start",
                             Object().Path());
        return;
    }
    const engine::Transform& start = *playerInitialPosition;
    player->ChangePlayerPosition(start.Position(), start.Rotation(), true);
}

void LevelHandler::ResetCovers() {
    // Called while the level object itself is being deactivated: collect first, the children's callbacks run inside.
    std::vector<engine::SceneObject*> children;
    // Deactivating a child runs its callbacks, which could change the child list during the walk,
    // so the loop below works on a copy of the pointers.
    for (const auto& child : Object().Children()) children.push_back(child.get());
    for (engine::SceneObject* child : children) child->SetActive(false);
}

REFLECT_COMPONENT(LevelHandler, FIELDS(enableObjectsOnStart, playerInitialPosition, navMeshCheckRadius),
                  OPERATIONS(EnableObjects, SetInitialPosition, ResetCovers));

}  // namespace game
