// The enemy-wave challenge on the real content: the player's own fighter (the selected character) wears the
// glasses, eye and hair colours saved by the Home shop, whichever of the six characters of the Home roster it is,
// and wears no glasses while the saved pair is the free "none".

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/foundation/GameSettings.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

class EnemyWaveAddonsTest : public engine::test::GameFixture {
protected:
    void EnterAs(int characterId) {
        GameSettings::SetSelectedPlayerId(characterId);
        engine().Scenes().Load("EnemyWave");
        for (int i = 0; i < 300; ++i) {
            if (engine::Scene* s = engine().Scenes().Active(); s && s->Name() == "EnemyWave") break;
            Step();
        }
        Step(2);
    }
    std::string Material(const engine::Material* material) { return material ? material->name : "(none)"; }
};

TEST_F(EnemyWaveAddonsTest, TheSelectedCharactersFighterWearsTheSavedAddons) {
    struct Case {
        int character, glasses, eyes, hair;
        const char* eyesWorn;
        const char* hairWorn;
    };
    const Case cases[] = {
        {1, 2, 3, 4, "addon_eyes_3", "addon_hair_4"},
        {6, 4, 2, 3, "addon_eyes_2", "addon_hair_3"},
        {2, 0, 1, 1, "addon_eyes_1", "addon_hair_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("character " + std::to_string(c.character));
        engine::Prefs::SetInt("SelectedGlassesId", c.glasses);
        engine::Prefs::SetInt("SelectedEyeMaterial", c.eyes);
        engine::Prefs::SetInt("SelectedHairColor", c.hair);
        EnterAs(c.character);
        const std::string fighter = "/Players/Player" + std::to_string(c.character);
        engine::SceneObject* own = engine().Find(fighter, true);
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(own->ActiveInHierarchy());
        const std::string head = fighter + "/Head";
        for (int pair = 1; pair <= 4; ++pair) {
            engine::SceneObject* glasses = engine().Find(head + "/Glasses" + std::to_string(pair), true);
            ASSERT_NE(glasses, nullptr);
            EXPECT_EQ(glasses->ActiveSelf(), pair == c.glasses) << "glasses " << pair;
        }
        EXPECT_EQ(Material(Get<engine::SkinnedMeshRenderer>(head + "/Face").SharedMaterialAt(1)), c.eyesWorn);
        EXPECT_EQ(Material(Get<engine::MeshRenderer>(head + "/Hair").SharedMaterial()), c.hairWorn);
    }
}

}  // namespace
}  // namespace game
