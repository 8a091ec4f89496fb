/*
 * Builds tweens from a getter, a setter, an end value and a duration, and leaves timing and
 * stepping to Tweens::To. Camera and light tweens pass the component itself, and their lambdas
 * receive it back at each step. Material tweens go through MaterialTween, which adds the ownership
 * and the kill target that a material needs.
 */
#include "engine/render/RenderTweens.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/VirtualCamera.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// T is named by the caller while Get and Set are deduced from the lambdas, which take the material
// as their first argument.
template <class T, class Get, class Set>
Tween MaterialTween(Material& material, Get get, Set set, T to, float duration) {
    // Both lambdas capture this handle, so the material lives until the tween lets go of them,
    // even if every renderer has dropped it by then.
    std::shared_ptr<Material> keep = Material::HandleOf(&material);
    // The target is the bare address, used only as an identity; it must be the one a caller passes
    // to Tweens::Kill.
    return Tweens::To<T>([keep, get] { return get(*keep); }, [keep, set](T v) { set(*keep, v); }, to, duration)
        .SetTarget(static_cast<const void*>(&material));
}

}  // namespace

Tween DoColor(Material& material, Color to, float duration) {
    return DoColor(material, Material::kMainColor, to, duration);
}

Tween DoColor(Material& material, std::string_view property, Color to, float duration) {
    // The lambdas run long after this call returns, when the text behind the string_view may be
    // gone, so they capture their own copy of the name.
    std::string p(property);
    return MaterialTween<Color>(
        material, [p](Material& m) { return m.GetColor(p); }, [p](Material& m, Color c) { m.SetColor(p, c); }, to,
        duration);
}

// Each step reads the current main colour and replaces only its alpha, so a colour change made
// during the fade survives. If the colour goes from (1, 0, 0, 1) to (0, 0, 1, 1) midway, a step
// with a = 0.4 writes (0, 0, 1, 0.4).
Tween DoFade(Material& material, float toAlpha, float duration) {
    return MaterialTween<float>(
        material, [](Material& m) { return m.MainColor().a; },
        [](Material& m, float a) { m.SetMainColor(m.MainColor().WithAlpha(a)); }, toAlpha, duration);
}

Tween DoFloat(Material& material, std::string_view property, float to, float duration) {
    std::string p(property);
    return MaterialTween<float>(
        material, [p](Material& m) { return m.GetFloat(p); }, [p](Material& m, float v) { m.SetFloat(p, v); }, to,
        duration);
}

Tween DoOffset(Material& material, Vec2 to, float duration, std::string_view property) {
    std::string p(property);
    return MaterialTween<Vec2>(
        material, [p](Material& m) { return m.GetTextureOffset(p); },
        [p](Material& m, Vec2 v) { m.SetTextureOffset(p, v); }, to, duration);
}

Tween DoFieldOfView(Camera& camera, float to, float duration) {
    return Tweens::To<Camera, float>(
        camera, [](Camera& c) { return c.fieldOfView; }, [](Camera& c, float v) { c.fieldOfView = v; }, to, duration);
}

// Drives the lens of the virtual camera and leaves the fieldOfView of any real Camera alone.
Tween DoFieldOfView(VirtualCamera& camera, float to, float duration) {
    return Tweens::To<VirtualCamera, float>(
        camera, [](VirtualCamera& c) { return c.lens.fieldOfView; },
        [](VirtualCamera& c, float v) { c.lens.fieldOfView = v; }, to, duration);
}

Tween DoColor(Camera& camera, Color toBackground, float duration) {
    return Tweens::To<Camera, Color>(
        camera, [](Camera& c) { return c.backgroundColor; }, [](Camera& c, Color v) { c.backgroundColor = v; },
        toBackground, duration);
}

Tween DoColor(Light& light, Color to, float duration) {
    return Tweens::To<Light, Color>(
        light, [](Light& l) { return l.color; }, [](Light& l, Color v) { l.color = v; }, to, duration);
}

Tween DoIntensity(Light& light, float to, float duration) {
    return Tweens::To<Light, float>(
        light, [](Light& l) { return l.intensity; }, [](Light& l, float v) { l.intensity = v; }, to, duration);
}

}  // namespace engine
