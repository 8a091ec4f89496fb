// The shops on the shipped scenes, as a player would use them: the shop-visit script from Home to the cover mode,
// then the cover player is looked at: the character, gun, water colour, glasses, eye and hair colours chosen in Home.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/WeaponManager.h"
#include "game/cover/WeaponScript.h"
#include "game/foundation/GameSettings.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

class ShopScenarioTest : public engine::test::GameFixture {};

TEST_F(ShopScenarioTest, WhatHomeSoldIsWhatTheCoverPlayerCarries) {
    std::ifstream file(engine::test::ProjectContentDir() / "scripts" / "shop_visit.script");
    ASSERT_TRUE(file.good());
    engine::Scenes::Load("Boot");
    std::ostringstream out;
    const soak::ScriptOutcome outcome = soak::RunScript(engine(), log, file, "shop_visit.script", out);
    ASSERT_TRUE(outcome.ok) << out.str();

    PlayerCoverController* player = Managers::CurrentPlayerScript();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Object().Name(), "Kid2");
    const WeaponManager* weapons = player->Object().GetComponent<WeaponManager>();
    ASSERT_NE(weapons, nullptr);
    const WeaponScript* gun = weapons->CurrentWeaponScript();
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Object().Name(), "G3");
    EXPECT_EQ(GameSettings::SelectedBulletId(), 3) << "the cover projectiles read the colour chosen in Home";
    engine::SceneObject* glasses = engine().Find("/PlayerManager/Kid2/Model/Head/Glasses2", true);
    ASSERT_NE(glasses, nullptr);
    EXPECT_TRUE(glasses->ActiveInHierarchy());
    // The face's second material is the eyes'.
    auto* face = engine().Find("/PlayerManager/Kid2/Model/Head/Face", true);
    auto* hair = engine().Find("/PlayerManager/Kid2/Model/Head/Hair", true);
    ASSERT_TRUE(face && hair);
    const engine::Material* eyeMaterial = face->GetComponent<engine::SkinnedMeshRenderer>()->SharedMaterialAt(1);
    const engine::Material* hairMaterial = hair->GetComponent<engine::MeshRenderer>()->SharedMaterial();
    ASSERT_TRUE(eyeMaterial && hairMaterial);
    EXPECT_EQ(eyeMaterial->name, "addon_eyes_3");
    EXPECT_EQ(hairMaterial->name, "addon_hair_2");
}

}  // namespace
}  // namespace game
