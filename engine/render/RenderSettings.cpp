/*
 * Keeps the scene-wide look in one RenderState per engine and exposes it through static getters
 * and setters. Every accessor goes through S(), so a write is seen by the next read on the same
 * engine, and nothing is pushed to a listener. Values are stored as given except the reflection
 * bounces, which have a lower limit. Reset replaces the whole state at once.
 */
#include "engine/render/RenderSettings.h"

#include <memory>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/services/PerEngine.h"

namespace engine {
namespace {

// The member initialisers are the defaults, both for a new engine and for Reset, so a field added
// here needs one.
struct RenderState {
    bool fog = render_defaults::fog;
    FogMode fogMode = render_defaults::fogMode;
    Color fogColor = render_defaults::fogColor;
    float fogDensity = render_defaults::fogDensity;
    float fogStart = render_defaults::fogStart;
    float fogEnd = render_defaults::fogEnd;
    AmbientMode ambientMode = render_defaults::ambientMode;
    Color ambientSky = render_defaults::ambientSky;
    Color ambientEquator = render_defaults::ambientEquator;
    Color ambientGround = render_defaults::ambientGround;
    // This default is a literal as render_defaults has no entry for it, and SceneRenderSettings
    // has no field for it either: a scene that applies its look leaves the intensity as it was.
    float ambientIntensity = 1.0f;
    float reflectionIntensity = render_defaults::reflectionIntensity;
    int reflectionBounces = render_defaults::reflectionBounces;
    // A shared handle, so the state is a co-owner of the sky material and keeps it alive while it
    // is set.
    std::shared_ptr<Material> skybox;
    Color subtractiveShadow = render_defaults::subtractiveShadow;
    Ref<Light> sun;
};

RenderState& S() {
    return detail::PerEngine<RenderState>();
}

}  // namespace

bool RenderSettings::Fog() {
    return S().fog;
}
void RenderSettings::SetFog(bool on) {
    S().fog = on;
}
FogMode RenderSettings::GetFogMode() {
    return S().fogMode;
}
void RenderSettings::SetFogMode(FogMode mode) {
    S().fogMode = mode;
}
Color RenderSettings::FogColor() {
    return S().fogColor;
}
void RenderSettings::SetFogColor(Color color) {
    S().fogColor = color;
}
float RenderSettings::FogDensity() {
    return S().fogDensity;
}
void RenderSettings::SetFogDensity(float density) {
    S().fogDensity = density;
}
float RenderSettings::FogStartDistance() {
    return S().fogStart;
}
void RenderSettings::SetFogStartDistance(float distance) {
    S().fogStart = distance;
}
float RenderSettings::FogEndDistance() {
    return S().fogEnd;
}
void RenderSettings::SetFogEndDistance(float distance) {
    S().fogEnd = distance;
}

AmbientMode RenderSettings::GetAmbientMode() {
    return S().ambientMode;
}
void RenderSettings::SetAmbientMode(AmbientMode mode) {
    S().ambientMode = mode;
}
// The flat colour and the trilight's sky colour share this one field, so setting either changes
// both.
Color RenderSettings::AmbientLight() {
    return S().ambientSky;
}
void RenderSettings::SetAmbientLight(Color color) {
    S().ambientSky = color;
}
Color RenderSettings::AmbientEquatorColor() {
    return S().ambientEquator;
}
void RenderSettings::SetAmbientEquatorColor(Color color) {
    S().ambientEquator = color;
}
Color RenderSettings::AmbientGroundColor() {
    return S().ambientGround;
}
void RenderSettings::SetAmbientGroundColor(Color color) {
    S().ambientGround = color;
}
float RenderSettings::AmbientIntensity() {
    return S().ambientIntensity;
}
void RenderSettings::SetAmbientIntensity(float intensity) {
    S().ambientIntensity = intensity;
}

float RenderSettings::ReflectionIntensity() {
    return S().reflectionIntensity;
}
void RenderSettings::SetReflectionIntensity(float intensity) {
    S().reflectionIntensity = intensity;
}
int RenderSettings::ReflectionBounces() {
    return S().reflectionBounces;
}
void RenderSettings::SetReflectionBounces(int bounces) {
    // Keeps the count at 1 or more: 0 and -3 are both stored as 1, while 4 stays 4. There is no
    // upper limit.
    S().reflectionBounces = bounces < 1 ? 1 : bounces;
}

// The caller gets a plain pointer without ownership. Setting another sky or calling Reset drops
// the state's handle, so don't hold on to the pointer across those calls.
Material* RenderSettings::Skybox() {
    return S().skybox.get();
}
void RenderSettings::SetSkybox(Material* material) {
    S().skybox = Material::HandleOf(material);
}
Color RenderSettings::SubtractiveShadowColor() {
    return S().subtractiveShadow;
}
void RenderSettings::SetSubtractiveShadowColor(Color color) {
    S().subtractiveShadow = color;
}
Ref<Light> RenderSettings::Sun() {
    return S().sun;
}
void RenderSettings::SetSun(Light* light) {
    S().sun = Ref<Light>(light);
}

void RenderSettings::Reset() {
    // Assigning a fresh state also empties the skybox handle and the sun reference, which have no
    // entry in render_defaults.
    S() = RenderState{};
}

}  // namespace engine
