#pragma once
// Typer: a typewriter text, in real time (it also types while the game's time scale is 0).
//
// When it starts it takes its label, sets `speed` to 1e-7 s (so one character is added per frame, whatever the
// scene set) and types the label's present text. Typing (WriteText) clears the label to the first character and
// adds one character per step, each step followed by a real-time wait of `speed`; once the whole text shows,
// `nextBtn` appears and an audio source on this object stops. Characters are whole UTF-8 code points, so texts in
// every language type one visible character at a time.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class Typer final : public engine::Component {
    SOAK_COMPONENT(Typer)
public:
    /// Real seconds between characters; replaced by 1e-7 (one per frame) when it starts.
    float speed = 0.04f;
    /// Shown once the text is complete. Optional.
    engine::Ref<engine::SceneObject> nextBtn;
    /// The label on this object, taken when it starts.
    engine::Ref<engine::Text> UIText;
    /// The text being typed.
    std::string words;
    /// Carried for the scenes that set it; not used.
    bool iswhite = false;

    /// Types `text` into the label (start it with StartRoutine; other components type texts of their own).
    engine::Routine WriteText(std::string text);
    /// Types the label's present text.
    void Type();

protected:
    void OnStart() override;
};

}  // namespace game
