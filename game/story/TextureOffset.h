#pragma once
// TextureOffset: scrolls the main texture of a slide's water surface: every frame the offset along the chosen axis
// (x first when both are set) falls by `speed` x frame time, on this renderer's own copy of material slot
// `textureIndex`. The offset grows without bound; the texture repeats.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

class TextureOffset final : public engine::Component {
    SOAK_COMPONENT(TextureOffset)
public:
    /// The material slot scrolled. [>= 0]
    int textureIndex = 0;
    bool isX = false;
    bool isY = false;
    /// Texture units per second.
    float speed = 10.0f;
    /// The renderer on this object, found when the component starts.
    engine::Ref<engine::Renderer> _renderer;
    float _x = 0.0f;
    float _y = 0.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
