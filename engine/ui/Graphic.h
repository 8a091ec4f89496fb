#pragma once
// Graphic: the base of drawn widgets (Image, Text). Keeps the colour the game reads and writes, and whether the
// widget takes pointer hits.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
    SOAK_COMPONENT(Graphic)
public:
    /// Tint; its alpha is the widget's opacity.
    Color color = Color::White;
    /// Whether a pointer over it hits it (and so reaches handlers on it or above it).
    bool raycastTarget = true;

    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    /// Opacity on screen: colour alpha times the canvas groups above (the game may read it for fades).
    float EffectiveAlpha() const;

    RectTransform* Rect() const;
    /// The canvas the widget draws on (its root canvas), or null when it is on none.
    Canvas* GetCanvas() const;
};

}  // namespace engine
