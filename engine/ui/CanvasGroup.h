#pragma once
// CanvasGroup: alpha, interactivity and hit blocking for a widget and everything below it.
// Groups nest: the effective alpha is the product of the groups above a widget, and a widget is interactable (takes
// hits) only when every group above it is interactable (blocks raycasts). A group with ignoreParentGroups stops the
// walk: the groups above it do not count.

#include "engine/core/Component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Component {
    SOAK_COMPONENT(CanvasGroup)
public:
    /// Opacity of the whole group. [0, 1] (values outside are clamped when used)
    float alpha = 1.0f;
    /// Selectables below it react to input.
    bool interactable = true;
    /// Widgets below it can be hit (when false the pointer passes through them).
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The product of the enabled groups at and above `object` (1 without any).
    static float EffectiveAlpha(const SceneObject& object);
    /// No enabled group at or above `object` is non-interactable.
    static bool AllowsInteraction(const SceneObject& object);
    /// No enabled group at or above `object` stops raycasts.
    static bool AllowsRaycasts(const SceneObject& object);
};

}  // namespace engine
