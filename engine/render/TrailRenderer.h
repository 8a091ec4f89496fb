#pragma once
// TrailRenderer: a ribbon left behind a moving object (projectiles). Headless it keeps its settings; `emitting`
// says whether it adds to the ribbon, Clear() drops the ribbon drawn so far (counted for tests).

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
    SOAK_COMPONENT(TrailRenderer)
public:
    bool emitting = true;
    /// Seconds a point of the ribbon lives. [>= 0]
    float time = 0.5f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    /// Scales both widths. [>= 0]
    float widthMultiplier = 1.0f;
    Color startColor = Color::White;
    Color endColor = Color::White;

    void Clear() { ++clears_; }
    int ClearCount() const { return clears_; }

private:
    int clears_ = 0;
};

}  // namespace engine
