// The slide's scrolling water: the chosen axis of the renderer's own material slot falls by speed x time.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Loads one water object per case, lets scaled time run and reads the texture offsets back through
// the renderer. Slot 1 is the one told to scroll and slot 0 is the control, so a scroll applied to
// the wrong material shows up.
class TextureOffsetTest : public engine::test::GameFixture {};

TEST_F(TextureOffsetTest, ScrollsTheChosenAxisOfItsOwnMaterialSlot) {
    struct Case {
        const char* axes;
        engine::Vec2 after;  // after 0.5 s at speed 10
    };
    // The third case sets both axes and expects only x to move, so x takes precedence. The
    // expected -5 is 10 x 0.5 s, subtracted; the scene names no speed, so it rests on the
    // component's default.
    for (const Case& c : {Case{R"("isX": true)", {-5.0f, 0.0f}}, Case{R"("isY": true)", {0.0f, -5.0f}},
                          Case{R"("isX": true, "isY": true)", {-5.0f, 0.0f}}, Case{R"("isX": false)", {0.0f, 0.0f}}}) {
        LoadScene(std::string(R"({ "objects": [ { "name": "Water", "components": [
            { "type": "MeshRenderer", "materials": ["material:cover_crate", "material:cover_coin"] },
            { "type": "TextureOffset", "textureIndex": 1, )") +
                  c.axes + R"( } ] } ] })");
        Step();
        AdvanceScaled(0.5);
        auto& renderer = Get<engine::MeshRenderer>("/Water");
        const engine::Vec2 offset = renderer.GetMaterialAt(1)->MainTextureOffset();
        EXPECT_NEAR(offset.x, c.after.x, 0.2f) << c.axes;
        EXPECT_NEAR(offset.y, c.after.y, 0.2f) << c.axes;
        EXPECT_EQ(renderer.SharedMaterialAt(0)->MainTextureOffset(), engine::Vec2(0.0f)) << "other slots untouched";
        Restart(false);
    }
}

}  // namespace
}  // namespace game
