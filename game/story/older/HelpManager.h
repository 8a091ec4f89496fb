#pragma once
// HelpManager: the help screens of the older story levels, one per level number (entry 10 is the slide help).
// A specific help freezes time until it is removed or skipped; the level help of ShowCurrentLevelHelp hides
// itself after 5 s.
//
// Decisions kept here on purpose:
//  - An index without a screen is logged and shows nothing; time is then left running.
//  - A countdown paused by StartTutorial resumes when the help screen is skipped or removed.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class HelpManager final : public engine::Component {
    SOAK_COMPONENT(HelpManager)
public:
    static inline engine::Ref<HelpManager> Instance;

    static constexpr float kLevelHelpSeconds = 5.0f;

    /// Indexed by level number; entry 10 is the slide help.
    std::vector<engine::Ref<engine::SceneObject>> helpScreens;
    bool isShowingSpecificHelp = false;
    int currentHelpIndex = 0;

    void ShowSpecificHelp(int index);
    void RemoveSpecificHelp(int index);
    void StartTutorial();
    void ShowNextHelpScreen();
    void ShowCurrentLevelHelp();
    void SkipBtn(int index);

    // ---- Delayed calls (by name) ----
    void RemoveCurrentLevelHelp();

protected:
    void OnWake() override;
    void OnStart() override;

private:
    engine::SceneObject* Screen(int index) const;
    void CloseScreen(int index);
    void ResumePausedCountdown();
    /// StartTutorial paused the countdown; closing the screen resumes it.
    bool pausedCountdown_ = false;
};

}  // namespace game
