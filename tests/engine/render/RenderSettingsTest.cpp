// Scene-wide render settings, a scene's own look, lighting scenarios and the tween shortcuts.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/LightmapSwitcher.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/render/RenderTestFixture.h"

namespace engine::test {
namespace {

// Checks render state that applies to a whole scene, and tweens that change render objects over
// time. A component in the scene text writes its look into the static RenderSettings when the
// scene loads, and a lighting switcher writes ambient light there when a scenario is chosen. The
// tween shortcuts change a lens or material as frames advance, and end by themselves when their
// target is destroyed.
TEST_F(RenderTest, ASceneAppliesItsOwnLookAndEachEngineStartsFromTheDefaults) {
    Write("assets/materials.json", R"({"Sky": {}})");
    EXPECT_FALSE(RenderSettings::Fog());
    LoadScene(R"({"objects": [{"name": "Look", "components": [{"type": "SceneRenderSettings", "fog": true,
        "fogMode": "Linear", "fogStartDistance": 10, "fogEndDistance": 50, "fogColor": "#336699",
        "skybox": "material:Sky", "reflectionBounces": 2}]}]})");
    EXPECT_TRUE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::Linear);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance(), 50.0f);
    EXPECT_EQ(RenderSettings::FogColor(), *Color::FromHex("#336699"));
    EXPECT_EQ(RenderSettings::Skybox(), engine().Assets().GetMutable<Material>("Sky"));
    EXPECT_EQ(RenderSettings::ReflectionBounces(), 2);
    RenderSettings::SetSkybox(nullptr);
    EXPECT_EQ(RenderSettings::Skybox(), nullptr);
    // The settings are reached through static calls, yet a restarted engine must not inherit the
    // fog of the last scene.
    Restart();
    EXPECT_FALSE(RenderSettings::Fog());
    EXPECT_EQ(RenderSettings::GetFogMode(), FogMode::ExponentialSquared);
}

TEST_F(RenderTest, TheLightingScenarioSwitchesByIndexAndRefusesUnknownOnes) {
    LoadScene(R"({"objects": [{"name": "Lighting", "components": [{"type": "LightmapSwitcher",
        "scenarios": [{"name": "Day"}, {"name": "Dusk", "setsAmbient": true, "ambientLight": [0.5, 0.2, 0.1, 1]}]}]}]})");
    auto& switcher = Get<LightmapSwitcher>("/Lighting");
    // -1 means that no scenario has been chosen yet; loading the scene does not pick the first
    // one.
    EXPECT_EQ(switcher.CurrentScenario(), -1);
    EXPECT_TRUE(switcher.SwitchToScenario(1));
    EXPECT_EQ(switcher.CurrentScenarioName(), "Dusk");
    EXPECT_EQ(RenderSettings::AmbientLight(), (Color{0.5f, 0.2f, 0.1f, 1.0f}));
    // With two scenarios the valid indexes are 0 and 1. A refused switch returns false and leaves
    // scenario 1 in place.
    EXPECT_FALSE(switcher.SwitchToScenario(2));
    EXPECT_EQ(switcher.CurrentScenario(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Lighting scenario 2 does not exist on /Lighting (2 scenarios)"));
    // The same switch can be made by operation name with the index as its argument.
    EXPECT_TRUE(switcher.CallOperation("SwitchToScenario", 0));
    EXPECT_EQ(switcher.CurrentScenarioName(), "Day");
}

TEST_F(RenderTest, TweenShortcutsDriveLensesAndMaterialsAndStopWithTheirTarget) {
    SceneObject& o = engine().CreateObject("Cover Cam");
    auto& vcam = *o.AddComponent<VirtualCamera>();
    DoFieldOfView(vcam, 50.0f, 0.2f);
    // Halfway through the 0.2 s tween the lens must lie strictly between 50 and 60. After 0.25 s
    // it has reached its target.
    Advance(0.1);
    EXPECT_GT(vcam.lens.fieldOfView, 50.0f);
    EXPECT_LT(vcam.lens.fieldOfView, 60.0f);
    Advance(0.15);
    EXPECT_FLOAT_EQ(vcam.lens.fieldOfView, 50.0f);

    std::shared_ptr<Material> m = Material::Create("Flash");
    DoColor(*m, Color::Red, 0.5f);
    EXPECT_TRUE(Tweens::IsTweening(m.get()));
    Advance(0.6);
    EXPECT_EQ(m->MainColor(), Color::Red);

    auto& cam = *engine().CreateObject("Cam").AddComponent<Camera>();
    DoFieldOfView(cam, 10.0f, 1.0f);
    // The camera goes while its 1 s tween is still running. Advancing 1.2 s passes the planned
    // end, so a tween that still wrote to the camera would show up here.
    Destroy(cam.Object());
    Advance(1.2);  // the tween ends silently with its camera
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

}  // namespace
}  // namespace engine::test
