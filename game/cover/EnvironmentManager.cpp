/*
 * Looks up an environment by id and gives the scene its look in timed steps.
 * EnableEnvironmentRoutine copies the table entry, switches baked lighting or spawns an object,
 * waits, and then passes the entry's values to the setters, which write to the render settings,
 * the camera and the top bar image. The spawned instance and its id are kept as a pair, which lets
 * a repeated request keep the object and a different one replace it. The setters hold no state of
 * their own, so they can also be called singly.
 */
#include "game/cover/EnvironmentManager.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LightmapSwitcher.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
/// Scaled seconds after a lighting switch, and before the look is applied.
constexpr float kLightMapSeconds = 1.0f;
constexpr float kApplySeconds = 2.0f;
}  // namespace

void EnvironmentManager::OnStart() {
    // A camera already assigned is kept; the main camera only fills an empty reference.
    if (!mainCamera) mainCamera = engine::Camera::Main();
    sceneLoaded = false;
}

// Looks again on each call while no camera is known, so one that appears after the start is still
// picked up.
engine::Camera* EnvironmentManager::MainCamera() {
    if (!mainCamera) mainCamera = engine::Camera::Main();
    return mainCamera.Get();
}

// The pointer leads into the environments vector, so it is valid only until the table changes.
const EnvironmentManager::EnvironmentStr* EnvironmentManager::Find(int environmentId) const {
    auto index = EnvironmentIndexFinder(environmentId);
    return index ? &environments[static_cast<size_t>(*index)] : nullptr;
}

// With the ids 3, 5, 5 a search for 5 returns index 1, and the second 5 is never reached.
std::optional<int> EnvironmentManager::EnvironmentIndexFinder(int environmentId) const {
    for (size_t i = 0; i < environments.size(); ++i) {
        if (environments[i].id == environmentId) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string EnvironmentManager::GetEnvironmentName(int environmentId) const {
    const EnvironmentStr* entry = Find(environmentId);
    return entry ? entry->environmentName : std::string();
}

engine::Routine EnvironmentManager::EnableEnvironmentRoutine(int environmentId) {
    const EnvironmentStr* found = Find(environmentId);
    if (!found) {
        engine::Log::Info("No Envrionment Found With Id: {}", environmentId);
        co_return;
    }
    const EnvironmentStr entry = *found;  // the table may change while we wait
    // The lighting switch takes precedence over environmentType: an entry with changeLightMap set
    // spawns nothing, even when it is object-based.
    if (entry.changeLightMap) {
        if (lightMapData) {
            lightMapData->SwitchToScenario(entry.lightMapIndex);
        } else {
            engine::Log::Warning(
                "EnvironmentManager on {}: environment '{}' switches baked lighting but no "
                "lightMapData is set",
                Object().Path(), entry.environmentName);
        }
        // Waited even when lightMapData is missing, so the timing of the level start does not
        // depend on it.
        co_await engine::Wait(kLightMapSeconds);
    } else if (entry.environmentType == EnvironmentType::ObjectBased) {
        SpawnEnvironmentObject(entry, environmentId);
    }
    // Every known environment waits here, which makes 3 s in total with a lighting switch and 2 s
    // without.
    co_await engine::Wait(kApplySeconds);

    if (entry.changeSkyColor) ChangeSkyColor(entry.skyColor);
    // Fog, clip planes and shadow colour are applied for every entry; the sky, ambient and top bar
    // steps depend on the entry's own flags.
    EnableDisableFog(entry.hasFog, entry.fogColor, entry.fogDensity, entry.fogLinearStart, entry.fogLinearEnd);
    SetCameraClippingPlanes(entry.cameraClippingPlanes.near, entry.cameraClippingPlanes.far);
    SetShadowColor(entry.shadowColor);
    ApplyEnbientColors(entry.hasEmbientSetting, entry.embIntensity, entry.embBounces, entry.ambientColor);
    ShouldChangeTopBarColor(entry.shouldChangeTopBarColor, entry.topBarColor, entry.topCanvasBar.Get());
}

void EnvironmentManager::SpawnEnvironmentObject(const EnvironmentStr& environment, int environmentId) {
    // Both parts are needed: a matching id with no instance left has to spawn again.
    if (environmentId == _currentSpawnedEnvironmentId && _currentSpawnedInstance) {
        engine::Log::Info("Environment '{}' is already spawned. Skipping.", environment.environmentName);
        return;
    }
    if (_currentSpawnedInstance) {
        engine::Log::Info("Destroying old environment instance: {}", _currentSpawnedInstance->Name());
        engine::Destroy(*_currentSpawnedInstance);
    }
    // The pair is cleared before the new object is made, so a missing or unknown template leaves
    // id -1 and the next request for this environment tries again.
    _currentSpawnedInstance = nullptr;
    _currentSpawnedEnvironmentId = -1;
    // Checked after the old object has been given up, so an entry without a template ends with no
    // environment object.
    if (!environment.associatedObject) {
        engine::Log::Warning("Associated prefab is null for environment: {}", environment.environmentName);
        return;
    }
    engine::SceneObject* spawned = engine::Instantiate(environment.associatedObject);
    if (!spawned) return;  // the loader logged the unknown template
    _currentSpawnedInstance = spawned;
    _currentSpawnedEnvironmentId = environmentId;
    engine::Log::Info("Spawned new environment: {}", environment.environmentName);
}

// Resetting the id along with the instance lets the same environment be spawned again later.
void EnvironmentManager::DisableAllEnvironments() {
    if (_currentSpawnedInstance) engine::Destroy(*_currentSpawnedInstance);
    _currentSpawnedInstance = nullptr;
    _currentSpawnedEnvironmentId = -1;
}

void EnvironmentManager::SetCameraClippingPlanes(float near, float far) {
    engine::Camera* camera = MainCamera();
    // Without a camera the values are dropped, not stored for later.
    if (!camera) return;
    camera->nearClipPlane = near;
    camera->farClipPlane = far;
}

void EnvironmentManager::SetShadowColor(engine::Color color) {
    engine::RenderSettings::SetSubtractiveShadowColor(color);
}

void EnvironmentManager::EnableDisableFog(bool hasFog, engine::Color color, float density, float linearStart,
                                          float linearEnd) {
    engine::RenderSettings::SetFog(hasFog);
    // With fog off, the mode, distances, colour and density keep their last values.
    if (!hasFog) return;
    switch (myFogType) {
        // Only this mode takes distances. With the defaults 0 and 300, an object 150 units away is
        // half fogged.
        case FogType::Linear:
            engine::RenderSettings::SetFogMode(engine::FogMode::Linear);
            engine::RenderSettings::SetFogStartDistance(linearStart);
            engine::RenderSettings::SetFogEndDistance(linearEnd);
            break;
        case FogType::ExpoSqd: engine::RenderSettings::SetFogMode(engine::FogMode::ExponentialSquared); break;
        case FogType::Expo: engine::RenderSettings::SetFogMode(engine::FogMode::Exponential); break;
    }
    engine::RenderSettings::SetFogColor(color);
    engine::RenderSettings::SetFogDensity(density);
}

// Unlike the longer overload, this one sets the colour even with fog off, and it leaves mode and
// density as they were.
void EnvironmentManager::EnableDisableFog(bool hasFog, engine::Color color) {
    engine::RenderSettings::SetFog(hasFog);
    engine::RenderSettings::SetFogColor(color);
}

// Does not set the ambient mode, so a mode chosen by ChangeSkyGradient stays in force.
void EnvironmentManager::ApplyEnbientColors(bool hasSetting, float intensity, int bounces, engine::Color ambient) {
    if (!hasSetting) return;
    engine::RenderSettings::SetAmbientLight(ambient);
    engine::RenderSettings::SetReflectionIntensity(intensity);
    engine::RenderSettings::SetReflectionBounces(bounces);
}

// A false flag neither hides the bar nor restores its colour.
void EnvironmentManager::ShouldChangeTopBarColor(bool should, engine::Color color, engine::Image* image) {
    if (!should || !image) return;
    image->color = color;
    image->Object().SetActive(true);
}

void EnvironmentManager::ChangeSkyColor(engine::Color color) {
    // Done before the camera check, so the skybox goes even when there is no camera to take the
    // colour.
    engine::RenderSettings::SetSkybox(nullptr);
    engine::Camera* camera = MainCamera();
    if (!camera) return;
    // The background colour shows only when the camera clears to a solid colour, so the two are
    // set together.
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = color;
}

void EnvironmentManager::ChangeSkyGradient(engine::Color sky, engine::Color equator, engine::Color ground) {
    // The sky, equator and ground colours belong to the Trilight mode, so it is selected along
    // with them.
    engine::RenderSettings::SetAmbientMode(engine::AmbientMode::Trilight);
    engine::RenderSettings::SetAmbientSkyColor(sky);
    engine::RenderSettings::SetAmbientEquatorColor(equator);
    engine::RenderSettings::SetAmbientGroundColor(ground);
}

REFLECT_RECORD(EnvironmentManager::CameraClippingPlanes, FIELDS(near, far));
REFLECT_RECORD(EnvironmentManager::EnvironmentStr::SkyGradient, FIELDS(equatorColor, groundColor));
// Ids start at 1, so neither the default 0 nor the -1 that marks no spawned environment can belong
// to a valid entry.
REFLECT_RECORD(EnvironmentManager::EnvironmentStr,
               FIELDS(environmentName, id, environmentType, associatedObject, sceneName, changeLightMap, lightMapIndex,
                      changeSkyColor, skyColor, hasFog, fogColor, fogDensity, fogLinearStart, fogLinearEnd,
                      hasEmbientSetting, embIntensity, embBounces, ambientColor, cameraClippingPlanes, shadowColor,
                      shouldChangeTopBarColor, topBarColor, topCanvasBar),
               RULES(AtLeast(id, 1), AtLeast(lightMapIndex, 0), AtLeast(fogDensity, 0), Between(embIntensity, 0, 1),
                     AtLeast(embBounces, 1)));
// The spawned instance and its id are both listed, and they must agree: an instance with id -1
// would be replaced at the next spawn.
REFLECT_COMPONENT(EnvironmentManager,
                  FIELDS(environments, mainCamera, lightMapData, myFogType, sceneLoaded, _currentSpawnedInstance,
                         _currentSpawnedEnvironmentId),
                  OPERATIONS(DisableAllEnvironments));

}  // namespace game
