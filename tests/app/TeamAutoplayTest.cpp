// The team battle's autoplay road on the real content: from a fresh player through Home, the mode picker and the
// roulette into the battle, a result with its score, "Rematch" into a second battle, and what the battles saved;
// a roulette that never lets "Next" be tapped blocks the road (exit 1).

#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace {

using soak::test::Result;
using soak::test::RunStdoutOnly;
using ::testing::HasSubstr;

/// The opponent ids of each "team battle start" line, and each result line's outcome and score.
struct Battles {
    std::vector<std::set<int>> opponents;
    std::vector<std::smatch> results;
};

Battles ReadBattles(const std::string& out) {
    static const std::regex start(R"(team battle start: 3 v 3 \(opponents((?: \d)+)\))");
    static const std::regex result(R"(team battle (won|lost) (\d+) - (\d+))");
    Battles battles;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), start); it != std::sregex_iterator(); ++it) {
        std::istringstream ids((*it)[1].str());
        std::set<int> set;
        for (int id = 0; ids >> id;) set.insert(id);
        battles.opponents.push_back(set);
    }
    for (auto it = std::sregex_iterator(out.begin(), out.end(), result); it != std::sregex_iterator(); ++it)
        battles.results.push_back(*it);
    return battles;
}

TEST(TeamAutoplay, AFreshPlayerPlaysTwoBattlesWithRematchBetweenAndTheLastChoiceAndTheWinsAreSaved) {
    engine::test::TempDir data;
    const Result r = RunStdoutOnly("autoplay --mode team --levels 2 --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    EXPECT_THAT(r.out, HasSubstr("scene Home\nscene TeamSelection\nscene TeamBattle\nteam battle start"));
    EXPECT_THAT(r.out, HasSubstr("\nscene TeamSelection\nscene TeamBattle\n")) << "Rematch did not lead back";
    EXPECT_THAT(r.out, HasSubstr("team battles played 2 of 2\ncoins "));

    const Battles battles = ReadBattles(r.out);
    ASSERT_EQ(battles.opponents.size(), 2u) << r.out;
    ASSERT_EQ(battles.results.size(), 2u) << r.out;
    int wins = 0;
    for (const std::smatch& m : battles.results) {
        const bool won = m[1] == "won";
        EXPECT_EQ(won, std::stoi(m[2]) >= std::stoi(m[3])) << m[0] << ": a tie or better is a win";
        wins += won ? 1 : 0;
    }

    // The store holds the last roulette's choice and one team-battle level per win (read default 1).
    const Result prefs = RunStdoutOnly("prefs --data " + data.Path().string());
    ASSERT_EQ(prefs.exitCode, 0);
    for (int id = 0; id < 4; ++id) {
        const int flag = battles.opponents.back().contains(id) ? 1 : 0;
        EXPECT_THAT(prefs.out, HasSubstr("SelectedOpTeamAI" + std::to_string(id) + "\tint\t" + std::to_string(flag)));
    }
    if (wins > 0) {
        EXPECT_THAT(prefs.out, HasSubstr("Level-TeamBattle-Mode\tint\t" + std::to_string(1 + wins))) << prefs.out;
        EXPECT_THAT(prefs.out, HasSubstr("ChestLevel\tint\t" + std::to_string(wins)));
    } else {
        EXPECT_THAT(prefs.out, ::testing::Not(HasSubstr("Level-TeamBattle-Mode"))) << prefs.out;
    }
}

TEST(TeamAutoplay, ARouletteThatNeverLetsNextBeTappedBlocksTheRoad) {
    engine::test::TempDir content;
    std::filesystem::copy(engine::test::ProjectContentDir(), content.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    content.Write("scenes/TeamSelection.json", R"({ "objects": [ { "name": "Canvas",
        "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [ { "name": "Next",
        "components": [ { "type": "RectTransform" }, { "type": "Image" },
                        { "type": "Button", "interactable": false } ] } ] } ] })");
    engine::test::TempDir data;
    const Result r =
        RunStdoutOnly("autoplay --mode team --content " + content.Path().string() + " --data " + data.Path().string());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_THAT(r.out, HasSubstr("autoplay: the roulette never let \"Next\" be tapped (scene TeamSelection)"));
    EXPECT_THAT(r.out, HasSubstr("team battles played 0 of 1\ncoins 0, keys 0\n"));
}

}  // namespace
