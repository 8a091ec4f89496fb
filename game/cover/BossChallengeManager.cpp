/*
 * Runs the boss offer from its staging to the start of the boss level. Opening it settles on a
 * boss id, looks up both entries and places two posed models; the answer either restarts the scene
 * with the pending flag set or moves the cycle on and goes to the level-complete panel. The next
 * boss id lives in the preferences, and the offer, the start and the first-cover lookup read it
 * afresh. The pending flag is static and so outlives a component, while the started level object
 * is kept per component, because the saved id may have moved on before that level is switched off.
 */
#include "game/cover/BossChallengeManager.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/LevelHandler.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/SceneResetManager.h"
#include "game/cover/UIManager.h"
#include "game/cover/WeaponManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"

namespace game {

void BossChallengeManager::OnWake() {
    Instance = SelfRef<BossChallengeManager>();
    // The stage camera starts off whatever state the scene gave it, so it shows nothing until an
    // offer opens.
    if (challengeCamera) challengeCamera->SetActive(false);
}

// ---- The offer ----

void BossChallengeManager::OpenChallengePanel() {
    // Models of an earlier offer go first: the two references are overwritten below, and the old
    // models could then no longer be reached through them.
    RemoveCharacters();
    if (characterSpawnParent) {
        for (const auto& child : characterSpawnParent->Object().Children()) engine::Destroy(*child);
    }
    if (challengeCamera) challengeCamera->SetActive(true);
    if (bossChallengePanel) {
        bossChallengePanel->SetActive(true);
    } else {
        engine::Log::Warning("BossChallengeManager on {}: no bossChallengePanel; the offer cannot be answered",
                             Object().Path());
    }
    if (bossPanelAudioSource) bossPanelAudioSource->Play();

    const int playerId = GameSettings::SelectedPlayerId();
    // This has to run before the id is read, because it may rewrite the saved id. The name, the
    // model and the scale below then all belong to the same boss.
    SkipBossesWithoutEntry();
    const int bossId = BossChallengeLevelId();
    const BossChallengeLevelData* player = FindEntry(playersLevelDatas, playerId);
    const BossChallengeLevelData* boss = FindEntry(bossesLevelDatas, bossId);
    if (!player) engine::Log::Warning("BossChallengeManager: no entry for character {}; no model, no name", playerId);
    if (!boss) engine::Log::Warning("BossChallengeManager: no entry for boss {}; no model, no name", bossId);
    // Written even without an entry, so that a name from an earlier offer does not stay on the
    // panel.
    if (playerNameText) playerNameText->text = player ? player->name : std::string();
    if (bossNameText) bossNameText->text = boss ? boss->name : std::string();

    _playerGameObject = PlaceModel(player, kPlayerEnterX, kPlayerStandX, true);
    if (engine::SceneObject* model = _playerGameObject.Get())
        model->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f, kPlayerYaw, 0.0f));
    _bossGameObject = PlaceModel(boss, kBossEnterX, kBossStandX, false);
    // Replaces the scale of 1 set by PlaceModel: boss 1 gets 0.85, the others 0.68. The ring is a
    // child of the model and shrinks with it, for example to 0.15 * 0.68 = 0.102 relative to the
    // stage.
    if (engine::SceneObject* model = _bossGameObject.Get())
        model->GetTransform().SetLocalScale(engine::Vec3(bossId == 1 ? kFirstBossScale : kBossScale));
}

// Steps through the cycle at most once. From an id in 1..N, N failed steps lead back to the
// starting id, which is why the offer then stays where it was. With an empty level table the loop
// body does not run, so the modulo cannot divide by zero.
void BossChallengeManager::SkipBossesWithoutEntry() {
    // A boss the table does not show would be offered without a model: the cycle moves on to the next boss that
    // has one (all of them missing: the offer stays on the current boss).
    for (size_t tries = 0; tries < levels.size(); ++tries) {
        const int bossId = BossChallengeLevelId();
        if (FindEntry(bossesLevelDatas, bossId)) return;
        // With 5 levels, boss 2 gives 2 % 5 + 1 = 3 and boss 5 gives 5 % 5 + 1 = 1.
        const int next = bossId % static_cast<int>(levels.size()) + 1;
        engine::Log::Warning("BossChallengeManager: boss {} has no entry in bossesLevelDatas; skipped to boss {}",
                             bossId, next);
        SetBossChallengeLevelId(next);
    }
}

// Builds one side of the stage: the model starts at `enterX`, gets its ring and pose, and slides
// to `standX`. The caller keeps the returned pointer in a reference so that RemoveCharacters can
// destroy the model later, and applies the yaw or scale that differs between the two sides.
engine::SceneObject* BossChallengeManager::PlaceModel(const BossChallengeLevelData* entry, float enterX, float standX,
                                                      bool player) {
    if (!entry || !characterSpawnParent) return nullptr;
    engine::SceneObject* model = engine::Instantiate(entry->characterPrefab, &characterSpawnParent->Object());
    if (!model) return nullptr;  // the loader logged the missing template
    engine::Transform& transform = model->GetTransform();
    transform.SetLocalPosition(engine::Vec3(enterX, 0.0f, 0.0f));
    // Gives both sides the same starting size, whatever scale the template carries.
    transform.SetLocalScale(engine::Vec3(1.0f));
    if (engine::SceneObject* ring = engine::Instantiate(blueCircleParticlePrefab, model)) {
        ring->GetTransform().SetLocalScale(engine::Vec3(kRingScale));
        if (auto* fx = ring->GetComponent<engine::ParticleSystem>()) fx->Play();
    }
    Pose(*model, player);
    // The out-back ease overshoots before it settles: the player, coming from 6, passes a little
    // below 2 and returns to it, and the boss, coming from -6, passes a little above -1.5.
    engine::DoLocalMove(transform, engine::Vec3(standX, 0.0f, 0.0f), kEnterSeconds).SetEase(engine::Ease::OutBack);
    return model;
}

// Turns a playable character into a display model by switching off what would move it and giving
// it a pose. Each component is optional, so a template lacking one still gets the remaining steps.
void BossChallengeManager::Pose(engine::SceneObject& model, bool player) {
    if (auto* weapons = model.GetComponent<WeaponManager>()) weapons->TurnOffGunDelayed();
    // With gravity on, the body would be pulled down from the stage while the tween moves it.
    if (auto* body = model.GetComponent<engine::Rigidbody>()) body->useGravity = false;
    if (player) {
        // The model is a showpiece: it must not run for cover.
        if (auto* controller = model.GetComponent<PlayerCoverController>()) controller->SetEnabled(false);
    }
    // The player's animator may sit on a child of the model, while the boss's is looked up on the
    // model object itself.
    engine::Animator* animator =
        player ? model.GetComponentInChildren<engine::Animator>() : model.GetComponent<engine::Animator>();
    engine::AnimatorController* poses = challengeAnimatorController.Get();
    // Without an animator or a pose controller the model stays on stage with the animation set-up
    // of its template.
    if (!animator || !poses) return;
    animator->SetRuntimeAnimatorController(poses);
    const std::vector<const engine::AnimationClip*> clips = poses->AnimationClips();
    if (!clips.empty()) {
        // The upper bound is the clip count, so the draw has to exclude it: 3 clips give index 0,
        // 1 or 2. Each model draws for itself, and both can end up in the same pose.
        const engine::AnimationClip* clip =
            clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
        animator->Play(clip->name);
    }
    // The player's animator can be on a child with a scale of its own, which the reset in
    // PlaceModel does not reach. The boss is left out because its scale is set after posing, in
    // OpenChallengePanel.
    if (player) animator->GetTransform().SetLocalScale(engine::Vec3(1.0f));
}

// The flag is set before the restart, since the restart chooses between a boss level and an
// ordinary one by it. The saved boss id is left alone here, so the level that StartLevel reads is
// the boss just accepted.
void BossChallengeManager::RestartLevel() {
    isBossLevel_ = true;
    CloseBossChallengePanel();
    Managers* registry = Managers::Find();
    if (SceneResetManager* reset = registry ? registry->sceneResetManager.Get() : nullptr) {
        reset->RestartLevel();
    } else {
        engine::Log::Warning("BossChallengeManager: no SceneResetManager in the registry; the boss level cannot start");
    }
}

void BossChallengeManager::RejectBossChallenge() {
    isBossLevel_ = false;
    CloseBossChallengePanel();
    // Refusing uses up the boss: after boss 3 of 5 is refused, the next offer begins its search at
    // boss 4.
    IncreaseBossChallengeLevel();
    Managers* registry = Managers::Find();
    if (UIManager* ui = registry ? registry->uiManager.Get() : nullptr) {
        ui->LevelComplete();
    } else {
        engine::Log::Warning(
            "BossChallengeManager: no UIManager in the registry; the level-complete panel cannot open");
    }
}

void BossChallengeManager::CloseBossChallengePanel() {
    if (bossChallengePanel) bossChallengePanel->SetActive(false);
    // Left on, the stage camera and the models would stay in the level that follows.
    if (challengeCamera) challengeCamera->SetActive(false);
    RemoveCharacters();
}

// Both references are cleared after the destruction, so a second call finds nothing to do. That
// matters because closing an offer and opening the next one both come through here.
void BossChallengeManager::RemoveCharacters() {
    if (engine::SceneObject* model = _playerGameObject.Get()) engine::Destroy(*model);
    if (engine::SceneObject* model = _bossGameObject.Get()) engine::Destroy(*model);
    _playerGameObject = nullptr;
    _bossGameObject = nullptr;
}

// ---- Boss level start and end ----

engine::RoutineHandle BossChallengeManager::StartLevel() {
    // The id is read now and handed over by value, so a later change of the saved id does not
    // alter which level this routine starts.
    return StartRoutine(StartLevelRoutine(BossChallengeLevelId()));
}

engine::Routine BossChallengeManager::StartLevelRoutine(int levelId) {
    if (bossChallengePanel) bossChallengePanel->SetActive(false);
    const std::optional<int> index = LevelIndexFinder(levelId);
    if (!index) {
        engine::Log::Info("No Level Found With Id: {}", levelId);
        co_return;
    }
    // Copied into the routine's own frame, so the entry stays valid through the wait below even if
    // the table changes meanwhile.
    const LevelManager::LevelStr level = levels[static_cast<size_t>(*index)];
    // Remembered by object rather than by id, because the saved id moves on once the boss is won.
    startedLevel_ = level.levelObject;
    Managers* registry = Managers::Find();
    LevelManager* levelManager = registry ? registry->levelManager.Get() : nullptr;
    if (!levelManager) {
        engine::Log::Warning("BossChallengeManager: no LevelManager in the registry; boss level {} cannot start",
                             levelId);
        co_return;
    }
    // The same steps as an ordinary level: environment, 1 s, player, level object, fade.
    const engine::RoutineHandle started = levelManager->StartRoutine(levelManager->StartLevelEntry(level));
    // The entry steps run on the level manager, and waiting for them here keeps the handle
    // returned by StartLevel unfinished until they are done.
    co_await started;
}

void BossChallengeManager::DisableCurrentLevel() {
    // After a won boss level the cycle has already moved on: the level played is the one started last.
    if (engine::SceneObject* played = startedLevel_.Get()) played->SetActive(false);
    startedLevel_ = nullptr;
    // The level of the saved id is switched off as well. After boss 2 of 5 is won, the object
    // started is level 2 while the saved id is already 3, so both are deactivated.
    const std::optional<int> index = LevelIndexFinder(BossChallengeLevelId());
    if (!index) return;
    if (engine::SceneObject* levelObject = levels[static_cast<size_t>(*index)].levelObject.Get())
        levelObject->SetActive(false);
}

CoverHandler* BossChallengeManager::GetCurrentLevelFirstCoverHandler() {
    // Goes by position, not by a search for the id, and so relies on the table holding ids 1..N in
    // order: id 3 reads levels[2].
    const int index = BossChallengeLevelId() - 1;
    if (index < 0 || index >= static_cast<int>(levels.size())) {
        engine::Log::Warning("BossChallengeManager: BossChallengeLevel {} is outside the boss level table ({} levels)",
                             index + 1, levels.size());
        return nullptr;
    }
    engine::SceneObject* levelObject = levels[static_cast<size_t>(index)].levelObject.Get();
    LevelHandler* handler = levelObject ? levelObject->GetComponent<LevelHandler>() : nullptr;
    if (!handler || handler->enableObjectsOnStart.empty()) return nullptr;
    // Only the first start object is looked at; if it carries no CoverHandler the result is null,
    // even when a later one does.
    engine::SceneObject* first = handler->enableObjectsOnStart.front().Get();
    return first ? first->GetComponent<CoverHandler>() : nullptr;
}

std::optional<int> BossChallengeManager::LevelIndexFinder(int levelId) const {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].levelId == levelId) return static_cast<int>(i);
    }
    return std::nullopt;
}

// ---- The cycle and the counters ----

void BossChallengeManager::IncreaseBossChallengeLevel() {
    // An empty table has to be caught here, as the modulo below would divide by zero.
    if (levels.empty()) {
        engine::Log::Warning("BossChallengeManager: no boss levels; the boss cycle stays at {}",
                             BossChallengeLevelId());
    } else {
        // With 4 levels, 3 becomes 4 and 4 becomes 1. A saved id beyond the table comes back into
        // range too: 7 % 4 + 1 = 4.
        SetBossChallengeLevelId(BossChallengeLevelId() % static_cast<int>(levels.size()) + 1);
    }
    isBossLevel_ = false;
}

int BossChallengeManager::BossChallengeLevelId() {
    return keys::Get(keys::BossChallengeLevel);
}

void BossChallengeManager::SetBossChallengeLevelId(int value) {
    keys::Set(keys::BossChallengeLevel, value);
    // Written out at once, so a game closed right after a refusal does not offer the same boss
    // again.
    engine::Prefs::Save();
}

int BossChallengeManager::LevelsPlayedCount() {
    return keys::Get(keys::LevelsPlayedCount);
}

// Stores the total it is given; the counting is up to the caller.
void BossChallengeManager::SetLevelsPlayedCount(int value) {
    keys::Set(keys::LevelsPlayedCount, value);
    engine::Prefs::Save();
}

// The result points into `table` and is valid only while that vector is unchanged, so it should
// not be kept beyond the call that looked it up.
const BossChallengeLevelData* BossChallengeManager::FindEntry(const std::vector<BossChallengeLevelData>& table,
                                                              int id) {
    for (const BossChallengeLevelData& entry : table) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// The started level and the pending flag are not listed: they are state of the run, not data of
// the scene.
REFLECT_COMPONENT(BossChallengeManager,
                  FIELDS(characterSpawnParent, challengeCamera, challengeAnimatorController, playerNameText,
                         bossNameText, bossChallengePanel, bossPanelAudioSource, bossesLevelDatas, playersLevelDatas,
                         levels, blueCircleParticlePrefab, _playerGameObject, _bossGameObject),
                  OPERATIONS(OpenChallengePanel, RestartLevel, RejectBossChallenge, CloseBossChallengePanel,
                             RemoveCharacters, DisableCurrentLevel, IncreaseBossChallengeLevel));

}  // namespace game
