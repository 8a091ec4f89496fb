#pragma once
// RenderSettings: the scene-wide look: fog, ambient light, reflections, the sky and the subtractive shadow colour.
// Static state of the current engine (a new engine starts from the defaults below); it stays as last set across
// scene loads. A scene may carry a SceneRenderSettings component to apply its own values when it loads.

#include "engine/content/EnumInfo.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {

class Material;
class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };
REFLECT_ENUM(FogMode, Linear, Exponential, ExponentialSquared);
enum class AmbientMode { Skybox, Trilight, Flat, Custom };
REFLECT_ENUM(AmbientMode, Skybox, Trilight, Flat, Custom);

/// The look a scene has until something sets it: RenderSettings starts from it, and the fields of a scene's
/// SceneRenderSettings default to it.
namespace render_defaults {
inline constexpr bool fog = false;
inline constexpr FogMode fogMode = FogMode::ExponentialSquared;
inline constexpr Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr float fogDensity = 0.01f;
inline constexpr float fogStart = 0.0f;
inline constexpr float fogEnd = 300.0f;
inline constexpr AmbientMode ambientMode = AmbientMode::Skybox;
inline constexpr Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
inline constexpr Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
inline constexpr Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
inline constexpr float reflectionIntensity = 1.0f;
inline constexpr int reflectionBounces = 1;
inline constexpr Color subtractiveShadow{0.42f, 0.478f, 0.627f, 1.0f};
}  // namespace render_defaults

class RenderSettings {
public:
    // Fog (default off, exponential squared, grey, density 0.01, linear 0..300).
    static bool Fog();
    static void SetFog(bool on);
    static FogMode GetFogMode();
    static void SetFogMode(FogMode mode);
    static Color FogColor();
    static void SetFogColor(Color color);
    static float FogDensity();
    static void SetFogDensity(float density);
    static float FogStartDistance();
    static void SetFogStartDistance(float distance);
    static float FogEndDistance();
    static void SetFogEndDistance(float distance);

    // Ambient light: one colour (Flat), three (Trilight: sky, equator, ground), or from the sky.
    static AmbientMode GetAmbientMode();
    static void SetAmbientMode(AmbientMode mode);
    /// The flat ambient colour; it is also the sky colour of the trilight.
    static Color AmbientLight();
    static void SetAmbientLight(Color color);
    static Color AmbientSkyColor() { return AmbientLight(); }
    static void SetAmbientSkyColor(Color color) { SetAmbientLight(color); }
    static Color AmbientEquatorColor();
    static void SetAmbientEquatorColor(Color color);
    static Color AmbientGroundColor();
    static void SetAmbientGroundColor(Color color);
    static float AmbientIntensity();
    static void SetAmbientIntensity(float intensity);

    // Reflections.
    static float ReflectionIntensity();
    static void SetReflectionIntensity(float intensity);
    static int ReflectionBounces();
    static void SetReflectionBounces(int bounces);

    /// The sky material; null: no sky (cameras then clear to their background).
    static Material* Skybox();
    static void SetSkybox(Material* material);
    static Color SubtractiveShadowColor();
    static void SetSubtractiveShadowColor(Color color);
    /// The light that stands for the sun (may be empty).
    static Ref<Light> Sun();
    static void SetSun(Light* light);

    /// Everything back to the defaults.
    static void Reset();
};

}  // namespace engine
