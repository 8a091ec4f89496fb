// The weapon panel names each water colour after the colour its preview volley paints: the colour table's name and
// the button's label match the front material of the shots fired when the player taps that colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"
#include "game/frontend/WeaponSelector.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

constexpr const char* kPanel = "/Canvas/WeaponSelection/WeaponShopPanel";

class WeaponColourNamesTest : public engine::test::GameFixture {
protected:
    void BootToHome() {
        StepFromBootToHome();
        Step(2);
    }
    /// The front material of the newest preview shot in flight ("(none)" when none flies).
    std::string NewestPreviewFront() {
        std::string front = "(none)";
        for (engine::Scene* scene : engine().Scenes().Loaded())
            for (const auto& root : scene->Roots()) {
                if (root->Name() != "MenuPreviewShot(Clone)" || root->IsDestroying()) continue;
                const engine::SceneObject* blob = root->FindChild("Blob");
                const engine::Material* material =
                    blob ? blob->GetComponent<engine::MeshRenderer>()->SharedMaterialAt(1) : nullptr;
                if (material) front = material->name;
            }
        return front;
    }
};

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

TEST_F(WeaponColourNamesTest, EachColourIsNamedAfterTheWaterItsPreviewPaints) {
    ASSERT_NO_FATAL_FAILURE(BootToHome());
    ASSERT_TRUE(engine::UiInput::Tap("/Canvas/MainMenu/Weapons").Ok());
    AdvanceScaled(1.0);
    const auto& colours = Get<WeaponSelector>(kPanel).bullets;
    ASSERT_EQ(colours.size(), 6u);
    for (const WeaponSelector::BulletColor& colour : colours) {
        SCOPED_TRACE(colour.name);
        const std::string button = std::string(kPanel) + "/Colours/Colour" + std::to_string(colour.id);
        EXPECT_EQ(Get<engine::Text>(button + "/Label").text, colour.name);
        ASSERT_TRUE(engine::UiInput::Tap(button).Ok());
        Step();
        EXPECT_EQ(NewestPreviewFront(), "cover_water_" + Lower(colour.name) + "_front");
        AdvanceScaled(3.0);  // the volleys of this colour are over
    }
}

}  // namespace
}  // namespace game
