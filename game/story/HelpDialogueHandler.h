#pragma once
// HelpDialogueHandler: the level's own help dialogue, on the level-help canvas the story controller shows when the
// fight begins. When enabled it shows the dialogue of the selected level (`helpDialogues`, by level id - 1) and
// freezes time; the close button (HelpCanvasDisable) starts time again and hides the canvas.
//
// A level without a dialogue (an id past the table or an empty entry) shows nothing: the handler then logs it,
// leaves time running and hides the canvas, rather than freezing the game behind an empty screen.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class HelpDialogueHandler final : public engine::Component {
    SOAK_COMPONENT(HelpDialogueHandler)
public:
    /// One dialogue per story level, by level id - 1.
    std::vector<engine::Ref<engine::SceneObject>> helpDialogues;
    /// The canvas hidden by the close button.
    engine::Ref<engine::SceneObject> helpDialogueCanvas;

    void HelpCanvasDisable();

protected:
    void OnEnable() override;
};

}  // namespace game
