#pragma once
// TextMesh: a text drawn in the 3D world (floating hit numbers), not part of any canvas and never hit by the pointer.

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class TextMesh final : public Component {
    SOAK_COMPONENT(TextMesh)
public:
    std::string text;
    Color color = Color::White;
    /// Points; 0 uses the font's own size. [>= 0]
    int fontSize = 0;
    /// World size of one character. [> 0]
    float characterSize = 1.0f;
    bool richText = true;
};

}  // namespace engine
