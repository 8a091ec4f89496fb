// `soaksquad cover-tools` on a tiny content folder: the enemy table filled from template names, the level table
// sorted and named, enemy sizes snapped, a template without a genre id refused, and --check.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/RunSoakSquad.h"

namespace soak::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test a small content folder of its own, built in the constructor and deleted in the
// destructor. The process id in its name keeps test processes running side by side apart.
class CoverToolsTest : public ::testing::Test {
protected:
    CoverToolsTest() : dir_(fs::temp_directory_path() / ("soak-cover-tools-" + std::to_string(getpid()))) {
        // Clears what an earlier process with the same id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::create_directories(dir_ / "templates");
        // The names cover digits after a space, digits joined to the word, two action words at
        // once and, in nameless, no digits at all.
        Write("templates/kid7.json", R"({"object": {"name": "Kid 7 Shoot Walk"}})");
        Write("templates/kid2.json", R"({"object": {"name": "Kid2 Seek"}})");
        Write("templates/nameless.json", R"({"object": {"name": "Kid Shoot"}})");
        // The scene holds something for each step to mend: an empty enemy table, levels out of
        // order, environment names that are missing or outdated, an environment id 9 that is not
        // in the list, and sizes between tenths.
        Write("scenes/S.json", R"({"objects": [
          {"name": "Managers", "components": [
            {"type": "EnemyManager", "enemies": []},
            {"type": "EnvironmentManager", "environments": [{"id": 1, "environmentName": "Park"},
                                                             {"id": 2, "environmentName": "Beach"}]},
            {"type": "LevelManager", "levels": [
              {"levelId": 2, "associatedEnvironmentId": 1},
              {"levelId": 1, "associatedEnvironmentId": 2, "environmentName": "Old"},
              {"levelId": 3, "associatedEnvironmentId": 9, "environmentName": "Gone"}]}]},
          {"name": "Level1", "children": [{"name": "Cover1", "components": [
            {"type": "CoverHandler", "coverEnemies": [{"enemySize": 0.12}, {"enemySize": 0.27}, {"enemySize": 0.2}]}]}]}
        ]})");
    }
    ~CoverToolsTest() override { fs::remove_all(dir_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir_ / relative) << text; }
    // Reads the file afresh on each call, so a test sees what the program wrote.
    json Scene() {
        std::ifstream in(dir_ / "scenes/S.json");
        return json::parse(in);
    }
    // The quotes keep a temp path with spaces in one piece.
    Result Run(const std::string& args) {
        return RunSoakSquad("--content '" + dir_.string() + "' cover-tools --scene S " + args);
    }

    fs::path dir_;
};

TEST_F(CoverToolsTest, FillsSortsNamesAndSnaps) {
    const Result r = Run("--add-enemies kid7 kid2");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("Kid 7 Shoot Walk contains both 'Shoot' and 'Walk'. Performing ShootWalk action."),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("Added enemy: 2-Seek"), std::string::npos) << r.out;
    const json scene = Scene();
    const json& managers = scene["objects"][0]["components"];
    // Enemies keep the order of the command line, 7 before 2, whereas the levels below are sorted
    // by id.
    EXPECT_EQ(managers[0]["enemies"], json::parse(R"([
        {"enemyName": "7-Shoot Walk", "genreId": 7, "specie": "ShootWalk", "associateObject": "template:kid7"},
        {"enemyName": "2-Seek", "genreId": 2, "specie": "Seek", "associateObject": "template:kid2"}])"));
    const json& levels = managers[2]["levels"];
    // Asserted because reading past the end of a const json array is undefined.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]["levelId"], 1);
    // The level's outdated name "Old" gives way to the name of environment 2.
    EXPECT_EQ(levels[0]["environmentName"], "Beach");
    EXPECT_EQ(levels[1]["environmentName"], "Park");
    EXPECT_EQ(levels[2]["environmentName"], "") << "an unknown environment id has no name";
    const json& sizes = scene["objects"][1]["children"][0]["components"][0]["coverEnemies"];
    // Sizes go to the nearest tenth: 0.12 becomes 0.1, 0.27 becomes 0.3 and 0.2 stays.
    EXPECT_FLOAT_EQ(sizes[0]["enemySize"].get<float>(), 0.1f);
    EXPECT_FLOAT_EQ(sizes[1]["enemySize"].get<float>(), 0.3f);
    EXPECT_FLOAT_EQ(sizes[2]["enemySize"].get<float>(), 0.2f);

    // Run again: nothing left to do, and --check agrees.
    EXPECT_EQ(Run("--check").exitCode, 0);
}

TEST_F(CoverToolsTest, CheckReportsWithoutWriting) {
    const json before = Scene();
    const Result r = Run("--check");
    // The untouched fixture still needs changes, which --check reports with code 1; a refused
    // template gives 2.
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(Scene(), before);
}

TEST_F(CoverToolsTest, ATemplateNameWithoutDigitsChangesNothing) {
    const json before = Scene();
    // The good template comes first, so this also shows that one bad name stops the whole command,
    // not just its own entry.
    const Result r = Run("--add-enemies kid7 nameless");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("nameless.json: template name \"Kid Shoot\" holds no genre id"), std::string::npos) << r.out;
    EXPECT_EQ(Scene(), before) << "the file was changed";
}

}  // namespace
}  // namespace soak::test
