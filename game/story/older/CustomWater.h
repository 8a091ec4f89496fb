#pragma once
// CustomWater: scrolling pool water: every frame `waterOffset` grows by `waterMovingSpeed` x frame time and becomes
// the "_MainTex" offset of the renderer's own material.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class CustomWater final : public engine::Component {
    SOAK_COMPONENT(CustomWater)
public:
    static constexpr const char* kTextureName = "_MainTex";

    /// Texture units per second, per axis.
    engine::Vec2 waterMovingSpeed{0.5f, 0.5f};
    engine::Vec2 waterOffset{0.0f, 0.0f};
    /// Empty: the renderer on this object.
    engine::Ref<engine::Renderer> meshRenderer;

protected:
    void OnUpdate() override;
};

}  // namespace game
