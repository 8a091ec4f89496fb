// The shipped "level_complete" scene for every character of the Home roster: the selected character, and no other,
// stands in the result with its body and head, plays the result's animation and wears the glasses, eye and hair
// colours bought in Home.

#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Loads the result scene once per character and compares its active objects and materials with the
// values stored just before the load. The values go in first, because Open loads the scene and
// steps it two frames, and the checks then read what came of them. The passes follow one another
// without a restart, so each writes its own result, character and addon values again.
constexpr int kRoster = 6;  // the characters Home sells, ids 1..6

class StoryResultRosterTest : public engine::test::GameFixture {
protected:
    // The character is stored twice, as an id and as an index one lower: id 3 gives index 2, and
    // both must lead to Kid3. A failed assertion here leaves only this helper, not the calling
    // test.
    void Open(int result, int characterId) {
        keys::Set(keys::LevelComplete, result);
        GameSettings::SetSelectedLevelId(2);
        GameSettings::SetSelectedPlayerId(characterId);
        keys::Set(keys::SelectedPlayer, characterId - 1);
        engine::Scenes::Load("level_complete");
        Step(2);
        engine::Scene* scene = engine::Scenes::Active();
        ASSERT_TRUE(scene && scene->Name() == "level_complete");
    }
    static std::string Kid(int id) { return "/Characters/Kid" + std::to_string(id); }
    // Joins the ids of the active characters, so one comparison covers both halves of the rule:
    // "3" is right for character 3, "13" shows an extra one, and an empty string shows none.
    std::string ShownCharacters() {
        std::string shown;
        for (int id = 1; id <= kRoster; ++id) {
            if (Object(Kid(id)).ActiveSelf()) shown += std::to_string(id);
        }
        return shown;
    }
    static std::string Name(const engine::Material* material) { return material ? material->name : "(none)"; }
};

TEST_F(StoryResultRosterTest, TheSelectedCharacterAloneStandsInTheResultWearingTheSavedAddons) {
    struct Case {
        int character, result, glasses, eyes, hair;
    };
    // Results 0, 1 and 2 all occur. Character 2 has glasses 0, which equals no pair number, so all
    // four pairs must be hidden.
    const Case cases[] = {
        {1, 1, 1, 2, 3}, {2, 0, 0, 1, 1}, {3, 2, 4, 4, 2}, {4, 1, 2, 3, 4}, {5, 0, 3, 1, 2}, {6, 1, 4, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        engine::Prefs::SetInt("SelectedGlassesId", c.glasses);
        engine::Prefs::SetInt("SelectedEyeMaterial", c.eyes);
        engine::Prefs::SetInt("SelectedHairColor", c.hair);
        Open(c.result, c.character);
        EXPECT_EQ(ShownCharacters(), std::to_string(c.character));
        const std::string me = Kid(c.character);
        EXPECT_TRUE(Object(me + "/Model").ActiveInHierarchy()) << "the body is seen";
        const int type = Get<engine::Animator>(me).GetInteger("Type");
        if (c.result == 1) {
            EXPECT_GE(type, 1) << "a win dance";
            EXPECT_LE(type, 7) << "a win dance";
        } else {
            EXPECT_EQ(type, 0);
        }
        const std::string head = me + "/Model/Head";
        for (int pair = 1; pair <= 4; ++pair) {
            EXPECT_EQ(Object(head + "/Glasses" + std::to_string(pair)).ActiveSelf(), pair == c.glasses)
                << "glasses " << pair;
        }
        // A missing material reads as "(none)" and fails the comparison instead of being
        // dereferenced.
        EXPECT_EQ(Name(Get<engine::SkinnedMeshRenderer>(head + "/Face").SharedMaterialAt(1)),
                  "addon_eyes_" + std::to_string(c.eyes));
        EXPECT_EQ(Name(Get<engine::MeshRenderer>(head + "/Hair").SharedMaterial()),
                  "addon_hair_" + std::to_string(c.hair));
    }
}

}  // namespace
}  // namespace game
