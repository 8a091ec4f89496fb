#pragma once
// LevelSelectionManager: an older level screen controller kept for the scenes that still carry it. Its buttons play
// the older screens' button sound and show the loading image; choosing a level remembers it and waits 0.4 s
// (scaled) without loading anything, and its unlock-all does nothing. `Instance` is the last woken.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class LevelSelectionManager final : public engine::Component {
    SOAK_COMPONENT(LevelSelectionManager)
public:
    static inline engine::Ref<LevelSelectionManager> Instance;

    engine::Ref<engine::SceneObject> levelParent;
    /// Carried; not read.
    std::vector<engine::Ref<engine::SceneObject>> LevelsArray;
    engine::Ref<engine::SceneObject> loadingImage;
    int selectedLevel = 0;

    void selectLevel(int levelNo);
    void backToMainMenu();
    void backToModeSelection();
    void unlockAllLevels() {}

protected:
    void OnWake() override { Instance = SelfRef<LevelSelectionManager>(); }

private:
    void ButtonFeedback();
    engine::Routine WaitAfterChoice();
};

}  // namespace game
