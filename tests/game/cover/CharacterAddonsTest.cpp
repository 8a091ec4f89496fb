// Every player model of the cover mode (the level characters and the boss offer's) wears the glasses, eye and hair
// colours saved by the Home shop, on the shipped templates.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/common/GameFixture.h"

namespace {

// Takes no content options, unlike the arena fixtures that pass a temporary folder, because the
// shipped templates are what is tested.
class CharacterAddonsTest : public engine::test::GameFixture {
protected:
    // A missing material becomes readable text, so the comparison fails with a message instead of
    // reading through a null pointer.
    std::string MaterialName(const engine::Material* material) { return material ? material->name : "(none)"; }
};

TEST_F(CharacterAddonsTest, EveryPlayerModelWearsTheSavedGlassesEyesAndHair) {
    // Saved before any model is loaded, since the models pick the choices up as they start. Three
    // different numbers make a mixed-up key visible.
    engine::Prefs::SetInt("SelectedGlassesId", 3);
    engine::Prefs::SetInt("SelectedEyeMaterial", 2);
    engine::Prefs::SetInt("SelectedHairColor", 4);
    for (const char* stem : {"cover_kid", "cover_show_kid"})
        for (int id = 1; id <= 6; ++id) {
            const std::string templateName = stem + std::to_string(id);
            SCOPED_TRACE(templateName);
            const std::string root = "/" + templateName;
            std::string scene = R"({"objects": [{"template": ")";
            scene += templateName;
            scene += R"(", "name": ")";
            scene += templateName;
            scene += R"("}]})";
            LoadScene(scene, templateName);
            Step();
            const std::string head = root + "/Model/Head";
            // Exactly one of the four pairs may be active, here number 3.
            for (int pair = 1; pair <= 4; ++pair)
                EXPECT_EQ(Object(head + "/Glasses" + std::to_string(pair)).ActiveInHierarchy(), pair == 3) << pair;
            EXPECT_EQ(MaterialName(Get<engine::SkinnedMeshRenderer>(head + "/Face").SharedMaterialAt(1)),
                      "addon_eyes_2");
            // Slot 0 must keep the skin; the eye colour belongs in slot 1 alone.
            EXPECT_EQ(MaterialName(Get<engine::SkinnedMeshRenderer>(head + "/Face").SharedMaterialAt(0)), "cover_skin");
            EXPECT_EQ(MaterialName(Get<engine::MeshRenderer>(head + "/Hair").SharedMaterial()), "addon_hair_4");
            // Removes the model and lets a frame pass, so it is gone before the next template
            // loads.
            engine::Destroy(Object(root));
            Step();
        }
}

}  // namespace
