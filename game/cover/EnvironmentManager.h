#pragma once
// EnvironmentManager: the look of the cover scene for each level. Before a level is shown the level flow runs
// EnableEnvironmentRoutine(id): it either switches the scene's baked lighting to a stored scenario (and waits 1 s)
// or spawns the environment's object (one environment object at a time; the same one is kept when the next level
// asks for it again), waits 2 s, then applies sky colour, fog, camera clip planes, shadow colour, ambient light and
// the colour of the HUD's top bar. All waits are in scaled time.
//
// Render settings stay as last applied: an entry without fog switches fog off, but sky colour, ambient light and the
// top bar keep their previous values when the entry does not ask for a change. An unknown id is logged and changes
// nothing (the level still starts, with the old look).
//
// Run the routine on this component so that it stops with it:
//   co_await env.StartRoutine(env.EnableEnvironmentRoutine(id));

#include <optional>
#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Camera;
class Image;
class LightmapSwitcher;
class SceneObject;
}  // namespace engine

namespace game {

class EnvironmentManager final : public engine::Component {
    SOAK_COMPONENT(EnvironmentManager)
public:
    enum class EnvironmentType {
        ObjectBased = 0,  ///< the environment is an object instantiated from a template
        SceneBased = 1,   ///< nothing is spawned for it
    };
    enum class FogType {
        Expo = 0,     ///< exponential
        ExpoSqd = 1,  ///< exponential squared
        Linear = 2,   ///< linear, with start and end distances
    };

    /// The main camera's clip planes for an environment (units).
    struct CameraClippingPlanes {
        SOAK_RECORD(CameraClippingPlanes)
        float near = 0.3f;
        float far = 1000.0f;
    };

    /// One environment of the table; copied when used.
    struct EnvironmentStr {
        SOAK_RECORD(EnvironmentStr)
        /// Declared with the record; no environment field uses it.
        struct SkyGradient {
            SOAK_RECORD(SkyGradient)
            engine::Color equatorColor = engine::Color::Gray;
            engine::Color groundColor = engine::Color::Gray;
        };

        /// Shown in log lines and in the level table.
        std::string environmentName;
        int id = 0;
        EnvironmentType environmentType = EnvironmentType::ObjectBased;
        /// The environment object (object-based environments).
        engine::TemplateRef associatedObject;
        /// Carried for the designers; not read.
        std::string sceneName;
        /// Switch the baked lighting to `lightMapIndex` instead of spawning an object.
        bool changeLightMap = false;
        int lightMapIndex = 0;
        /// Replace the skybox by the plain colour `skyColor`.
        bool changeSkyColor = false;
        engine::Color skyColor = engine::Color::Black;
        bool hasFog = false;
        engine::Color fogColor = engine::Color::Gray;
        /// Exponential modes; also set for linear fog. [>= 0]
        float fogDensity = 0.01f;
        /// Distances of linear fog (units).
        float fogLinearStart = 0.0f;
        float fogLinearEnd = 300.0f;
        /// Apply `embIntensity`, `embBounces` and `ambientColor`.
        bool hasEmbientSetting = false;
        /// Reflection intensity. [0, 1]
        float embIntensity = 1.0f;
        /// Reflection bounces. [>= 1]
        int embBounces = 1;
        engine::Color ambientColor = engine::Color::Gray;
        CameraClippingPlanes cameraClippingPlanes;
        /// Subtractive shadow colour.
        engine::Color shadowColor{0.42f, 0.478f, 0.627f, 1.0f};
        /// Recolour and show `topCanvasBar`.
        bool shouldChangeTopBarColor = false;
        engine::Color topBarColor = engine::Color::White;
        /// The HUD's top bar.
        engine::Ref<engine::Image> topCanvasBar;
    };

    /// The environment table; searched by `id`, first match.
    std::vector<EnvironmentStr> environments;
    /// Receives clip planes and sky colour; the main camera when not set.
    engine::Ref<engine::Camera> mainCamera;
    /// The baked-lighting scenario switcher.
    engine::Ref<engine::LightmapSwitcher> lightMapData;
    /// One fog mode for all environments.
    FogType myFogType = FogType::Expo;
    /// Cleared when it starts; not read.
    bool sceneLoaded = false;
    /// The environment object now in the scene.
    engine::Ref<engine::SceneObject> _currentSpawnedInstance;
    /// Its environment id; -1 for none.
    int _currentSpawnedEnvironmentId = -1;

    /// Lighting switch (+1 s) or spawn, 2 s, then the look. Ends at once for an unknown id.
    engine::Routine EnableEnvironmentRoutine(int environmentId);
    /// The entry's name, or "" when no entry has that id.
    std::string GetEnvironmentName(int environmentId) const;
    /// Index of the first entry with that id.
    std::optional<int> EnvironmentIndexFinder(int environmentId) const;
    /// Spawns the entry's object unless it is already there; replaces another environment object.
    void SpawnEnvironmentObject(const EnvironmentStr& environment, int environmentId);
    /// Destroys the spawned environment object, if any.
    void DisableAllEnvironments();
    void SetCameraClippingPlanes(float near, float far);
    void SetShadowColor(engine::Color color);
    /// Fog on or off; when on, the mode from `myFogType` (start and end only for linear), colour and density.
    void EnableDisableFog(bool hasFog, engine::Color color, float density, float linearStart, float linearEnd);
    /// Fog on or off and its colour.
    void EnableDisableFog(bool hasFog, engine::Color color);
    /// When `hasSetting`: ambient colour, reflection intensity and bounces.
    void ApplyEnbientColors(bool hasSetting, float intensity, int bounces, engine::Color ambient);
    /// When `should`: the image's colour, and its object shown.
    void ShouldChangeTopBarColor(bool should, engine::Color color, engine::Image* image);
    /// No skybox; the main camera clears to `color`.
    void ChangeSkyColor(engine::Color color);
    /// Three-colour ambient light.
    void ChangeSkyGradient(engine::Color sky, engine::Color equator, engine::Color ground);

protected:
    void OnStart() override;

private:
    const EnvironmentStr* Find(int environmentId) const;
    /// `mainCamera`, taken from the scene when a call comes before the start; null when there is none.
    engine::Camera* MainCamera();
};

REFLECT_ENUM(EnvironmentManager::EnvironmentType, ObjectBased, SceneBased);
REFLECT_ENUM(EnvironmentManager::FogType, Expo, ExpoSqd, Linear);

}  // namespace game
