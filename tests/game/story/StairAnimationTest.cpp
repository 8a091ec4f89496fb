// The stair cut-scene shows the selected character's climb only; a character without an entry shows none.

#include <gtest/gtest.h>

#include "engine/core/Prefs.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

class StairAnimationTest : public engine::test::GameFixture {};

// Both kids start active and Stairs inactive, so switching Stairs on is what runs the component.
// An id of 3 has no entry in the two-item list, and both kids end up hidden.
TEST_F(StairAnimationTest, ShowsTheSelectedCharactersClimbOnly) {
    struct Case {
        int selectedPlayerId;
        bool kid1, kid2;
    };
    for (const Case& c : {Case{1, true, false}, Case{2, false, true}, Case{3, false, false}}) {
        keys::Set(keys::SelectedPlayerId, c.selectedPlayerId);
        LoadScene(R"({ "objects": [ { "name": "Kid1" }, { "name": "Kid2" },
            { "name": "Stairs", "active": false, "components": [
                { "type": "StairAnimation", "animations": ["@/Kid1", "@/Kid2"] } ] } ] })");
        Object("/Stairs").SetActive(true);
        EXPECT_EQ(Object("/Kid1").ActiveSelf(), c.kid1) << c.selectedPlayerId;
        EXPECT_EQ(Object("/Kid2").ActiveSelf(), c.kid2) << c.selectedPlayerId;
        // The log holds the zero-based index, so id 1 logs 0pid and id 3 logs 2pid, one past the
        // last entry.
        EXPECT_TRUE(log.Contains(std::to_string(c.selectedPlayerId - 1) + "pid"));
        Restart(false);
    }
}

}  // namespace
}  // namespace game
