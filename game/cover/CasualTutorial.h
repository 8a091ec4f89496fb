#pragma once
// CasualTutorial: the first-time tutorial overlay of the cover mode. The first time the player reaches cover, the
// level flow activates the overlay (LevelManager::EnableTutorial, 0.5 s after every take-cover while "TutFirstTime"
// reads 0), which stops time and shows the green hint: press and hold the fire button. The first press restarts
// time; 0.5 s (scaled) after every press the red hint (release) shows, 0.5 s after every release the green one. While
// the player cannot take input (running, just after a kill) both hints hide; the next press or release brings the
// alternation back. Nothing happens while the pause panel is open. When the level completes the level flow calls
// EndTutorial: "TutFirstTime" = 1 and the overlay is destroyed 0.5 s later.
//
// Input is polled: the first touch's Began and Ended, or without touches mouse button 0. A touch that moves or
// stays changes nothing. The hint texts slide on their local x (in to 0, out to -1000) in real time, so they move
// while time stands still.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

namespace game {

class CasualTutorial final : public engine::Component {
    SOAK_COMPONENT(CasualTutorial)
public:
    /// Real seconds of a text's slide, and the red text's delay before it.
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kRedSlideDelay = 0.2f;
    /// Scaled seconds from a press or release to the next hint.
    static constexpr float kNextHintSeconds = 0.5f;
    /// Local x of a text slid out, and scaled seconds from the end to the overlay's removal.
    static constexpr float kOutX = -1000.0f;
    static constexpr float kRemoveSeconds = 0.5f;

    /// Carried for scenes; not used.
    int totalSteps = 0;
    /// The press and release texts.
    engine::Ref<engine::RectTransform> greenText;
    engine::Ref<engine::RectTransform> redText;
    /// The press and release hands.
    engine::Ref<engine::SceneObject> greenHand;
    engine::Ref<engine::SceneObject> redHand;
    /// Step counter: 1 at start, raised by NextStep; not read.
    int count = 0;
    /// The HUD's pause panel: no input is taken while it is open.
    engine::Ref<engine::SceneObject> pausePanel;
    /// Cleared at start; not read.
    bool firstBulletFired = false;
    /// A hint is shown and waits for input.
    bool canShowHelp = true;
    /// The texts' resting local position, taken from `greenText` at start.
    engine::Vec3 TextsPositions{0.0f, 0.0f, 0.0f};
    bool istutorialEneded = false;

    void GreenEnable();
    void RedEnable();
    void GreenDisable();
    void RedDisable();
    void DisableBoth();
    /// "TutFirstTime" = 1 and the overlay removed 0.5 s later.
    void EndTutorial();
    void PointerDown();
    void PointerUp();
    void NextStep() { ++count; }

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    /// A press (touch began or mouse down) and a release.
    void Pressed();
    void Released();
    static void RestartTime();
    void Show(engine::SceneObject* hand, engine::RectTransform* text, float delay);
    void Hide(engine::SceneObject* hand, engine::RectTransform* text);
    void SlideOut(engine::RectTransform* text);
    bool AnyHintShown() const;
};

}  // namespace game
