/*
 * Holds the scene's manager references and hands them out as plain pointers that may be null, so
 * callers check before use. OnStart claims the shared Instance, and the getters then read whatever
 * the scene data assigned. Find can also be used before that, because it falls back to a search,
 * while CurrentPlayerScript relies on Instance alone.
 */
#include "game/cover/Managers.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/CameraController.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/EnemyManager.h"
#include "game/cover/EnvironmentManager.h"
#include "game/cover/LevelManager.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/SceneResetManager.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/TimeManager.h"
#include "game/cover/UIManager.h"
#include "game/foundation/ParticleSequence.h"
#include "game/foundation/TextPopUpEffects.h"

namespace game {

void Managers::OnStart() {
    // With two live registries the one that started first stays, and the later one is not
    // reachable through Instance.
    if (!Instance) Instance = SelfRef<Managers>();
    if (isTesting && testingObject) testingObject->SetActive(true);
}

// Inside the class the getter's name hides the type of the same name, so the return type and
// locals of such types are written with the namespace.
game::PlayerManager* Managers::PlayerManager() const {
    return playerManager.Get();
}
game::EnemyManager* Managers::EnemyManager() const {
    return enemyManager.Get();
}
game::LevelManager* Managers::LevelManager() const {
    return levelManager.Get();
}
game::EnvironmentManager* Managers::EnvironmentManager() const {
    return environmentManager.Get();
}
game::UIManager* Managers::UIManager() const {
    return uiManager.Get();
}
game::TimeManager* Managers::TimeManager() const {
    return timeManager.Get();
}
engine::CameraController* Managers::CameraController() const {
    return cameraController.Get();
}
game::CamerasManager* Managers::CamerasManager() const {
    return camerasManager.Get();
}
game::TextPopUpEffects* Managers::TextPopUpEffects() const {
    return textPopUpEffects.Get();
}
game::ParticleSequence* Managers::DeathParticleSequence() const {
    return _deathParticleSequence.Get();
}
game::SpawendBulletManager* Managers::SpawendBulletManager() const {
    return spawendBulletManager.Get();
}
game::SceneResetManager* Managers::SceneResetManager() const {
    return sceneResetManager.Get();
}

// A registry found by the search is not stored: Instance stays empty until OnStart, and each
// earlier call searches again.
Managers* Managers::Find() {
    if (Managers* live = Instance.Get()) return live;
    engine::Engine* current = engine::Engine::CurrentOrNull();
    return current ? current->FindObjectOfType<Managers>() : nullptr;
}

// Does not fall back to Find, so it gives null until a registry has started, even when one is
// already loaded.
PlayerCoverController* Managers::CurrentPlayerScript() {
    Managers* live = Instance.Get();
    game::PlayerManager* players = live ? live->PlayerManager() : nullptr;
    return players ? players->CurrentPlayerScript() : nullptr;
}

REFLECT_COMPONENT(Managers,
                  FIELDS(isTesting, testingObject, playerManager, enemyManager, levelManager, environmentManager,
                         uiManager, timeManager, cameraController, camerasManager, textPopUpEffects,
                         _deathParticleSequence, spawendBulletManager, sceneResetManager),
                  OPERATIONS(RemoveInstance));

}  // namespace game
