// Screenshots of the real game checked for content, not exact pixels: what the engine says is where (a button's
// rectangle, the screen point the camera projects a fighter to) must show that thing's colour in the frame.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/services/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/window/GameWindow.h"
#include "engine/window/GlyphAtlas.h"
#include "tests/common/GameFixture.h"

// Mesa's driver leaks a few KB at exit, in frames without symbols: LeakSanitizer would fail every run of this suite.
extern "C" int __lsan_is_turned_off() {  // NOLINT(bugprone-reserved-identifier,readability-identifier-naming)
    // LeakSanitizer calls this hook by name, hence the C linkage; a non-zero answer turns off the
    // leak check for the whole process.
    return 1;
}

namespace engine {
namespace {

// Channels run from 0 to 1, like those of Color, so the two can be compared directly.
struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Adds up the differences of the three channels, so the range is 0 to 3 (black against white) and
// a limit of 0.05 is shared by all channels. Alpha is ignored.
float Distance(Rgb a, Color b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

/// The same hue at any brightness (a lit face is its colour scaled): the angle between the colours as vectors.
bool SameHue(Rgb a, Color b) {
    const float la = std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b);
    const float lb = std::sqrt(b.r * b.r + b.g * b.g + b.b * b.b);
    // A nearly black colour has no dependable hue, and its length would be a divisor close to
    // zero. Returning false also means that a black background matches no colour.
    if (la < 0.05f || lb < 0.05f) return false;
    // The dot product over both lengths is the cosine of the angle; 0.995 allows a little under 6
    // degrees. A half-lit (0.5, 0.05, 0.05) against (1, 0.1, 0.1) gives 1 and matches.
    return (a.r * b.r + a.g * b.g + a.b * b.b) / (la * lb) > 0.995f;
}

// Opens a real window and reads back what was drawn. A test calls OpenWindow first, then sets up a
// scene, then Shoot; At and HueNear look at the last frame shot, so any change to the scene needs
// another Shoot before they can see it.
class WindowTest : public test::GameFixture {
protected:
    /// False (the test skipped, saying why) when no window can be made here.
    bool OpenWindow(int width, int height) {
        // CI runs this suite a second time under xvfb-run with SOAK_TEST_VIDEODRIVER=x11 (see .ci/run).
        if (const char* driver = std::getenv("SOAK_TEST_VIDEODRIVER"); driver && *driver)
            setenv("SDL_VIDEODRIVER", driver, 1);
        // The driver is put into the environment before the window opens, because SDL reads it
        // when its video starts.
        WindowOptions options;
        options.width = width;
        options.height = height;
        std::string error;
        if (window_.Open(options, error)) return true;
        SkipNoWindow(error);
        return false;
    }
    // GTEST_SKIP returns from the function it stands in without a value, so it needs a void
    // function and cannot be used in OpenWindow directly. The test body still has to return by
    // itself, which is why each one checks OpenWindow's result.
    static void SkipNoWindow(const std::string& error) {
        GTEST_SKIP() << "no window with OpenGL to draw in (" << error
                     << "); run under xvfb-run -a, or with SDL_VIDEODRIVER=offscreen";
    }

    // Loads one of the game's scenes by name and runs it for the given seconds. The Step comes
    // before the checks, so that the scene is active by the time its name is compared.
    void Boot(const std::string& scene, double seconds) {
        engine().Scenes().Load(scene);
        Step();
        ASSERT_NE(engine().Scenes().Active(), nullptr);
        ASSERT_EQ(engine().Scenes().Active()->Name(), scene);
        Advance(seconds);
    }

    // Draws and captures one frame into frame_. The sizes must agree with Screen, or screen points
    // from the engine would not line up with pixels. A failed ASSERT leaves only this helper, so
    // callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Shoot() {
        window_.DrawFrame();
        frame_ = window_.Capture();
        ASSERT_EQ(frame_.width, Screen::Width());
        ASSERT_EQ(frame_.height, Screen::Height());
    }

    /// The pixel at a screen point (pixels from the bottom-left, as the engine counts them).
    Rgb At(Vec2 screen) const {
        // Points outside the frame read the nearest edge pixel instead of running past the buffer.
        // Tests that must not be fooled by this check first that their point is on the screen.
        const int x = std::clamp(static_cast<int>(screen.x), 0, frame_.width - 1);
        // The captured rows start at the top while screen y starts at the bottom: in a frame 240
        // high, y = 0 reads row 239.
        const int y = std::clamp(frame_.height - 1 - static_cast<int>(screen.y), 0, frame_.height - 1);
        // Three bytes per pixel, with no padding between rows.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame_.width) + static_cast<size_t>(x)) * 3;
        return {frame_.rgb[i] / 255.0f, frame_.rgb[i + 1] / 255.0f, frame_.rgb[i + 2] / 255.0f};
    }

    /// Some pixel within `radius` of `centre` has the hue of `colour`.
    bool HueNear(Vec2 centre, Color colour, int radius) const {
        // Searches a square of 2 * radius + 1 pixels a side, so radius 0 looks at the one pixel
        // and radius 6 at up to 169.
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                if (SameHue(At(centre + Vec2(dx, dy)), colour)) return true;
        return false;
    }

    /// A black-cleared main camera 10 m behind the origin, looking along +Z.
    Camera& LookAtTheOrigin() {
        SceneObject& o = engine().CreateObject("Main Camera");
        o.SetTag("MainCamera");
        o.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto* camera = o.AddComponent<Camera>();
        // With black behind everything, SameHue rejects the empty background, and a match has to
        // come from something that was drawn.
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color{0.0f, 0.0f, 0.0f, 1.0f};
        return *camera;
    }

    GameWindow window_;
    // The last captured frame, which At reads; Shoot replaces it.
    FramePixels frame_;
};

TEST_F(WindowTest, HomeShowsEachButtonInItsRectangleInItsColour) {
    // The skip has been recorded by now; returning keeps the rest from running without a window.
    if (!OpenWindow(540, 960)) return;
    Boot("Home", 1.0);
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // Counts the buttons really compared: the loop passes over many kinds, and without this count
    // a screen with none left would pass.
    int checked = 0;
    for (Button* button : engine().FindObjectsOfType<Button>()) {
        const Image* image = button->Object().GetComponent<Image>();
        // A button without an Image has no colour to compare, and an inactive or disabled one need
        // not be showing.
        if (!image || !button->IsActiveAndEnabled()) continue;
        const Rect r = RectTransform::Of(button->Object())->ScreenRect();
        // Buttons may overlap: check the one the pointer would hit at its centre.
        const Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        if (EventSystem::Current().RaycastTop(centre) != &button->Object()) continue;
        // Sampled 3 pixels in from the bottom-left corner, since a label or icon may cover the
        // image's colour at the centre.
        EXPECT_LT(Distance(At({r.x + 3.0f, r.y + 3.0f}), image->color), 0.05f) << button->Object().Path();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    // Where no widget is, the scene's clear colour shows.
    const Vec2 corner{2.0f, 2.0f};
    ASSERT_EQ(EventSystem::Current().RaycastTop(corner), nullptr);
    // No clear colour is named here: it is enough that the corner is well away from white.
    EXPECT_GT(Distance(At(corner), Color::White), 0.5f);
}

/// The body of a fighter: its renderer of the character mesh, and the point the camera shows its middle at.
struct Body {
    const MeshRenderer* renderer = nullptr;
    Vec3 middle{0.0f};
};

// Takes the first renderer below the fighter that uses the "Kid" mesh. Its middle is 0.7 m
// straight up in world space, whatever way the fighter is turned. Without such a renderer the Body
// comes back empty, so callers must check the pointer before using it.
Body BodyOf(const SceneObject& fighter) {
    for (const MeshRenderer* r : fighter.GetComponentsInChildren<MeshRenderer>())
        if (r->mesh == "Kid") return {r, r->GetTransform().Position() + Vec3(0.0f, 0.7f, 0.0f)};
    return {};
}

TEST_F(WindowTest, ACoverLevelShowsThePlayerAndAnEnemyWhereTheCameraProjectsThem) {
    if (!OpenWindow(960, 540)) return;
    Boot("CoverSceneUpdate", 6.0);  // the level's intro and fade are over
    // The scene as the camera sees it: the HUD (whose placeholder layout covers the middle) is checked elsewhere.
    for (Canvas* canvas : engine().FindObjectsOfType<Canvas>()) canvas->SetEnabled(false);
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    const SceneObject* player = engine().FindWithTag("Player");
    const SceneObject* enemy = engine().FindWithTag("Enemy");
    ASSERT_TRUE(player && enemy);
    const Body bodies[] = {BodyOf(*player), BodyOf(*enemy)};
    ASSERT_TRUE(bodies[0].renderer && bodies[1].renderer);
    const Color colours[] = {bodies[0].renderer->SharedMaterial()->MainColor(),
                             bodies[1].renderer->SharedMaterial()->MainColor()};
    // If both fighters had the same hue, the checks below could not tell one from the other.
    ASSERT_FALSE(SameHue({colours[0].r, colours[0].g, colours[0].b}, colours[1])) << "the test needs two colours";
    for (int i = 0; i < 2; ++i) {
        const Vec3 screen = camera->WorldToScreenPoint(bodies[i].middle);
        // A positive z means the point lies in front of the camera; x and y say nothing useful for
        // a point behind it.
        ASSERT_GT(screen.z, 0.0f) << bodies[i].renderer->Object().Path();
        // Must hold before sampling, because At would quietly clamp a point off the screen to an
        // edge pixel.
        ASSERT_TRUE(screen.x >= 0 && screen.x < 960 && screen.y >= 0 && screen.y < 540) << screen.x << "," << screen.y;
        EXPECT_TRUE(HueNear({screen.x, screen.y}, colours[i], 6)) << bodies[i].renderer->Object().Path();
        // The other fighter's colour must be absent from the same spot, so two bodies drawn in
        // each other's places fail here.
        EXPECT_FALSE(HueNear({screen.x, screen.y}, colours[1 - i], 6)) << bodies[i].renderer->Object().Path();
    }
}

TEST_F(WindowTest, ThePausePanelDarkensTheScreenUnderItWhenPaused) {
    if (!OpenWindow(540, 960)) return;
    Boot("CoverSceneUpdate", 6.0);
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // A copy, because the second Shoot overwrites frame_.
    FramePixels playing = frame_;
    SceneObject& panel = Object("/Canvas/PausePanel");
    panel.SetActive(true);  // as the HUD's pause does: opening the panel stops time
    // The pixel comparison below relies on the scene under the panel holding still between the two
    // shots.
    Step(2);
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const Rect r = RectTransform::Of(panel)->ScreenRect();
    int darkened = 0;
    // Samples a 9 x 9 grid inside the panel, leaving out its edges: 81 points at most, of which
    // more than 40 must survive the filters below for the test to count.
    for (int i = 1; i < 10; ++i)
        for (int j = 1; j < 10; ++j) {
            const Vec2 p{r.x + r.width * static_cast<float>(i) / 10.0f, r.y + r.height * static_cast<float>(j) / 10.0f};
            if (p.x < 0 || p.y < 0 || p.x >= static_cast<float>(frame_.width) ||
                p.y >= static_cast<float>(frame_.height))
                continue;
            if (EventSystem::Current().RaycastTop(p) != &panel) continue;  // one of its buttons
            const Rgb now = At(p);
            // At reads frame_ alone, so the earlier frame is swapped in for one lookup and swapped
            // back at once. Both swaps are needed, or the next point would compare the frames the
            // wrong way round.
            std::swap(frame_, playing);
            const Rgb before = At(p);
            std::swap(frame_, playing);
            // 80 % black over what was there.
            EXPECT_NEAR(now.r, before.r * 0.2f, 0.03f) << p.x << "," << p.y;
            // Each channel keeps a fifth of its value: 0.5 before must read 0.1 now, give or take
            // 0.03.
            EXPECT_NEAR(now.g, before.g * 0.2f, 0.03f) << p.x << "," << p.y;
            ++darkened;
        }
    EXPECT_GT(darkened, 40);
}

TEST_F(WindowTest, ParticlesAndTrailsShowTheirColoursWhereTheyAre) {
    if (!OpenWindow(320, 240)) return;
    const Camera& camera = LookAtTheOrigin();
    SceneObject& fx = engine().CreateObject("Splash");
    fx.GetTransform().SetPosition({-2.0f, 0.0f, 0.0f});
    auto* particles = fx.AddComponent<ParticleSystem>();
    // With no speed the particle stays where it is emitted, so its screen point is known.
    particles->main.startSpeed = 0.0f;
    particles->main.startSize = 0.5f;
    particles->main.startColor = Color{1.0f, 0.1f, 0.1f, 1.0f};
    // Emission over time is off, which leaves the single particle from Emit(1).
    particles->emission.enabled = false;
    particles->Emit(1);
    SceneObject& bullet = engine().CreateObject("Bullet");
    auto* trail = bullet.AddComponent<TrailRenderer>();
    // Long enough that the start of the trail is still there when the frame is shot.
    trail->time = 5.0f;
    trail->startWidth = trail->endWidth = 0.3f;
    trail->startColor = trail->endColor = Color{0.1f, 1.0f, 0.1f, 1.0f};
    // Drags the bullet from x = 0 to 3 in seven positions, with a Step after each so that the
    // trail can take it up. Steps of 0.5 are exact in floating point, so x = 3 is reached.
    for (float x = 0.0f; x <= 3.0f; x += 0.5f) {
        bullet.GetTransform().SetPosition({x, 1.0f, 0.0f});
        Step();
    }
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const Color red{1.0f, 0.1f, 0.1f, 1.0f}, green{0.1f, 1.0f, 0.1f, 1.0f};
    const Vec3 particle = camera.WorldToScreenPoint({-2.0f, 0.0f, 0.0f});
    // Halfway along the ribbon, clear of both ends.
    const Vec3 ribbon = camera.WorldToScreenPoint({1.5f, 1.0f, 0.0f});
    EXPECT_TRUE(HueNear({particle.x, particle.y}, red, 2));
    EXPECT_TRUE(HueNear({ribbon.x, ribbon.y}, green, 2));
    EXPECT_FALSE(HueNear({ribbon.x, ribbon.y - 20.0f}, green, 2)) << "the ribbon is 0.3 m wide";
    // No Step runs between the two shots, so the particle can vanish through Clear but not through
    // ageing.
    particles->Clear();
    ASSERT_NO_FATAL_FAILURE(Shoot());
    EXPECT_FALSE(HueNear({particle.x, particle.y}, red, 2)) << "a dead particle is not drawn";
}

/// A black screen with three white buttons and a scroll view whose red item is taller than its 100 x 60 viewport.
constexpr std::string_view kWidgets = R"({"objects": [{"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "ScreenSpaceOverlay"}], "children": [
  {"name": "Backdrop", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
      "sizeDelta": [0, 0]}, {"type": "Image", "color": [0, 0, 0, 1]}]},
  {"name": "Normal", "components": [{"type": "RectTransform", "anchoredPosition": [-100, 60], "sizeDelta": [40, 40]},
      {"type": "Image"}, {"type": "Button"}]},
  {"name": "Pressed", "components": [{"type": "RectTransform", "anchoredPosition": [-40, 60], "sizeDelta": [40, 40]},
      {"type": "Image"}, {"type": "Button"}]},
  {"name": "Disabled", "components": [{"type": "RectTransform", "anchoredPosition": [20, 60], "sizeDelta": [40, 40]},
      {"type": "Image"}, {"type": "Button", "interactable": false}]},
  {"name": "Scroll", "components": [{"type": "RectTransform", "anchoredPosition": [0, -40], "sizeDelta": [100, 60]},
      {"type": "ScrollRect", "content": "@/Canvas/Scroll/Content", "horizontal": false}], "children": [
    {"name": "Content", "components": [{"type": "RectTransform", "sizeDelta": [100, 200]}], "children": [
      {"name": "Item", "components": [{"type": "RectTransform", "sizeDelta": [80, 180]},
          {"type": "Image", "color": [1, 0, 0, 1]}]}]}]}]}]})";

TEST_F(WindowTest, ButtonsShowTheTintOfTheirState) {
    if (!OpenWindow(320, 240)) return;
    LoadScene(kWidgets);
    Step();
    // Presses without releasing, so the button is still held while the frame is shot.
    ASSERT_TRUE(UiInput::Down("/Canvas/Pressed").Ok());
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const struct {
        const char* path;
        float grey;  // white times the tint, over black
    } cases[] = {{"/Canvas/Normal", 1.0f}, {"/Canvas/Pressed", 0.78f}, {"/Canvas/Disabled", 0.39f}};
    for (const auto& c : cases) {
        const Rgb pixel = At(RectTransform::Of(Object(c.path))->ScreenRect().Center());
        EXPECT_NEAR(pixel.r, c.grey, 0.02f) << c.path;
        EXPECT_NEAR(pixel.b, c.grey, 0.02f) << c.path;
    }
    UiInput::Release();
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // The tolerance is tighter than above because highlighted (0.96) and normal (1.0) lie just
    // 0.04 apart; with 0.02 the two ranges would touch.
    EXPECT_NEAR(At(RectTransform::Of(Object("/Canvas/Pressed"))->ScreenRect().Center()).r, 0.96f, 0.01f)
        << "released with the pointer still over it: highlighted";
    EXPECT_NEAR(At(RectTransform::Of(Object("/Canvas/Normal"))->ScreenRect().Center()).r, 1.0f, 0.01f);
}

TEST_F(WindowTest, AScrollViewShowsItsContentOnlyInsideItsViewport) {
    if (!OpenWindow(320, 240)) return;
    LoadScene(kWidgets);
    Step();
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const Rect view = RectTransform::Of(Object("/Canvas/Scroll"))->ScreenRect();
    const Rect item = RectTransform::Of(Object("/Canvas/Scroll/Content/Item"))->ScreenRect();
    // Guards the test itself: if the item fitted the view, nothing would need cutting and the
    // checks outside it would prove nothing.
    ASSERT_GT(item.height, view.height + 40.0f) << "the item sticks out of the view";
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const float x = view.Center().x;
    EXPECT_TRUE(HueNear({x, view.Center().y}, red, 0));
    // Two pixels inside the lower edge, where the item must still show: the cut may not eat into
    // the view.
    EXPECT_TRUE(HueNear({x, view.y + 2.0f}, red, 0));
    // Searching 2 pixels around a point 10 below the edge covers 8 to 12 pixels outside, which
    // leaves room for rounding at the edge itself.
    EXPECT_FALSE(HueNear({x, view.y - 10.0f}, red, 2)) << "cut below the view";
    EXPECT_FALSE(HueNear({x, view.y + view.height + 10.0f}, red, 2)) << "cut above the view";
}

TEST_F(WindowTest, AWorldSpaceCanvasShowsInTheSceneBehindWhatIsInFrontOfIt) {
    if (!OpenWindow(320, 240)) return;
    LoadScene(R"({"objects": [
        {"name": "Bar", "transform": {"scale": [0.01, 0.01, 0.01]}, "components": [
            {"type": "RectTransform", "sizeDelta": [200, 100]}, {"type": "Canvas", "renderMode": "WorldSpace"}],
         "children": [{"name": "Fill", "components": [{"type": "RectTransform", "sizeDelta": [200, 100]},
            {"type": "Image", "color": [0, 1, 0, 1]}]}]},
        {"name": "Wall", "transform": {"position": [0.75, 0, -1], "scale": [1, 2, 0.1]}, "components": [
            {"type": "MeshRenderer", "mesh": "Cube"}]}]})");
    // The scene above brings no camera of its own, so one is added after loading it.
    const Camera& camera = LookAtTheOrigin();
    Step();
    ASSERT_NO_FATAL_FAILURE(Shoot());
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    // The bar is 200 x 100 units at scale 0.01, so it spans x from -1 to 1. The wall spans x from
    // 0.25 to 1.25 and stands 1 m nearer to the camera. That puts -0.5 on the open part, 0.75
    // behind the wall and -1.5 past the bar's left end.
    const Vec3 open = camera.WorldToScreenPoint({-0.5f, 0.0f, 0.0f});
    const Vec3 hidden = camera.WorldToScreenPoint({0.75f, 0.0f, 0.0f});
    const Vec3 beyond = camera.WorldToScreenPoint({-1.5f, 0.0f, 0.0f});
    EXPECT_TRUE(HueNear({open.x, open.y}, green, 0)) << "2 m wide, 1 m tall at the origin";
    EXPECT_FALSE(HueNear({hidden.x, hidden.y}, green, 2)) << "behind the wall";
    EXPECT_FALSE(HueNear({beyond.x, beyond.y}, green, 2));
}

TEST_F(WindowTest, ATextureWithoutPixelsShowsItsMaterialsColourAndIsWarnedAboutOnce) {
    if (!OpenWindow(160, 120)) return;
    const Camera& camera = LookAtTheOrigin();
    auto* renderer = engine().CreateObject("Ground").AddComponent<MeshRenderer>();
    renderer->mesh = "Cube";
    auto material = Material::Create("Ground");
    // Lighting may darken the cube's face, but it scales the channels together, so the hue check
    // below still recognises this colour.
    material->SetMainColor(Color{0.9f, 0.6f, 0.1f, 1.0f});
    material->SetTexture(Material::kMainTexture, "story_ground_1");
    renderer->SetSharedMaterial(material);
    ASSERT_NO_FATAL_FAILURE(Shoot());
    // The second frame looks for the same texture again and must not repeat the warning.
    ASSERT_NO_FATAL_FAILURE(Shoot());
    EXPECT_EQ(log.Count("story_ground_1"), 1);
    const Vec3 centre = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(HueNear({centre.x, centre.y}, material->MainColor(), 2));
}

TEST_F(WindowTest, TextInTheThreeLanguagesHasGlyphs) {
    if (!OpenWindow(64, 64)) return;
    // Made after the window is open, because glyph textures need its OpenGL context; nothing is
    // drawn into the window here.
    GlyphAtlas atlas;
    ASSERT_TRUE(atlas.HasFont()) << "install the fonts (tools/install-deps)";
    // One plain letter, three Vietnamese letters with marks and two Chinese characters, so a font
    // set that lacks any of these scripts shows up by code point.
    for (char32_t cp : {U'A', U'ế', U'ơ', U'ữ', U'开', U'游'}) {
        const Glyph& glyph = atlas.Get(cp, 24);
        EXPECT_FALSE(glyph.missing) << static_cast<int>(cp);
        // OpenGL does not hand out 0 as a texture name, so 0 would mean that the glyph was never
        // given one.
        EXPECT_NE(glyph.texture, 0u) << static_cast<int>(cp);
    }
}

}  // namespace
}  // namespace engine
