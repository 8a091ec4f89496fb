// The data conventions the level designer's tools keep: enemy records read from template names, and enemy sizes.

#include <gtest/gtest.h>

#include <string>

#include "game/cover/CoverDataConventions.h"
#include "game/cover/CoverHandler.h"

namespace game {
namespace {

using Species = EnemyManager::EnemySpecies;

// Each row fixes one rule of the parser: which digits give the genre, which action word wins, and
// how the enemy name is put together from the two. "Kid 5 Seek Walk Shoot Walk" gives genre 5 and,
// from its second group, "Shoot Walk", so the name becomes "5-Shoot Walk".
TEST(CoverDataConventionsTest, TemplateNamesGiveTheirEnemyRecords) {
    struct Case {
        const char* name;
        const char* enemyName;
        int genreId;
        Species specie;
    };
    const Case cases[] = {
        {"Kid 7 Shoot Walk", "7-Shoot Walk", 7, Species::ShootWalk},
        {"Enemy1 Shoot", "1-Shoot", 1, Species::Shoot},
        {"Enemy2 Seek", "2-Seek", 2, Species::Seek},
        {"Enemy12 Seek Walk", "12-Seek Walk", 12, Species::SeekWalk},
        // The first run of digits is the genre; later digits are not.
        {"Kid3 Shoot 45", "3-Shoot", 3, Species::Shoot},
        // ShootSit is never given: a sitting shooter reads as a shooter.
        {"Enemy1 Shoot Sit", "1-Shoot", 1, Species::Shoot},
        // Both groups: the second wins.
        {"Kid 4 Seek Shoot", "4-Shoot", 4, Species::Shoot},
        {"Kid 5 Seek Walk Shoot Walk", "5-Shoot Walk", 5, Species::ShootWalk},
        // Neither: no enemy name, species Seek.
        {"Kid 9 Idle", "", 9, Species::Seek},
        // Matching is case-sensitive.
        {"kid 6 shoot", "", 6, Species::Seek},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseEnemyTemplateName(c.name);
        // The lines below read through the result, so a name that fails to parse has to end the
        // test here.
        ASSERT_TRUE(parsed) << c.name;
        EXPECT_EQ(parsed->enemyName, c.enemyName) << c.name;
        EXPECT_EQ(parsed->genreId, c.genreId) << c.name;
        EXPECT_EQ(parsed->specie, c.specie) << c.name;
    }
}

// Notes come in the order the groups are tested, Seek before Shoot, and the last note names the
// species that wins. The Walk here stands before Shoot, so it counts for Seek only and the second
// note says plain Shoot.
TEST(CoverDataConventionsTest, ParseNotesSayWhatWasFound) {
    const auto parsed = ParseEnemyTemplateName("Kid 7 Seek Walk Shoot");
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->notes.size(), 2u);
    EXPECT_EQ(parsed->notes[0], "Kid 7 Seek Walk Shoot contains both 'Seek' and 'Walk'. Performing SeekWalk action.");
    EXPECT_EQ(parsed->notes[1], "Kid 7 Seek Walk Shoot contains 'Shoot'. Performing Shoot action.");
}

// The first three names hold no digits at all. The last has digits, but 99999999999 is above
// 2147483647, the top of a 32-bit int, and must give no result rather than a wrapped genre.
TEST(CoverDataConventionsTest, NamesWithoutAGenreIdCannotBeRead) {
    for (const char* name : {"", "Enemy Shoot", "Seek Walk", "Kid 99999999999 Shoot"})
        EXPECT_FALSE(ParseEnemyTemplateName(name)) << name;
}

TEST(CoverDataConventionsTest, SizesSnapToTheAllowedSteps) {
    // The steps are 0, 0.1, 0.2 and 0.3, and a size halfway between two goes up: 0.149 gives 0.1
    // but 0.15 gives 0.2. Sizes outside the range are clamped, so -1 gives 0 and 5 gives 0.3.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f},   {0.049f, 0.0f}, {0.05f, 0.1f},
                                             {0.1f, 0.1f},  {0.149f, 0.1f}, {0.15f, 0.2f},  {0.249f, 0.2f},
                                             {0.25f, 0.3f}, {0.3f, 0.3f},   {5.0f, 0.3f}};
    for (const auto& [size, snapped] : cases) EXPECT_FLOAT_EQ(SnapEnemySize(size), snapped) << size;
}

TEST(CoverDataConventionsTest, SweepingSeekersDoNotTurnToThePlayerOnAHit) {
    CoverHandler::EnemySpawnStr seeker;
    seeker.specie = Species::Seek;
    seeker.shouldFindPlayerOnHit = true;
    EXPECT_TRUE(seeker.IsSeekType());
    EXPECT_TRUE(seeker.CanFindPlayerOnHit());
    seeker.shouldRotateHalf = true;
    EXPECT_FALSE(seeker.CanFindPlayerOnHit());
    // The flag was set to true above, so it is the query itself that cleared it. Asking a
    // half-rotating seeker changes the record, and setting shouldRotateHalf back to false
    // afterwards would not bring the flag back.
    EXPECT_FALSE(seeker.shouldFindPlayerOnHit);
    // The walker keeps its default flags; only its species is set.
    CoverHandler::EnemySpawnStr walker;
    walker.specie = Species::SeekWalk;
    EXPECT_FALSE(walker.IsSeekType());
    EXPECT_FALSE(walker.CanFindPlayerOnHit());
}

}  // namespace
}  // namespace game
