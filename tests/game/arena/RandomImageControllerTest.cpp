// The opponent roulette: the freeze timeline, the saved opponent flags, empty pools, odd portrait names and flashes.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/arena/RandomImageController.h"
#include "game/foundation/GameSettings.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Builds a roulette with two friend and two enemy slots, runs it in scaled time, and reads the
// portraits, the saved opponent flags and the Next button. The sprite list is written once to a
// temporary folder that is never destroyed, so its path stays valid for every fixture. Open loads
// the scene and runs one frame; the tests then advance relative to TimeToStop, because the stop
// time can differ between runs. Slots freeze one spacing apart, friends first, and the flags are
// saved one spacing after the last freeze.
const engine::test::TempDir& Content() {
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("assets/sprites.json",
                 R"({ "0": {}, "1": {}, "2": {}, "3": {}, "ann": {}, "bob": {}, "cid": {}, "x": {} })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions WithContent() {
    engine::test::FixtureOptions options;
    options.contentDir = Content().Path();
    return options;
}

// The pools are pasted in as raw JSON arrays, so callers must pass valid JSON. A spacing of 0.5 is
// written as 0.500000, which is still a JSON number.
std::string Scene(const std::string& friendPool, const std::string& enemyPool, float spacing) {
    return R"({ "objects": [
    { "name": "F0", "components": [ { "type": "Image" } ] }, { "name": "F1", "components": [ { "type": "Image" } ] },
    { "name": "E0", "components": [ { "type": "Image" } ] }, { "name": "E1", "components": [ { "type": "Image" } ] },
    { "name": "FlashF0", "components": [ { "type": "Image" } ] },
    { "name": "FlashF1", "components": [ { "type": "Image" } ] },
    { "name": "FlashE0", "components": [ { "type": "Image" } ] },
    { "name": "FlashE1", "components": [ { "type": "Image" } ] },
    { "name": "Next", "components": [ { "type": "Image" }, { "type": "Button" } ] },
    { "name": "Roulette", "components": [ { "type": "RandomImageController",
        "spritesFriend": )" +
           friendPool + R"(, "spritesEnemy": )" + enemyPool + R"(,
        "imageObjectFriend": ["@/F0", "@/F1"], "imageObjectEnemy": ["@/E0", "@/E1"],
        "defaultImageObjectEnemy": ["@/E0", "@/E1"], "stopTimeDiffEach": )" +
           std::to_string(spacing) + R"(,
        "skipEffectFriend": ["@/FlashF0", "@/FlashF1"], "skipEffectEnemy": ["@/FlashE0", "@/FlashE1"],
        "nextButton": "@/Next" } ] } ] })";
}

constexpr const char* kFriends = R"(["sprite:ann", "sprite:bob", "sprite:cid"])";
// Opponent sprites are named by number because the name is parsed as the opponent id when the
// choice is saved.
constexpr const char* kOpponents = R"(["sprite:0", "sprite:1", "sprite:2", "sprite:3"])";

class RandomImageControllerTest : public engine::test::GameFixture {
protected:
    RandomImageControllerTest() : GameFixture(WithContent()) {}
    void Open(const std::string& friends, const std::string& opponents, float spacing) {
        LoadScene(Scene(friends, opponents, spacing));
        Step();
    }
    RandomImageController& Roulette() { return Get<RandomImageController>("/Roulette"); }
    bool NextUsable() { return Get<engine::Button>("/Next").Interactable(); }
    std::string Shows(std::string_view slot) { return Get<engine::Image>(slot).SpriteName(); }
};

TEST_F(RandomImageControllerTest, FreezesFriendsThenOpponentsAndSavesOnlyTheFrozenOpponents) {
    GameSettings::SetSelectedOpTeamAI(3, 1);  // chosen by an earlier battle
    GameSettings::SetSelectedOpTeamAI(9, 1);  // beyond the pool: untouched
    Open(kFriends, kOpponents, 1.0f);
    const float stopAt = Roulette().TimeToStop();  // one frame has passed
    // Either stop time is accepted; the tolerance absorbs the frame that Open has already run.
    EXPECT_TRUE(std::abs(stopAt - 6.0f) < 0.05f || std::abs(stopAt - 7.0f) < 0.05f) << stopAt;
    EXPECT_FALSE(NextUsable());
    AdvanceScaled(0.5);
    EXPECT_FALSE(Shows("/E0").empty()) << "spinning draws portraits";

    // Together with the 0.5 above this reaches 0.2 before the stop. The later steps land at 0.2,
    // 1.2, 2.2, 3.2 and 4.2 after it, each just past one event: four freezes, then the save.
    AdvanceScaled(stopAt - 0.7);
    EXPECT_EQ(Roulette().imageObjectFriend.size(), 2u);
    AdvanceScaled(0.4);
    EXPECT_EQ(Roulette().imageObjectFriend.size(), 1u);
    // A frozen portrait leaves the pool along with its slot, three down to two, which is why the
    // two friends must differ below.
    EXPECT_EQ(Roulette().spritesFriend.size(), 2u);
    AdvanceScaled(1.0);
    EXPECT_TRUE(Roulette().imageObjectFriend.empty());
    EXPECT_NE(Shows("/F0"), Shows("/F1"));
    EXPECT_EQ(Roulette().imageObjectEnemy.size(), 2u);
    AdvanceScaled(1.0);
    EXPECT_EQ(Roulette().imageObjectEnemy.size(), 1u);
    AdvanceScaled(1.0);
    EXPECT_TRUE(Roulette().imageObjectEnemy.empty());
    EXPECT_FALSE(NextUsable()) << "saved one spacing after the last freeze";
    AdvanceScaled(1.0);
    ASSERT_TRUE(NextUsable());
    EXPECT_FALSE(Roulette().IsSpinning());

    const std::set<int> chosen{std::stoi(Shows("/E0")), std::stoi(Shows("/E1"))};
    EXPECT_EQ(chosen.size(), 2u);
    // Id 3 was flagged beforehand, so it must fall back to 0 unless it was drawn again.
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(GameSettings::GetSelectedOpTeamAI(id), chosen.contains(id) ? 1 : 0) << id;
    }
    EXPECT_EQ(GameSettings::GetSelectedOpTeamAI(9), 1);
}

TEST_F(RandomImageControllerTest, SlotWithAnEmptyPoolKeepsItsPortrait) {
    Open(R"(["sprite:ann"])", R"(["sprite:0"])", 1.0f);
    // With a spacing of 1 the save comes 4 seconds after the stop, so 6 leaves a margin.
    AdvanceScaled(Roulette().TimeToStop() + 6.0);
    EXPECT_TRUE(NextUsable());
    EXPECT_EQ(Shows("/F0"), "ann");
    // The first freeze uses up the only friend, and the second slot keeps the portrait it was
    // showing while it spun.
    EXPECT_EQ(Shows("/F1"), "ann");
    EXPECT_EQ(GameSettings::GetSelectedOpTeamAI(0), 1);
}

TEST_F(RandomImageControllerTest, PortraitNameThatIsNoNumberIsLoggedAndNotSaved) {
    engine::LogCapture captured;
    // Two portraits for two slots, so "x" is sure to be frozen whatever the draw.
    Open(kFriends, R"(["sprite:x", "sprite:2"])", 1.0f);
    AdvanceScaled(Roulette().TimeToStop() + 6.0);
    ASSERT_TRUE(NextUsable());
    EXPECT_TRUE(captured.Contains("\"x\" is not an opponent id"));
    // A name that cannot be parsed must not end up as opponent 0.
    EXPECT_EQ(GameSettings::GetSelectedOpTeamAI(0), 0);
    EXPECT_EQ(GameSettings::GetSelectedOpTeamAI(2), 1);
}

TEST_F(RandomImageControllerTest, EachFrozenSlotFlashesItsOwnOverlay) {
    // Half a second is shorter than a flash, so the flashes of neighbouring slots overlap.
    Open(kFriends, kOpponents, 0.5f);
    AdvanceScaled(Roulette().TimeToStop() + 0.2);
    EXPECT_GT(Get<engine::Image>("/FlashF0").Alpha(), 0.5f);
    AdvanceScaled(0.5);
    // The first flash is still fading when the second slot freezes: the second slot's overlay flashes.
    const float first = Get<engine::Image>("/FlashF0").Alpha();
    // Now 0.7 after the stop: the first overlay has faded for 0.7 seconds, the second for only
    // 0.2.
    const float second = Get<engine::Image>("/FlashF1").Alpha();
    EXPECT_GT(second, first);
    EXPECT_GT(second, 0.7f);
    // Neither overlay has left the list while the flashes run; by 1.9 after the stop both have.
    EXPECT_EQ(Roulette().skipEffectFriend.size(), 2u);
    AdvanceScaled(1.2);
    EXPECT_TRUE(Roulette().skipEffectFriend.empty());
}

}  // namespace
}  // namespace game
