#pragma once
// controls_help: the story scene's step-by-step control tutorials, which freeze the game while they are shown.
// Three tutorials, each the ordered children of a parent object: on foot (steps 0-10), vehicle (0-3) and slide
// (0-2); beside them two single hint screens (fire, grenade) and the water hints. One step index is shared by all of
// them, so only one runs at a time.
//
// A step (rfpsControlsHelp, rccControlsHelp, slideControlsHelp, also each tutorial's next button): time stops, the
// parent is shown, the previous step is hidden and the next one shown; past the last step the tutorial closes and
// time runs again. The on-foot tutorial's step 9 waits until the player picks a ground theme (`texturehelp`; the
// pause button is refused meanwhile), and re-sorts the level-help canvas below the tutorial's own canvas (3 and 4,
// then 10 and 11 from step 10).
//
// A tutorial whose parent has fewer children than its steps skips the missing screens with a warning.
// The first-time flags ("ShootingHelp", "SlideHelp") are written by the story controller's hooks when a tutorial
// starts, not when it ends.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class controls_help final : public engine::Component {
    SOAK_COMPONENT(controls_help)
public:
    /// Last step of each tutorial.
    static constexpr int kLastShootingStep = 10;
    static constexpr int kLastVehicleStep = 3;
    static constexpr int kLastSlideStep = 2;
    /// The on-foot step that waits for a ground theme.
    static constexpr int kGroundThemeStep = 9;

    /// Set when the component wakes; the scene's one tutorial driver.
    static inline engine::Ref<controls_help> _instance;

    engine::Ref<engine::SceneObject> RFPS_help_parent;
    engine::Ref<engine::SceneObject> RCC_help_parent;
    engine::Ref<engine::SceneObject> SLIDE_help_parent;
    engine::Ref<engine::SceneObject> fireHelp;
    engine::Ref<engine::SceneObject> grenade_help;
    engine::Ref<engine::SceneObject> UnderWater_help;
    engine::Ref<engine::SceneObject> AboveWater_help;
    /// The on-foot tutorial waits on its ground-theme step.
    bool texturehelp = false;
    /// The next step to show, shared by every tutorial and hint. [>= 0]
    int index = 0;

    void rfpsControlsHelp();
    void rccControlsHelp();
    void slideControlsHelp();
    void SkipHelp();
    void fire_help();
    void Grenade_help();
    void waterHelpOkBtn();

    // The vehicle tutorial's first-time keys, owned here; no running flow reads them.
    static int RccHelp();
    static void SetRccHelp(int value);
    static int RccDialogCanvas();
    static void SetRccDialogCanvas(int value);

protected:
    void OnWake() override;

private:
    enum class Tutorial { Shooting, Vehicle, Slide };
    void TakeStep(Tutorial tutorial, const engine::Ref<engine::SceneObject>& parent, int lastStep);
    void SortShootingCanvases(int levelHelpOrder, int ownOrder);
    void ToggleHint(const engine::Ref<engine::SceneObject>& hint);
    /// Step `step` of `parent` shown or hidden (a missing screen is skipped with a warning).
    void ShowStep(const engine::Ref<engine::SceneObject>& parent, int step, bool shown) const;
};

}  // namespace game
