#pragma once
// StartAnimation_typer: the typewriter of the older intro's texts. When it starts it takes the label on its object
// and sets `speed` to 1e-8 s, so Type retypes the label's present text one character (UTF-8 code point) per frame,
// in real time; once the whole text shows, `nextBtn` appears and the audio source on its object stops.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace game {

class StartAnimation_typer final : public engine::Component {
    SOAK_COMPONENT(StartAnimation_typer)
public:
    static constexpr float kOneCharacterPerFrame = 1e-8f;

    /// Real seconds between characters.
    float speed = 0.04f;
    engine::Ref<engine::SceneObject> nextBtn;
    engine::Ref<engine::Text> UIText;
    std::string words;

    void Type();

protected:
    void OnStart() override;

private:
    engine::Routine Retype();
};

}  // namespace game
