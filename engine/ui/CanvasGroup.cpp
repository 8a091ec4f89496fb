/*
 * Works out what the canvas groups at and above an object add up to. The three static queries
 * share one upward walk and differ in their visitor: alpha multiplies to the end of the walk,
 * while the yes-or-no queries stop at the first refusal. Results are not cached.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

REFLECT_COMPONENT(CanvasGroup, FIELDS(alpha, interactable, blocksRaycasts, ignoreParentGroups));

namespace {
// Visits the enabled groups from `object` upwards until one ignores its parents; the visitor returns false to stop.
template <class F>
void VisitGroups(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            if (!visit(*g)) return;
            // Acted on only after the inner loop, so other enabled groups on this same object
            // still count.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float a = 1.0f;
    VisitGroups(object, [&](const CanvasGroup& g) {
        // Nested alphas of 0.5 and 1.5 give 0.5, since 1.5 counts as 1.
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    bool allowed = true;
    VisitGroups(object, [&](const CanvasGroup& g) { return allowed = g.interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const SceneObject& object) {
    bool allowed = true;
    VisitGroups(object, [&](const CanvasGroup& g) { return allowed = g.blocksRaycasts; });
    return allowed;
}

}  // namespace engine
