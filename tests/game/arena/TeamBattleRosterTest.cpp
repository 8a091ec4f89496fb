// The team battle on the shipped content, for every character of the Home roster: the roulette of "TeamSelection"
// and the battle of "TeamBattle" show the selected character's own portrait, and the battle shows that character's
// object alone. A selection no character answers to keeps the first portrait, shows no character and says so.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr int kRoster = 6;  // the characters Home sells, ids 1..6

class TeamBattleRosterTest : public engine::test::GameFixture {
protected:
    /// Opens `scene` with the character `id` selected, as Home saves it (1-based id and 0-based index).
    void OpenAs(const char* scene, int id) {
        GameSettings::SetSelectedPlayerId(id);
        keys::Set(keys::SelectedPlayer, id - 1);
        engine().Scenes().Load(scene);
        Step(2);
        engine::Scene* active = engine().Scenes().Active();
        ASSERT_TRUE(active && active->Name() == scene) << scene;
    }
    std::string Portrait(const std::string& path) { return Get<engine::Image>(path).SpriteName(); }
    /// The ids whose character object is shown in the battle.
    std::string ShownCharacters() {
        std::string shown;
        for (int id = 1; id <= kRoster; ++id) {
            if (Object("/Canvas/Players/Player" + std::to_string(id)).ActiveSelf()) shown += std::to_string(id);
        }
        return shown;
    }
};

TEST_F(TeamBattleRosterTest, EverySelectedCharacterShowsItsOwnPortraitAndObject) {
    for (int id = 1; id <= kRoster; ++id) {
        SCOPED_TRACE("character " + std::to_string(id));
        const std::string own = "teambattle_player_" + std::to_string(id);
        OpenAs("TeamSelection", id);
        EXPECT_EQ(Portrait("/Canvas/Player"), own);
        OpenAs("TeamBattle", id);
        EXPECT_EQ(Portrait("/Canvas/CharacterIcon"), own);
        EXPECT_EQ(ShownCharacters(), std::to_string(id));
    }
}

TEST_F(TeamBattleRosterTest, AnUnknownCharacterKeepsTheFirstPortraitShowsNoCharacterAndLogs) {
    for (int id : {kRoster + 1, 0}) {
        SCOPED_TRACE("character " + std::to_string(id));
        log.Clear();
        OpenAs("TeamSelection", id);
        EXPECT_EQ(Portrait("/Canvas/Player"), "teambattle_player_1");
        EXPECT_TRUE(log.Contains("RandomImageController: no portrait " + std::to_string(id - 1)))
            << "the roulette says why";
        OpenAs("TeamBattle", id);
        EXPECT_EQ(Portrait("/Canvas/CharacterIcon"), "teambattle_player_1");
        EXPECT_EQ(ShownCharacters(), "");
        EXPECT_TRUE(log.Contains("no portrait " + std::to_string(id - 1))) << "the battle says why";
    }
}

}  // namespace
}  // namespace game
