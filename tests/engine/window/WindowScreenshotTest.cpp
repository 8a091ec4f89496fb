// Screenshots of the real game checked for content, not exact pixels: what the engine says is where (a button's
// rectangle, the screen point the camera projects a fighter to) must show that thing's colour in the frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/services/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/window/GameWindow.h"
#include "engine/window/GlyphAtlas.h"
#include "tests/common/GameFixture.h"

// Mesa's driver leaks a few KB at exit, in frames without symbols: LeakSanitizer would fail every run of this suite.
extern "C" int __lsan_is_turned_off() {  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    return 1;
}

namespace engine {
namespace {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

float Distance(Rgb a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

/// The same hue at any brightness (a lit face is its colour scaled): the angle between the colours as vectors.
bool SameHue(Rgb a, Color b) {
    const float la = std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b);
    const float lb = std::sqrt(b.r * b.r + b.g * b.g + b.b * b.b);
    if (la < 0.05f || lb < 0.05f) return false;
    return (a.r * b.r + a.g * b.g + a.b * b.b) / (la * lb) > 0.995f;
}

class WindowTest : public test::GameFixture {
protected:
    void SetUp() override {
        // CI runs this suite a second time under xvfb-run with SOAK_TEST_VIDEODRIVER=x11 (see .ci/run).
        if (const char* driver = std::getenv("SOAK_TEST_VIDEODRIVER"); driver && *driver)
            setenv("SDL_VIDEODRIVER", driver, 1);
        WindowOptions options;
        options.width = 540;
        options.height = 960;
        std::string error;
        if (!window_.Open(options, error))
            GTEST_SKIP() << "no window with OpenGL to draw in (" << error
                         << "); run under xvfb-run -a, or with SDL_VIDEODRIVER=offscreen";
    }

    void Boot(const std::string& scene, double seconds) {
        engine().Scenes().Load(scene);
        Step();
        ASSERT_NE(engine().Scenes().Active(), nullptr);
        ASSERT_EQ(engine().Scenes().Active()->Name(), scene);
        Advance(seconds);
    }

    void Shoot() {
        window_.DrawFrame();
        frame_ = window_.Capture();
        ASSERT_EQ(frame_.width, Screen::Width());
        ASSERT_EQ(frame_.height, Screen::Height());
    }

    /// The pixel at a screen point (pixels from the bottom-left, as the engine counts them).
    Rgb At(Vec2 screen) const {
        const int x = std::clamp(static_cast<int>(screen.x), 0, frame_.width - 1);
        const int y = std::clamp(frame_.height - 1 - static_cast<int>(screen.y), 0, frame_.height - 1);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame_.width) + static_cast<size_t>(x)) * 3;
        return {frame_.rgb[i] / 255.0f, frame_.rgb[i + 1] / 255.0f, frame_.rgb[i + 2] / 255.0f};
    }

    /// Some pixel within `radius` of `centre` has the hue of `colour`.
    bool HueNear(Vec2 centre, Color colour, int radius) const {
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (SameHue(At(centre + Vec2(dx, dy)), colour)) return true;
        return false;
    }

    GameWindow window_;
    FramePixels frame_;
};

TEST_F(WindowTest, HomeShowsEachButtonInItsRectangleInItsColour) {
    Boot("Home", 1.0);
    ASSERT_NO_FATAL_FAILURE(Shoot());
    int checked = 0;
    for (Button* button : engine().FindObjectsOfType<Button>()) {
        const Image* image = button->Object().GetComponent<Image>();
        if (!image || !button->IsActiveAndEnabled()) continue;
        const Rect r = RectTransform::Of(button->Object())->ScreenRect();
        // Buttons may overlap: check the one the pointer would hit at its centre.
        const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        if (EventSystem::Current().RaycastTop(centre) != &button->Object()) continue;
        EXPECT_LT(Distance(At({r.x + 3.0f, r.y + 3.0f}), image->color), 0.05f) << button->Object().Path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // Where no widget is, the scene's clear colour shows.
    const Vec2 corner{2.0f, 2.0f};
    ASSERT_EQ(EventSystem::Current().RaycastTop(corner), nullptr);
    EXPECT_GT(Distance(At(corner), Color::White), 0.5f);
}

TEST_F(WindowTest, TextInTheThreeLanguagesHasGlyphs) {
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.HasFont()) << "install the fonts (tools/install-deps)";
    for (char32_t cp : {U'A', U'ế', U'ơ', U'ữ', U'开', U'游'}) {
        const Glyph& glyph = atlas.Get(cp, 24);
        EXPECT_FALSE(glyph.missing) << static_cast<int>(cp);
        EXPECT_NE(glyph.texture, 0u) << static_cast<int>(cp);
    }
}

}  // namespace
}  // namespace engine
