#include "engine/render/RenderSettings.h"

#include <memory>

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/services/PerEngine.h"

namespace engine {
namespace {

struct RenderState {
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    float reflectionIntensity = 1.0f;
    int reflectionBounces = 1;
    std::shared_ptr<Material> skybox;
    Color subtractiveShadow{0.42f, 0.478f, 0.627f, 1.0f};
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
    S().reflectionBounces = bounces < 1 ? 1 : bounces;
}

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
    S() = RenderState{};
}

}  // namespace engine
