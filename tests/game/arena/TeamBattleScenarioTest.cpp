// The team battle on the shipped content: the roulette of "TeamSelection" chooses the opponents, "Next" leads to
// "TeamBattle", the two AI teams fight it out (every first death scores for the other side and a copy comes back
// at that id's spawn point), and the result pays what a win pays; the result panels' buttons lead on.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiInput.h"
#include "game/arena/TeamMatchBattle.h"
#include "game/fighters/TovekAI.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/Identifier.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/StoryGameplayEvents.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/PersistantUIManager.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr int kOpponentPool = 4;  // the roulette's opponent portraits "0".."3"
constexpr int kOpponentSlots = 3;
constexpr const char* kChestPanel = "/PersistantUI/PersistentCanvas/ChestPanel";

class TeamBattleScenarioTest : public engine::test::GameFixture {
protected:
    void TearDown() override {
        if (StoryGameplayEvents::Instance) StoryGameplayEvents::Instance->OnRegenerateEnemy.RemoveAll(this);
        if (StoryGameplayEvents::Instance) StoryGameplayEvents::Instance->OnRegenerateTeam.RemoveAll(this);
        GameFixture::TearDown();
    }

    std::string SceneName() {
        engine::Scene* scene = engine().Scenes().Active();
        return scene ? scene->Name() : "";
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* object = engine().Find(path, true);
        return object && object->ActiveInHierarchy();
    }
    /// Steps frames until `done` holds or `seconds` of frames have passed; whether it holds.
    template <class F>
    bool RunUntil(F&& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            Step(1);
        }
        return done();
    }
    TeamMatchBattle& Battle() { return *TeamMatchBattle::Instance; }

    /// Through the roulette to the battle; returns the opponent ids the roulette froze.
    std::set<int> ChooseOpponentsAndGoToBattle() {
        engine().Scenes().Load("TeamSelection");
        Step(1);
        auto nextUsable = [&] {
            engine::SceneObject* next = engine().Find("/Canvas/Next");
            return next && next->GetComponent<engine::Button>()->Interactable();
        };
        EXPECT_FALSE(nextUsable()) << "Next is usable before the roulette has chosen";
        EXPECT_TRUE(RunUntil(nextUsable, 30.0)) << "the roulette never enabled Next";
        std::set<int> frozen;
        for (int slot = 1; slot <= kOpponentSlots; ++slot) {
            const std::string path = "/Canvas/Opponents/Slot" + std::to_string(slot);
            frozen.insert(std::stoi(Get<engine::Image>(path).SpriteName()));
        }
        EXPECT_EQ(frozen.size(), static_cast<size_t>(kOpponentSlots)) << "two slots froze on the same opponent";
        EXPECT_EQ(engine::UiInput::Tap("/Canvas/Next").status, engine::UiResult::Status::Ok);
        EXPECT_TRUE(RunUntil([&] { return SceneName() == "TeamBattle"; }, 10.0)) << "Next did not lead to the battle";
        Step(1);
        return frozen;
    }
};

int IdOf(const TovekAI& ai) {
    auto* identifier = ai.Object().GetComponent<Identifier>();
    return identifier ? identifier->id : -1;
}

bool IsOpponent(const TovekAI& ai) {
    auto* damage = ai.Object().GetComponent<UCCDamage>();
    return damage && damage->isTeamBattleEnemy;
}

TEST_F(TeamBattleScenarioTest, TheRouletteChoosesTheOpponentsAndTheTeamsFightItOutWithEveryDeathScoredAndRespawned) {
    for (int id = 0; id < kOpponentPool; ++id) GameSettings::SetSelectedOpTeamAI(id, 1);  // the last battle's choice
    keys::Set(keys::Keys, 2);
    const std::set<int> frozen = ChooseOpponentsAndGoToBattle();
    ASSERT_EQ(SceneName(), "TeamBattle");
    ASSERT_TRUE(TeamMatchBattle::Instance);

    // The saved flags are the frozen portraits, and exactly those opponents came to the battle.
    for (int id = 0; id < kOpponentPool; ++id)
        EXPECT_EQ(!GameSettings::IsLockedSelectedOpTeamAI(id), frozen.contains(id)) << "opponent " << id;
    std::set<int> fighting;
    for (const auto& ai : Battle().opTeamTovekAi) fighting.insert(IdOf(*ai));
    EXPECT_EQ(fighting, frozen);
    EXPECT_EQ(Battle().teamTovekAi.size(), Battle().teamAI.size());

    // Each respawn request must bring a live copy of that id to that id's spawn point at once.
    int opponentRespawns = 0;
    int teamRespawns = 0;
    auto copyAtSpawn = [&](bool opponent, int id) {
        const auto& points = opponent ? Battle().opTeamAIPosition : Battle().teamAIPosition;
        for (TovekAI* ai : engine().FindObjectsOfType<TovekAI>()) {
            // On the ground where the spawn point stands (the copy stands on the nav mesh's height).
            engine::Vec3 off = ai->GetTransform().Position() - points.at(id)->Position();
            off.y = 0.0f;
            if (!ai->IsDead() && IsOpponent(*ai) == opponent && IdOf(*ai) == id && engine::math::Magnitude(off) < 0.01f)
                return true;
        }
        return false;
    };
    auto& hub = *StoryGameplayEvents::Instance;
    hub.OnRegenerateEnemy.Add(this, [&](int id) {
        ++opponentRespawns;
        EXPECT_TRUE(copyAtSpawn(true, id)) << "no copy of opponent " << id << " at its spawn point";
    });
    hub.OnRegenerateTeam.Add(this, [&](int id) {
        ++teamRespawns;
        EXPECT_TRUE(copyAtSpawn(false, id)) << "no copy of team member " << id << " at its spawn point";
    });

    // Through the battle the living fighters of each side stay as many as started: the dead come straight back.
    auto living = [&](bool opponent) {
        const auto fighters = engine().FindObjectsOfType<TovekAI>();
        return static_cast<size_t>(std::count_if(fighters.begin(), fighters.end(), [&](TovekAI* ai) {
            return !ai->IsDead() && IsOpponent(*ai) == opponent;
        }));
    };
    bool sidesKept = true;
    auto ended = [&] {
        const bool kept =
            living(true) == static_cast<size_t>(kOpponentSlots) && living(false) == Battle().teamAI.size();
        sidesKept = sidesKept && kept;
        return Shown("/Canvas/WinPanel") || Shown("/Canvas/LosePanel");
    };
    ASSERT_TRUE(RunUntil(ended, Battle().battleTime + 10.0)) << "the battle never ended";
    EXPECT_TRUE(sidesKept) << "a side lost a fighter for good";
    EXPECT_GT(opponentRespawns + teamRespawns, 0) << "nobody died in the whole battle";
    EXPECT_EQ(Battle().playerTeamCount, opponentRespawns);
    EXPECT_EQ(Battle().enemyTeamCount, teamRespawns);

    // The result follows the score (a tie is a win) and pays what a win pays.
    const bool won = Battle().playerTeamCount >= Battle().enemyTeamCount;
    EXPECT_EQ(Shown("/Canvas/WinPanel"), won);
    EXPECT_EQ(Shown("/Canvas/LosePanel"), !won);
    EXPECT_EQ(keys::Get(keys::LevelTeamBattleMode), won ? 2 : 1);
    EXPECT_EQ(ChestManager::Instance->GetChestLevel(), won ? 1 : 0);
    EXPECT_EQ(Shown(kChestPanel), won) << "two keys are held: a win shows the chest panel";
    Step(40);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "time did not stop after the result";
}

TEST_F(TeamBattleScenarioTest, AWinShowsTheChestPanelOnlyWithTwoKeysAndTheButtonsLeadOnAtNormalTime) {
    struct Case {
        int keys;
        bool chestPanel;
        const char* button;
        const char* leadsTo;
    };
    for (const Case c : {Case{2, true, "Rematch", "TeamSelection"}, Case{1, false, "Home", "Home"}}) {
        SCOPED_TRACE(c.button);
        keys::Set(keys::Keys, c.keys);
        keys::Set(keys::LevelTeamBattleMode, 4);
        engine().Scenes().Load("TeamBattle");
        Step(1);
        ASSERT_TRUE(TeamMatchBattle::Instance);
        const int chestLevel = ChestManager::Instance->GetChestLevel();
        Battle().battleTime = 0.0f;  // ends in the next frame at 0 - 0: a tie, which is a win
        Step(1);
        EXPECT_TRUE(Shown("/Canvas/WinPanel"));
        EXPECT_EQ(keys::Get(keys::LevelTeamBattleMode), 5);
        EXPECT_EQ(ChestManager::Instance->GetChestLevel(), chestLevel + 1);
        EXPECT_EQ(Shown(kChestPanel), c.chestPanel);
        Step(40);
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);

        const std::string button = std::string("/Canvas/WinPanel/") + c.button;
        EXPECT_EQ(engine::UiInput::Tap(button).status, engine::UiResult::Status::Ok);
        Step(1);
        EXPECT_EQ(SceneName(), c.leadsTo);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        if (PersistantUIManager::instance) PersistantUIManager::instance->HideChestRewardPanel();
    }
}

}  // namespace
}  // namespace game
