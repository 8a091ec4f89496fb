// The first-time tutorial on the shipped content: a new player's first cover level stops at the first cover with the
// press hint; presses and releases alternate the hints (time running again after the first press); the pause panel
// freezes the alternation; completing the level ends the tutorial for good.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/UiInput.h"
#include "game/cover/BossChallengeManager.h"
#include "game/cover/CasualTutorial.h"
#include "tests/game/cover/scenario/CoverScenarioFixture.h"

namespace game::scenario {
namespace {

constexpr const char* kTutorial = "/Canvas/Tutorial";
constexpr const char* kGreenHand = "/Canvas/Tutorial/GreenHand";
constexpr const char* kRedHand = "/Canvas/Tutorial/RedHand";
constexpr const char* kGreenText = "/Canvas/Tutorial/GreenText";
constexpr const char* kRedText = "/Canvas/Tutorial/RedText";

class CoverTutorialTest : public CoverScenarioFixture {
protected:
    CoverTutorialTest() { BossChallengeManager::SetIsBossLevel(false); }

    /// A new player on level 1, up to the tutorial's first hint at the first cover.
    void ToFirstHint() {
        EnterCoverScene(1);
        ASSERT_TRUE(StepUntil([this] { return Active(kTutorial); }, 20.0)) << "no tutorial at the first cover";
        Step();  // its start shows the press hint
    }
    bool Green() { return Active(kGreenHand) && Active(kGreenText); }
    bool Red() { return Active(kRedHand) && Active(kRedText); }
    /// Frames for `seconds` of scaled time at time scale 1.
    void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0) + 1); }
};

TEST_F(CoverTutorialTest, HintsAlternateWithPressesFromAStandstill) {
    ToFirstHint();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Green());
    EXPECT_FALSE(Red());
    // Time stands still until the first press, however long the player waits; the text slides in regardless.
    Step(120);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Green());
    EXPECT_NEAR(engine().Find(kGreenText, true)->GetTransform().LocalPosition().x, 0.0f, 1.0f);

    ASSERT_TRUE(engine::UiInput::Down(kFire).Ok());
    Step();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Green());
    EXPECT_FALSE(Red()) << "the release hint comes 0.5 s after the press";
    // Holding the finger still changes nothing.
    Seconds(0.5);
    EXPECT_TRUE(Red());
    Seconds(0.5);
    EXPECT_TRUE(Red());
    EXPECT_FALSE(Green());

    ASSERT_TRUE(engine::UiInput::Up(kFire).Ok());
    Step();
    EXPECT_FALSE(Red());
    Seconds(0.5);
    EXPECT_TRUE(Green());
    EXPECT_FALSE(Red());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "time stops only the first time";
}

TEST_F(CoverTutorialTest, AnOpenPausePanelFreezesTheHints) {
    ToFirstHint();
    engine::SceneObject* pause = engine().Find(kPausePanel, true);
    ASSERT_NE(pause, nullptr);
    pause->SetActive(true);
    ASSERT_TRUE(engine::UiInput::Down(kFire).Ok());
    Step(3);
    EXPECT_TRUE(Green()) << "a press under the pause panel moved the tutorial on";
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::UiInput::Up(kFire);
    Step(3);
    pause->SetActive(false);
    ASSERT_TRUE(engine::UiInput::Down(kFire).Ok());
    Step();
    EXPECT_FALSE(Green());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(CoverTutorialTest, CompletingTheLevelEndsTheTutorialForGood) {
    EnterCoverScene(1);
    const LevelRecord first = PlayLevel();
    ASSERT_EQ(first.outcome, Outcome::Completed);
    EXPECT_EQ(engine::Prefs::GetInt("TutFirstTime", 0), 1);
    // The overlay is removed 0.5 s (scaled) after the end; the panel has stopped time by then, so it is gone once
    // time runs again, at the latest.
    Tap(std::string(kCompletePanel) + "/Next");
    ASSERT_TRUE(StepUntil([this] { return !Active(kLoading); }, 15.0));
    EXPECT_EQ(engine().Find(kTutorial, true), nullptr) << "the tutorial overlay is still there";

    // The second level (and any later one) plays without it: time runs on at its first cover.
    ASSERT_TRUE(StepUntil([this] { return Player() && Player()->IsInCover(); }, 20.0));
    Step(60);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f) << "time stopped again in the second level";
}

TEST_F(CoverTutorialTest, EndTutorialWritesTheFlagAndRemovesTheOverlay) {
    ToFirstHint();
    engine::SceneObject* overlay = engine().Find(kTutorial, true);
    auto* tutorial = overlay->GetComponent<CasualTutorial>();
    ASSERT_NE(tutorial, nullptr);
    engine::Ref<engine::SceneObject> ref(overlay);
    engine::Time::SetTimeScale(1.0f);
    tutorial->EndTutorial();
    EXPECT_EQ(keys::Get(keys::TutFirstTime), 1);
    EXPECT_FALSE(Active(kRedHand));
    Seconds(0.4);
    EXPECT_TRUE(ref);
    Seconds(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace game::scenario
