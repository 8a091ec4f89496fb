#pragma once
// HitText: a floating hit text in the world that rises and fades; its object is destroyed once the text is nearly
// transparent (alpha at or below 0.1).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class TextMesh;
}

namespace game {

class HitText final : public engine::Component {
    SOAK_COMPONENT(HitText)
public:
    /// The text of this object, taken when it starts.
    engine::Ref<engine::TextMesh> _text;
    /// Fraction of the remaining alpha lost per second. [>= 0]
    float fadeSpeed = 0.0f;
    /// Units per second up the text's own axis.
    float moveSpeed = 0.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
