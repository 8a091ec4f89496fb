#pragma once
// Text: a label on a rectangle. Rich-text tags (<color=red>, <b>, <size=40>...) are kept in `text` as written; what
// they mean is up to the renderer, so game code reads and compares the text with its tags.

#include <string>

#include "engine/content/EnumInfo.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
REFLECT_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
             LowerCenter, LowerRight);

class Text final : public Graphic {
    SOAK_COMPONENT(Text)
public:
    std::string text;
    /// Points. [>= 0]
    int fontSize = 14;
    /// Whether tags in `text` are read as markup (kept either way).
    bool richText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;

    Text() { color = Color{0.196f, 0.196f, 0.196f, 1.0f}; }
};

}  // namespace engine
