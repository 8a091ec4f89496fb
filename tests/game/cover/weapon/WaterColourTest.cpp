// Water colour helpers: burst and trail colour by the stored selection (clamped), and the in-level pickers.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/cover/ChangeBulletColor.h"
#include "game/cover/ChangeBulletColorStory.h"
#include "game/foundation/PrefKeys.h"
#include "tests/common/GameFixture.h"
#include "tests/game/cover/weapon/WeaponContent.h"

namespace {

using engine::test::GameFixture;

class WaterColourTest : public GameFixture {
protected:
    WaterColourTest() : GameFixture(weapon_test::Options()) {}
};

TEST_F(WaterColourTest, BurstShowsTheSelectedColourClampedAndGoesAway) {
    struct Case {
        int selectedBulletId;
        const char* shown;
        bool warns;
    };
    // Ids count from 1 while the list of burst objects counts from 0, so id 2 picks the second
    // entry, Blue. Id 9 falls back to the last entry and id 0 to the first, each with a logged
    // warning.
    for (const Case c : {Case{2, "Blue", false}, Case{1, "Red", false}, Case{9, "Blue", true}, Case{0, "Red", true}}) {
        SCOPED_TRACE(c.selectedBulletId);
        Restart(false);
        // The stored id is read when the burst starts, so it must be written before the scene is
        // loaded and stepped.
        engine::Prefs::SetInt(game::keys::SelectedBulletId.name, c.selectedBulletId);
        LoadScene(R"({ "objects": [ { "name": "Burst", "components": [
            { "type": "BulletParticleSelector", "burstParticleObjects": ["@/Burst/Red", "@/Burst/Blue"] } ],
          "children": [ { "name": "Red", "active": false }, { "name": "Blue", "active": false } ] } ] })");
        engine::Ref<engine::SceneObject> burst = Object("/Burst");
        Step();
        EXPECT_TRUE(Object(std::string("/Burst/") + c.shown).ActiveSelf());
        EXPECT_EQ(log.Contains("out of range"), c.warns);
        // The burst must still exist 0.45 s after its first frame and be gone at 0.55 s, which
        // places its lifetime near half a second.
        AdvanceScaled(0.45);
        EXPECT_TRUE(burst);
        AdvanceScaled(0.1);
        EXPECT_FALSE(burst);
    }
    // Disabled: gone at once (at the end of the frame).
    LoadScene(R"({ "objects": [ { "name": "Burst2", "components": [ { "type": "BulletParticleSelector" } ] } ] })");
    // Without a burst list and well before its normal lifetime is over, the object must still
    // disappear once it is deactivated. The Ref is taken first because the object can't be looked
    // up after that.
    engine::Ref<engine::SceneObject> burst = Object("/Burst2");
    Object("/Burst2").SetActive(false);
    Step();
    EXPECT_FALSE(burst);
}

TEST_F(WaterColourTest, TrailsTakeTheStoredColourClamped) {
    struct Case {
        int waterColor;
        const char* material;
    };
    for (const Case c : {Case{1, "BlueTrail"}, Case{0, "RedTrail"}, Case{5, "BlueTrail"}, Case{-3, "RedTrail"}}) {
        SCOPED_TRACE(c.waterColor);
        Restart(false);
        engine::Prefs::SetInt(game::keys::WaterColor.name, c.waterColor);
        // The two keys differ by one: WaterColor counts from 0 and SelectedBulletId from 1. Both
        // are written to mean the same colour, so both components are held to one expected
        // material. For -3 the id becomes -2, and both end up at the first material.
        engine::Prefs::SetInt(game::keys::SelectedBulletId.name, c.waterColor + 1);
        LoadScene(R"({ "objects": [
            { "name": "Big", "components": [ { "type": "TrailRenderer" },
                { "type": "ChangeBulletTrail", "bulletMaterials": ["material:RedTrail", "material:BlueTrail"] } ] },
            { "name": "Sel", "components": [ { "type": "TrailRenderer" },
                { "type": "BulletMaterialSelector", "tr": "@/Sel",
                  "bulletMaterials": ["material:RedTrail", "material:BlueTrail"] } ] } ] })");
        Step();
        auto& big = Get<engine::TrailRenderer>("/Big");
        EXPECT_EQ(big.MaterialName(), c.material);
        // Besides its material, the first component doubles the trail's width and the object's
        // scale; the second is checked for its material only.
        EXPECT_FLOAT_EQ(big.widthMultiplier, 2.0f);
        EXPECT_FLOAT_EQ(Object("/Big").GetTransform().LocalScale().x, 2.0f);
        EXPECT_TRUE(log.Contains("tps"));
        EXPECT_EQ(Get<engine::TrailRenderer>("/Sel").MaterialName(), c.material);
    }
}

TEST_F(WaterColourTest, PickerStoresTheColourAndSlidesThePanel) {
    LoadScene(R"({ "objects": [ { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
        "children": [
          { "name": "Panel", "components": [ { "type": "RectTransform" } ] },
          { "name": "Picker", "components": [ { "type": "ChangeBulletColor", "colorButtons": "@/Canvas/Panel" } ] },
          { "name": "Preview", "components": [ { "type": "TrailRenderer" },
              { "type": "ChangeBulletColorStory", "bullet": "@/Canvas/Preview", "colorButtons": "@/Canvas/Panel",
                "bulletmMaterials": ["material:RedTrail", "material:BlueTrail"] } ] } ] } ] })");
    auto& panel = Get<engine::RectTransform>("/Canvas/Panel");
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -250.0f);  // hidden when enabled
    auto& picker = Get<game::ChangeBulletColor>("/Canvas/Picker");
    // The toggle only starts the slide. At 0.15 s the panel has not moved yet, and at 0.75 s it
    // has reached its open position at y = 0.
    picker.ToggleButtonClick();
    EXPECT_TRUE(picker.switchOn);
    AdvanceScaled(0.15);
    EXPECT_FLOAT_EQ(panel.AnchoredPosition().y, -250.0f);  // waits 0.2 s
    AdvanceScaled(0.6);
    EXPECT_NEAR(panel.AnchoredPosition().y, 0.0f, 1e-3);

    // One call writes both keys, the id 3 as given and the index 2, one lower. It also starts the
    // slide back, which is finished 0.8 s later at y = -250.
    picker.SelectColor(3);  // stores and closes
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::SelectedBulletId.name, 0), 3);
    EXPECT_EQ(engine::Prefs::GetInt(game::keys::WaterColor.name, 0), 2);
    EXPECT_FALSE(picker.switchOn);
    AdvanceScaled(0.8);
    EXPECT_NEAR(panel.AnchoredPosition().y, -250.0f, 1e-3);

    // The story picker's preview: colour index 2 is past its two materials, so the last one is used.
    auto& story = Get<game::ChangeBulletColorStory>("/Canvas/Preview");
    // No selection is made here first: the story picker reads the colour that the other picker has
    // just stored, so the two share their state through the preferences.
    story.ChangeBulletColor();
    EXPECT_EQ(Get<engine::TrailRenderer>("/Canvas/Preview").MaterialName(), "BlueTrail");
    EXPECT_TRUE(log.Contains("out of range"));
    // Selecting only stores the colour, here index 0; the following call applies it, and the trail
    // changes from the last material to the first.
    story.SelectColor(1);
    story.ChangeBulletColor();
    EXPECT_EQ(Get<engine::TrailRenderer>("/Canvas/Preview").MaterialName(), "RedTrail");
}

}  // namespace
