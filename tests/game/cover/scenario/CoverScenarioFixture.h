#pragma once
// The fixture of the scenario tests: the shipped cover scene played through the HUD's real fire button, the way a
// player does (press while at a cover with a target, keep holding, lift when the game sends the player on, lift and
// press again when the first-time tutorial stops time under a held finger, refuse the boss offer), with a record of
// what happened and when (scaled seconds): enemy deaths, cover hand-overs, the kill camera, the victory
// confetti, the player's death and the result panels.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/packages/UiParticleEffect.h"
#include "engine/ui/UiInput.h"
#include "game/cover/BulletScript.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/EnvironmentManager.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"
#include "tests/common/GameFixture.h"

namespace game::scenario {

constexpr const char* kFire = "/Canvas/HUD/Fire";
constexpr const char* kPause = "/Canvas/HUD/PauseButton";
constexpr const char* kCompletePanel = "/Canvas/LevelCompletePanel";
constexpr const char* kFailedPanel = "/Canvas/LevelFailedPanel";
constexpr const char* kPausePanel = "/Canvas/PausePanel";
constexpr const char* kKillCamera = "/KillCamera";
constexpr const char* kConfetti = "/Canvas/Confetti";
constexpr const char* kLoading = "/Canvas/Loading";

/// How a level ended.
enum class Outcome { Completed, Failed, TimedOut };

/// What one played level showed, in scaled seconds since the engine started.
struct LevelRecord {
    int levelId = 0;
    Outcome outcome = Outcome::TimedOut;
    std::vector<double> deaths;
    /// The covers in the order they became current, and when.
    std::vector<std::string> covers;
    std::vector<double> coverTimes;
    /// The kill camera's first switch-on and its last switch-off (a missed final shot switches it off early).
    std::optional<double> killCameraOn;
    std::optional<double> killCameraOff;
    /// Time scales seen on the frames the kill camera was live.
    std::vector<float> killCameraScales;
    std::optional<double> confetti;
    std::optional<double> playerDeath;
    /// The player's lowest health.
    float lowestHealth = 1e9f;
    std::optional<double> panel;
    /// "TotalCoins" on the frame before the panel opened and once it was open.
    int coinsBeforePanel = 0;
    int coinsAtPanel = 0;
};

class CoverScenarioFixture : public engine::test::GameFixture {
protected:
    CoverScenarioFixture() {
        EnemyCoverController::OnEnemyDeath.Add(this, [this] { deathsSeen_.push_back(Now()); });
    }
    ~CoverScenarioFixture() override { EnemyCoverController::OnEnemyDeath.RemoveAll(this); }

    static double Now() { return engine::Time::TimeSinceStart(); }

    bool Active(const std::string& path) {
        engine::SceneObject* o = engine().Find(path, true);
        return o && o->ActiveInHierarchy();
    }
    std::string ActiveScene() {
        engine::Scene* scene = engine::Scenes::Active();
        return scene ? scene->Name() : std::string("(none)");
    }

    Managers* Registry() { return Managers::Find(); }
    LevelManager* Levels() {
        Managers* m = Registry();
        return m ? m->levelManager.Get() : nullptr;
    }
    PlayerCoverController* Player() {
        Managers* m = Registry();
        return m && m->playerManager ? m->playerManager->CurrentPlayerScript() : nullptr;
    }

    /// Loads the cover scene directly (no Boot services) with `levelId` selected, in the cover mode as the level
    /// list leaves it (the HUD reads the mode when it is enabled, before the level manager sets it).
    void EnterCoverScene(int levelId) {
        GameModeSelector::selectedMode = GameModes::CasualMode;
        GameSettings::SetSelectedLevelId(levelId);
        engine::Scenes::Load("CoverSceneUpdate");
        Step(2);
        ASSERT_EQ(ActiveScene(), "CoverSceneUpdate");
    }

    /// Frames until `done` holds, at most `seconds` of real time; false when it never did.
    template <class F>
    bool StepUntil(F done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    /// One frame of play: the finger on the fire button, the frame, then the record.
    void PlayFrame(LevelRecord& record) {
        Finger();
        Step();
        Sample(record);
    }

    /// Plays the current level until a result panel opens (or `seconds` of real time pass). The finger presses at
    /// every cover once the player is there with a target, keeps holding (the HUD re-presses after each death) and
    /// lifts when the game sends the player on.
    LevelRecord PlayLevel(double seconds = 120.0) {
        return PlayUntil([] { return false; }, seconds);
    }
    /// The same, stopping early (the finger lifted) once `done` holds; false when the time ran out first.
    template <class F>
    LevelRecord PlayUntil(F done, double seconds) {
        LevelRecord record;
        record.levelId = GameSettings::SelectedLevelId();
        deathsSeen_.clear();
        lastCover_ = nullptr;
        killCameraLive_ = false;
        lastCoins_ = keys::Get(keys::TotalCoins);
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !record.panel && !done(); ++i) PlayFrame(record);
        Lift();
        return record;
    }

    /// Leaves the player (at a cover) `health`, as if worn down earlier in the level: the enemies' next shot that
    /// finds it out of cover finishes it. Holding the fire button alone loses no level of the shipped content, the
    /// player's gun being much stronger than the enemies'.
    void WearDownPlayer(float health) {
        ASSERT_TRUE(StepUntil([this] { return Player() && Player()->IsInCover(); }, 20.0));
        Player()->GetPlayerStats()->currentHealth = health;
    }

    /// Lifts the finger if it is on the fire button.
    void Lift() {
        if (!held_) return;
        engine::UiInput::Up(kFire);
        held_ = false;
    }

    void Tap(const std::string& path) { ASSERT_TRUE(engine::UiInput::Tap(path).Ok()) << path; }

    /// Every object of the loaded scenes, inactive ones included.
    int ObjectCount() {
        int n = 0;
        engine().VisitObjects(true, [&n](engine::SceneObject&) {
            ++n;
            return true;
        });
        return n;
    }
    template <class T>
    std::vector<engine::Ref<T>> LiveComponents() {
        std::vector<engine::Ref<T>> out;
        for (T* c : engine().FindObjectsOfType<T>(true)) out.emplace_back(c);
        return out;
    }
    template <class T>
    static int CountLive(const std::vector<engine::Ref<T>>& refs) {
        int n = 0;
        for (const auto& r : refs) n += r ? 1 : 0;
        return n;
    }

    /// Plays the current level to its complete panel and taps "Next"; then waits for the reset to end (overlay off).
    LevelRecord CompleteAndNext() {
        LevelRecord record = PlayLevel();
        EXPECT_EQ(record.outcome, Outcome::Completed) << "level " << record.levelId;
        if (record.outcome != Outcome::Completed) return record;
        Tap(std::string(kCompletePanel) + "/Next");
        EXPECT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0)) << "the reset overlay stays on";
        return record;
    }

private:
    void Finger() {
        // Every fourth level the boss offer stands in place of the complete panel: the player refuses it (the boss
        // tests stop at the offer themselves), which opens the complete panel.
        if (Active("/Canvas/BossChallengePanel")) {
            Lift();
            engine::UiInput::Tap("/Canvas/BossChallengePanel/Refuse");
            return;
        }
        // A new player's first cover stops time for the tutorial; a finger already down lifts, to press again.
        if (held_ && engine::Time::TimeScale() == 0.0f && Active("/Canvas/Tutorial")) {
            Lift();
            return;
        }
        PlayerCoverController* p = Player();
        const bool ready = p && p->canReceiveInput && !p->IsDead() && p->IsInCover() && p->CurrentEnemyTarget();
        if (!held_ && ready && !Active(kCompletePanel) && !Active(kFailedPanel)) {
            if (engine::UiInput::Down(kFire).Ok()) held_ = true;
        } else if (held_ && (!p || !p->canReceiveInput || p->IsDead())) {
            Lift();
        }
    }

    void Sample(LevelRecord& record) {
        const double now = Now();
        record.deaths.insert(record.deaths.end(), deathsSeen_.begin(), deathsSeen_.end());
        deathsSeen_.clear();
        if (LevelManager* levels = Levels()) {
            CoverHandler* cover = levels->currentCoverHandler.Get();
            if (cover && cover != lastCover_) {
                record.covers.push_back(cover->Object().Path());
                record.coverTimes.push_back(now);
            }
            lastCover_ = cover;
        }
        const bool killCamera = Active(kKillCamera);
        if (killCamera) {
            if (!record.killCameraOn) record.killCameraOn = now;
            record.killCameraScales.push_back(engine::Time::TimeScale());
        } else if (killCameraLive_) {
            record.killCameraOff = now;
        }
        killCameraLive_ = killCamera;
        if (!record.confetti) {
            engine::SceneObject* confetti = engine().Find(kConfetti, true);
            auto* fx = confetti ? confetti->GetComponent<engine::UiParticleEffect>() : nullptr;
            if (fx && fx->IsPlaying()) record.confetti = now;
        }
        if (PlayerCoverController* p = Player()) {
            if (PlayerStats* stats = p->GetPlayerStats())
                record.lowestHealth = std::min(record.lowestHealth, stats->currentHealth);
            if (p->IsDead() && !record.playerDeath) record.playerDeath = now;
        }
        const int coins = keys::Get(keys::TotalCoins);
        if (!record.panel && Active(kCompletePanel)) {
            record.panel = now;
            record.outcome = Outcome::Completed;
            record.coinsBeforePanel = lastCoins_;
            record.coinsAtPanel = coins;
        } else if (!record.panel && Active(kFailedPanel)) {
            record.panel = now;
            record.outcome = Outcome::Failed;
        }
        lastCoins_ = coins;
    }

    std::vector<double> deathsSeen_;
    CoverHandler* lastCover_ = nullptr;
    bool held_ = false;
    bool killCameraLive_ = false;
    int lastCoins_ = 0;
};

}  // namespace game::scenario
