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
