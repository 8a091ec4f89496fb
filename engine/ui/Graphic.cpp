/*
 * Answers a widget's questions about its surroundings: its opacity on screen, its rectangle and
 * the canvas it draws on.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

REFLECT_COMPONENT(Graphic, FIELDS(color, raycastTarget));

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::EffectiveAlpha(Object());
}

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    // The canvas found may be nested in another, so the lookup goes on to the root.
    return canvas ? canvas->RootCanvas() : nullptr;
}

}  // namespace engine
