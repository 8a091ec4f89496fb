// Story levels on the real content, from a booted game into "Gameplay" and on to "level_complete": one level of
// each start kind played to its completion (the reward, chest level and next-level unlock written once), a level
// failed in the water, one timed out, one lost by a character who stands still under fire, and opponents shot again
// after their death.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/fighters/UCCDamage.h"
#include "game/foundation/GameModes.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/GameModeSelector.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/PickUpItems.h"
#include "game/story/StoryPlayerController.h"
#include "game/story/StoryPlayerHealth.h"
#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

class StoryScenarioTest : public engine::test::GameFixture {
protected:
    bool InScene(std::string_view scene) {
        engine::Scene* s = engine().Scenes().Active();
        return s && s->Name() == scene;
    }
    bool Until(std::string_view scene, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (engine::Scene* s = engine().Scenes().Active(); s && s->Name() == scene) return true;
            Step();
        }
        return false;
    }
    /// Boots into Home, then enters "Gameplay" on `levelId` as the story list would.
    void Enter(int levelId) {
        engine().Scenes().Load(0);
        ASSERT_TRUE(Until("Home", 30));
        keys::Set(keys::NewTimeLinePlayed, 1);
        keys::Set(keys::ShootingHelp, 1);
        keys::Set(keys::SlideHelp, 1);
        keys::Set(keys::SelectedLevel, levelId - 1);
        keys::Set(keys::UnlockedLevelsCount, levelId);
        GameSettings::SetSelectedLevelId(levelId);
        GameModeSelector::selectedMode = GameModes::StoryMode;
        coinsBefore_ = keys::Get(keys::TotalCoins);
        chestBefore_ = keys::Get(keys::ChestLevel);
        engine().Scenes().Load("Gameplay");
        ASSERT_TRUE(Until("Gameplay", 5));
        Step(3);
    }
    LevelManagerStory& Story() { return *LevelManagerStory::Instance; }
    UIMangerStory& Ui() { return *UIMangerStory::Instance; }
    /// Runs the game, closing the level help whenever it shows, until `done` or `seconds` of game time.
    template <class Done>
    bool Play(Done done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            if (engine::SceneObject* help = engine().Find("/LevelHelp", true); help && help->ActiveInHierarchy())
                engine::UiInput::Tap("/LevelHelp/Ok");
            Step();
        }
        return done();
    }
    bool FightBegun() {
        engine::SceneObject* fire = engine().Find("/HUD/Fire", true);
        return fire && fire->ActiveInHierarchy();
    }
    /// The health of the character in play (after the fight has begun).
    StoryPlayerHealth* CharacterHealth() {
        for (const auto& kid : Story().player)
            if (kid && kid->ActiveInHierarchy()) return kid->GetComponent<StoryPlayerHealth>();
        return nullptr;
    }
    /// Every live opponent of the level takes `times` killing shots (the later ones hit a dead body).
    void ShootOpponents(int times) {
        for (UCCDamage* fighter : Story().selectedLevel.associatedObject->GetComponentsInChildren<UCCDamage>())
            for (int i = 0; i < times; ++i) fighter->Damage(1000.0f);
    }
    /// `picked` coins were picked up in the level (a cover enemy drops one).
    void ExpectWonOnce(int levelId, int picked = 0) {
        ASSERT_TRUE(Play([&] { return InScene("level_complete"); }, 10));
        Step(3);  // the result scene starts
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(keys::Get(keys::LevelComplete), 1);
            EXPECT_EQ(keys::Get(keys::TotalCoins), coinsBefore_ + picked + UIMangerStory::RewardFor(levelId - 1))
                << levelId;
            EXPECT_EQ(keys::Get(keys::ChestLevel), chestBefore_ + 1) << levelId;
            EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked("StoryMode", levelId + 1)), 1) << levelId;
            EXPECT_EQ(keys::Get(keys::UnlockedLevelsCount), levelId + 1);
            Advance(3.0);
        }
    }
    void ExpectLost() {
        ASSERT_TRUE(Play([&] { return InScene("level_complete"); }, 10));
        EXPECT_EQ(keys::Get(keys::LevelComplete), 0);
        EXPECT_EQ(keys::Get(keys::TotalCoins), coinsBefore_);
        EXPECT_EQ(keys::Get(keys::ChestLevel), chestBefore_);
    }

    int coinsBefore_ = 0;
    int chestBefore_ = 0;
};

TEST_F(StoryScenarioTest, AnArenaLevelCompletesOnceThoughItsOpponentsAreShotAgainAfterDeath) {
    Enter(1);
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 3));
    ShootOpponents(3);
    EXPECT_EQ(Story()._remainingLevelOpponents, 0);
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Completed);
    ExpectWonOnce(1);
}

TEST_F(StoryScenarioTest, ASlideLevelRidesDownThenFightsAndCompletes) {
    Enter(3);
    EXPECT_TRUE(Story().slideCanvas->ActiveSelf());
    EXPECT_FALSE(FightBegun());
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 40))
        << engine().Find("/Slides/Slide3/Rider", true)->GetTransform().Position().y;
    EXPECT_FALSE(Story().slideCanvas->ActiveSelf());
    EXPECT_TRUE(Story().selectedLevel.opponents->ActiveSelf());
    ShootOpponents(2);
    ExpectWonOnce(3);
}

TEST_F(StoryScenarioTest, AStartCutSceneHandsOverToTheFightAndTheLevelCompletes) {
    Enter(5);
    EXPECT_TRUE(Story().selectedLevel.startAnimationObject->ActiveSelf());
    EXPECT_FALSE(Story().timerIsRunning);
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 8));
    EXPECT_TRUE(Story().timerIsRunning);
    ShootOpponents(1);
    ExpectWonOnce(5);
}

TEST_F(StoryScenarioTest, AnIntroCutSceneCollectLevelCompletesWithItsItems) {
    Enter(6);
    EXPECT_TRUE(Story().selectedLevel.introAnimationObject->ActiveSelf());
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 10));
    EXPECT_EQ(Story().eliminateText->text, "Collect");
    PickUpItems* items = PickUpItems::Instance.Get();
    ASSERT_NE(items, nullptr);
    for (int id = 1; id <= items->totalItems; ++id) {
        items->SetItemId(id);
        items->PickUpItemsButton();
        items->PickUpItemsButton();  // pressed twice before the next physics step
    }
    EXPECT_EQ(Story()._remainingLevelOpponents, 0);
    ExpectWonOnce(6);
}

TEST_F(StoryScenarioTest, ACarDrivenIntoThePoolFailsTheLevelOnce) {
    Enter(8);
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 3));
    engine::SceneObject* car = engine().Find("/Levels/Level8/Car", true);
    engine::SceneObject* pool = engine().Find("/Levels/Level8/Pool", true);
    ASSERT_TRUE(car && pool);
    car->GetTransform().SetPosition(pool->GetTransform().Position());
    ASSERT_TRUE(Play([&] { return Ui().CurrentEnding() != UIMangerStory::Ending::None; }, 3));
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Failed);
    ShootOpponents(1);  // a late kill does not turn the failure into a win
    ExpectLost();
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked("StoryMode", 9)), 0);
}

TEST_F(StoryScenarioTest, ALevelLeftToTheClockTimesOut) {
    Enter(1);
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 3));
    StoryPlayerHealth* health = CharacterHealth();
    ASSERT_NE(health, nullptr);
    health->maxHealth = 1e9f;  // the opponents' water cannot soak this character out before the clock runs down
    health->Refill();
    const float seconds = Story().selectedLevel.time;
    ASSERT_TRUE(Play([&] { return Ui().CurrentEnding() != UIMangerStory::Ending::None; }, seconds + 5));
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::TimesUp);
    ExpectLost();
}

TEST_F(StoryScenarioTest, ACharacterWhoStandsStillIsSoakedOutByTheOpponentsAndTheLevelFailsOnce) {
    Enter(1);
    ASSERT_TRUE(Play([&] { return FightBegun(); }, 3));
    StoryPlayerHealth* health = CharacterHealth();
    ASSERT_NE(health, nullptr);
    EXPECT_FLOAT_EQ(health->CurrentHealth(), health->maxHealth);
    engine::Image* bar = health->healthBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 1.0f);
    ASSERT_TRUE(Play([&] { return health->HitsTaken() > 0; }, 30)) << "no opponent's shot reached the character";
    EXPECT_LT(bar->FillAmount(), 1.0f);
    ASSERT_TRUE(Play([&] { return health->IsSoakedOut(); }, Story().selectedLevel.time));
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Failed);
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.0f);
    EXPECT_FALSE(health->GetComponent<StoryPlayerController>()->Enabled()) << "a soaked-out character still plays";
    health->TakeDamage(50.0f);  // more water on a soaked-out character changes nothing
    EXPECT_FLOAT_EQ(health->CurrentHealth(), 0.0f);
    ShootOpponents(1);  // a late win does not replace the failure
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Failed);
    ExpectLost();
    EXPECT_EQ(engine::Prefs::GetInt(keys::LevelLocked("StoryMode", 2)), 0);
}

// Characters 1 and 2 of the cover section run from cover to cover straight and on the nav mesh.
class StoryCoverSectionTest : public StoryScenarioTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoryCoverSectionTest, ACoverSectionLevelIsFoughtFromCoverToCoverAndCompletes) {
    GameSettings::SetSelectedPlayerId(GetParam());
    Enter(10);
    EXPECT_FALSE(Story().playerCamera->ActiveSelf());
    for (const auto& kid : Story().player) EXPECT_FALSE(kid->ActiveSelf());
    auto player = []() -> PlayerCoverController* {
        Managers* managers = Managers::Instance.Get();
        return managers && managers->playerManager ? managers->playerManager->CurrentPlayerScript() : nullptr;
    };
    ASSERT_TRUE(Play([&] { return player() != nullptr; }, 5)) << "the cover section has no player";
    EXPECT_EQ(Story()._remainingLevelOpponents, 3);
    // The fire button held while the player may shoot its target, for at most 1.5 s, then let go to take cover.
    const std::string fire = Story().selectedLevel.coverLevelObject->Path() + "/Canvas/HUD/Fire";
    bool down = false;
    int heldFrames = 0;
    ASSERT_TRUE(Play(
        [&] {
            if (Ui().CurrentEnding() != UIMangerStory::Ending::None) return true;
            PlayerCoverController* p = player();
            const bool canShoot = p && p->canReceiveInput && !p->IsDead() && p->CurrentEnemyTarget();
            if (!down && canShoot && p->IsInCover()) {
                down = engine::UiInput::Down(fire).status == engine::UiResult::Status::Ok;
                heldFrames = 0;
            } else if (down && (++heldFrames > 90 || !canShoot)) {
                engine::UiInput::Up(fire);
                down = false;
            }
            return false;
        },
        120));
    if (down) engine::UiInput::Up(fire);
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Completed);
    EXPECT_EQ(Story()._remainingLevelOpponents, 0) << "each cover enemy's death lowers n/N once";
    ExpectWonOnce(10, 3);
}

INSTANTIATE_TEST_SUITE_P(Characters, StoryCoverSectionTest, ::testing::Values(1, 2));

TEST_F(StoryScenarioTest, ACoverSectionWhosePlayerIsSoakedOutFailsTheLevel) {
    Enter(10);
    PlayerCoverController* player = nullptr;
    ASSERT_TRUE(Play(
        [&] {
            Managers* managers = Managers::Instance.Get();
            player = managers && managers->playerManager ? managers->playerManager->CurrentPlayerScript() : nullptr;
            return player && player->IsInCover();
        },
        20));
    player->Death();  // the enemies' water took the last of its health
    ASSERT_TRUE(Play([&] { return Ui().CurrentEnding() != UIMangerStory::Ending::None; }, 1));
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Failed);
    ExpectLost();
}

}  // namespace
}  // namespace game
