/*
 * Keeps the list of HUD markers and decides which of several systems is the current one. Each
 * OnEnable stamps the system with a rising number, and Current searches the engine's live systems
 * for the highest stamp, so no pointer to the current system has to be kept up to date. Both
 * enabling paths, marker first or system first, end in AddElement, which keeps the list free of
 * duplicates.
 */
#include "engine/packages/HudMarkerSystem.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/packages/HudMarker.h"
#include "engine/render/Camera.h"
#include "engine/services/PerEngine.h"

namespace engine {

REFLECT_COMPONENT(HudMarkerSystem, FIELDS(useMinimap, useCompassBar, useRadar, useIndicators, radarRadius, playerCamera,
                                          playerController, elements));

namespace {
struct HudState {
    uint64_t activations = 0;
};
}  // namespace

HudMarkerSystem* HudMarkerSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    HudMarkerSystem* best = nullptr;
    // If A gets stamp 1 and B stamp 2, B is current; disabling B makes A current again without any
    // further bookkeeping.
    for (HudMarkerSystem* s : engine->FindObjectsOfType<HudMarkerSystem>())
        if (s->IsActiveAndEnabled() && !s->IsDestroying() && (!best || s->activation_ > best->activation_)) best = s;
    return best;
}

void HudMarkerSystem::OnEnable() {
    activation_ = ++detail::PerEngine<HudState>(GetEngine()).activations;
    for (HudMarker* m : GetEngine().FindObjectsOfType<HudMarker>())
        if (m->IsActiveAndEnabled()) AddElement(m);
}

void HudMarkerSystem::AddElement(HudMarker* marker) {
    if (!marker) return;
    // References to destroyed markers are purged on each add, so the list does not grow with dead
    // entries.
    std::erase_if(elements, [](const Ref<HudMarker>& r) { return !r; });
    for (const Ref<HudMarker>& r : elements)
        if (r.Get() == marker) return;
    elements.emplace_back(marker);
}

void HudMarkerSystem::RemoveElement(HudMarker* marker) {
    std::erase_if(elements, [marker](const Ref<HudMarker>& r) { return !r || r.Get() == marker; });
}

std::vector<HudMarker*> HudMarkerSystem::Elements() const {
    std::vector<HudMarker*> out;
    for (const Ref<HudMarker>& r : elements)
        if (HudMarker* m = r.Get()) out.push_back(m);
    return out;
}

void HudMarkerSystem::SetElements(const std::vector<HudMarker*>& markers) {
    elements.clear();
    // Going through AddElement drops null and repeated markers while keeping the order of the
    // rest.
    for (HudMarker* m : markers) AddElement(m);
}

}  // namespace engine
