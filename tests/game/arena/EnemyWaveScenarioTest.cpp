// The enemy-wave challenge on the real content: started from a quest's "Go" in Home with 18 of 20 kills saved from
// earlier visits, fought to 20/20 by the scene's own fighters, claimed, back in Home with the quest panel open and
// the quest claimable; its claim is then not repeated by a second run of the game on the same data folder.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/frontend/QuestGiver.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr int kKill20Quest = 6;
constexpr const char* kQuestPanel = "/Canvas/QuestPanel";
const std::string kRow = std::string(kQuestPanel) + "/Rows/" + std::to_string(kKill20Quest);

/// The data folder, a base so that it exists before the fixture's engine opens the store in it.
struct DataFolder {
    engine::test::TempDir data_;
};

class EnemyWaveScenarioTest : private DataFolder, public engine::test::GameFixture {
protected:
    EnemyWaveScenarioTest() : GameFixture(engine::test::FixtureOptions{.dataDir = data_.Path()}) {}
    bool Until(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool InScene(const std::string& name) {
        engine::Scene* s = engine().Scenes().Active();
        return s && s->Name() == name;
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = engine().Find(path, true);
        return o && o->ActiveInHierarchy();
    }
    void Tap(const std::string& path) {
        const engine::UiResult r = engine::UiInput::Tap(path);
        ASSERT_EQ(r.status, engine::UiResult::Status::Ok) << path << ": " << r.message;
    }
    /// Boots the game to Home and opens its quest panel.
    void OpenQuestPanelFromBoot() {
        engine().Scenes().Load(0);
        ASSERT_TRUE(Until([&] { return InScene("Home"); }, 20));
        Step(2);
        Tap("/Canvas/MainMenu/Quests");
        Step();
        ASSERT_TRUE(Shown(kQuestPanel));
    }
    bool Claimable() {
        auto* claim = engine().Find(kRow + "/Claim", true)->GetComponent<engine::Button>();
        return claim->Interactable() && !Shown(kRow + "/Go") && !Shown(kRow + "/Claimed");
    }
};

TEST_F(EnemyWaveScenarioTest, FromAQuestsGoToTheTargetClaimedBackToTheQuestPanelAndNeverClaimedTwice) {
    // Earlier visits: 18 of the 20 kills.
    GameSettings::SetEnemyWaveKill(GameSettings::EnemyWave::Wave20, 18);
    GameSettings::SetCurrentQuestAmount(GoalType::Kill20, 18);
    OpenQuestPanelFromBoot();
    Tap(kRow + "/Go");
    ASSERT_TRUE(Until([&] { return InScene("EnemyWave"); }, 10));
    Step();
    EXPECT_EQ(engine().Find("/Canvas/Hud/KillCounter")->GetComponent<engine::Text>()->text, "18/20");

    ASSERT_TRUE(Until([&] { return Shown("/Canvas/QuestCompletePanel"); }, 180)) << "the fighters never scored twice";
    EXPECT_EQ(engine().Find("/Canvas/Hud/KillCounter")->GetComponent<engine::Text>()->text, "20/20");
    EXPECT_EQ(GameSettings::GetCurrentQuestAmount(GoalType::Kill20), 20);
    Step(40);  // past the time stop: Claim must still leave
    EXPECT_EQ(engine().GetClock().timeScale, 0.0f);
    Tap("/Canvas/QuestCompletePanel/Claim");
    ASSERT_TRUE(Until([&] { return InScene("Home"); }, 10));
    ASSERT_TRUE(Until([&] { return Shown(kQuestPanel); }, 3)) << "Home did not open the quest panel";
    Step();
    ASSERT_TRUE(Claimable());
    Tap(kRow + "/Claim");
    EXPECT_TRUE(GameSettings::IsQuestCompleted(kKill20Quest));
    const int coins = coins::Balance();

    // A second run of the game on the same data folder.
    Restart();
    OpenQuestPanelFromBoot();
    EXPECT_TRUE(Shown(kRow + "/Claimed"));
    EXPECT_FALSE(Claimable());
    engine().Find(kQuestPanel, true)->GetComponent<QuestGiver>()->GetReward(kKill20Quest);
    EXPECT_EQ(coins::Balance(), coins) << "the owned reward item would have paid its coins again";
    EXPECT_GE(GameSettings::GetEnemyWaveKill(GameSettings::EnemyWave::Wave20), 20);
}

}  // namespace
}  // namespace game
