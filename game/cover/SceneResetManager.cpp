/*
 * Swaps the played level for the next or the same one inside the running scene, as a single
 * routine behind an overlay. NextLevel and RestartLevel differ in the flag they pass, and both
 * refuse to start while a sequence is running. The order matters: the old content goes first, then
 * time is restored and the player re-created, then the level manager's own routine is awaited
 * before dots, camera and HUD follow. Managers come from the registry or from static instances,
 * and a step without its manager is passed over.
 */
#include "game/cover/SceneResetManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/CameraController.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/CamerasManager.h"
#include "game/cover/EnemyManager.h"
#include "game/cover/EnvironmentManager.h"
#include "game/cover/LevelDotsHandler.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/TimeManager.h"
#include "game/cover/UIManager.h"
#include "game/foundation/GameSettings.h"

namespace game {

namespace {
void Missing(std::string_view manager, std::string_view step) {
    engine::Log::Warning("SceneResetManager: no {} in the registry; {} skipped", manager, step);
}
}  // namespace

void SceneResetManager::NextLevel() {
    // Two sequences at once would tear down the level the other is starting, so a second press is
    // dropped, not queued.
    if (resetting_) {
        engine::Log::Warning("SceneResetManager: a reset is already running; Next ignored");
        return;
    }
    StartRoutine(ResetSequence(false));
}

void SceneResetManager::RestartLevel() {
    if (resetting_) {
        engine::Log::Warning("SceneResetManager: a reset is already running; Restart ignored");
        return;
    }
    StartRoutine(ResetSequence(true));
}

void SceneResetManager::ShowLoading(bool show) {
    // A missing overlay is reported when showing but not when hiding, so one reset logs it once.
    if (loading) {
        loading->SetActive(show);
    } else if (show) {
        engine::Log::Warning("SceneResetManager: no loading overlay; the reset runs in view");
    }
}

engine::Routine SceneResetManager::ResetSequence(bool restart) {
    // Set by the routine itself and cleared in its last line, so IsResetting covers the waits as
    // well.
    resetting_ = true;
    ShowLoading(true);

    // Every step looks its manager up afresh and is skipped, with a line, when the manager is missing; the
    // sequence always reaches its end and hides the overlay.
    Managers* registry = Managers::Find();
    if (!registry) engine::Log::Warning("SceneResetManager: no Managers registry in the scene; nothing to reset");
    // Both lambdas capture registry by reference: they follow the reassignment further down and
    // return null while there is no registry.
    auto cameras = [&] { return registry ? registry->camerasManager.Get() : nullptr; };
    auto levelManager = [&] { return registry ? registry->levelManager.Get() : nullptr; };

    if (restart) {
        if (CamerasManager* c = cameras()) {
            c->DisableBulletCamera();
        } else {
            Missing("CamerasManager", "the kill camera reset");
        }
    }
    if (SpawendBulletManager* bullets = registry ? registry->spawendBulletManager.Get() : nullptr) {
        bullets->DeleteSpawnedBulletParent();
    } else {
        Missing("SpawendBulletManager", "the projectile removal");
    }
    if (LevelManager* levels = levelManager()) {
        levels->DisableCurrentLevel();
    } else {
        Missing("LevelManager", "the level deactivation");
    }
    // Reached through its static instance, not the registry. A scene without a boss challenge is
    // normal here, so nothing is logged.
    if (BossChallengeManager::Instance) BossChallengeManager::Instance->DisableCurrentLevel();
    if (EnvironmentManager* environment = registry ? registry->environmentManager.Get() : nullptr) {
        environment->DisableAllEnvironments();
    } else {
        Missing("EnvironmentManager", "the environment removal");
    }
    if (EnemyManager* enemies = registry ? registry->enemyManager.Get() : nullptr) {
        enemies->DestroyEnemies();
    } else {
        Missing("EnemyManager", "the enemy removal");
    }
    // DisableAllPanels goes through UnPauseGame, which sets the time scale back to 1. The scaled
    // waits below depend on it, because the result and pause panels leave the scale at 0.
    if (UIManager* ui = registry ? registry->uiManager.Get() : nullptr) {
        ui->DisableAllPanels();
    } else {
        Missing("UIManager", "closing the panels");
        // The panels stop time; without the HUD to restore it the waits below would never end.
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(TimeManager::kNormalFixedStep);
    }
    // Must come before the restart placement below, which is meant for the new player, not the one
    // being replaced.
    if (PlayerManager* players = registry ? registry->playerManager.Get() : nullptr) {
        players->Initiate();
    } else {
        Missing("PlayerManager", "re-creating the player");
    }
    if (restart) {
        if (LevelManager* levels = levelManager()) {
            if (LevelHandler* handler = levels->GetCurrentLevelHandler()) handler->SetInitialPosition();
        }
    }

    if (LevelManager* levels = levelManager()) {
        // Runs on the level manager, so it stops with it; this sequence waits for it to end.
        // Started in plain statements: g++ 12 mishandles routine temporaries of a conditional inside a routine.
        engine::RoutineHandle started;
        if (restart) {
            started = levels->StartRoutine(levels->RestartLevel());
        } else {
            started = levels->StartRoutine(levels->NextLevel());
        }
        co_await started;
    } else {
        Missing("LevelManager", "the level start");
    }

    // Rebuilt after the awaited level routine has ended, so the dots are made once the new level
    // has been started.
    if (LevelDotsHandler::Instance) {
        LevelDotsHandler::Instance->CreateDots();
    } else {
        engine::Log::Warning("SceneResetManager: no LevelDotsHandler in the scene; the progress dots are not rebuilt");
    }
    co_await engine::Wait(kSettleSeconds);

    // Looked up again because the scene may have changed during the awaits; the pointer from
    // before them is not reused. cameras() sees the new value through its reference capture.
    registry = Managers::Find();
    CamerasManager* camerasManager = cameras();
    // The controller on the cameras manager's own object is preferred; the registry's
    // cameraController is the fallback.
    engine::CameraController* follow =
        camerasManager ? camerasManager->Object().GetComponent<engine::CameraController>() : nullptr;
    if (!follow && registry) follow = registry->cameraController.Get();
    if (follow) {
        follow->SetEnabled(true);
    } else {
        Missing("follow-camera controller", "enabling the follow camera");
    }
    // Level 1 is left out to match UIManager::OnStart, which hides the same elements on that
    // level.
    if (GameSettings::SelectedLevelId() != 1) {
        UIManager* ui = registry ? registry->uiManager.Get() : nullptr;
        if (ui) {
            ui->ShowLevelHud();
        } else {
            Missing("UIManager", "showing the health display and the pause and colour buttons");
        }
    }
    co_await engine::Wait(kRevealSeconds);

    ShowLoading(false);
    // Cleared after the overlay is off, so a press during the last wait is still ignored.
    resetting_ = false;
}

REFLECT_COMPONENT(SceneResetManager, FIELDS(loading), OPERATIONS(NextLevel, RestartLevel));

}  // namespace game
