#pragma once
// GameStartAnimation: the jeep arrival that opens the first older level. The kids sit in the jeep while it drives
// in; at 3 s the gate opens, at 6 s the wheels stop, at 6.5 s the kids jump out and run to their marks. Then the
// camera tours its shots: 3.5 s later and every 9 s after, it cuts to the next shot, types that shot's caption and
// glides towards the shot's target at `speed` units per second. After the last shot the level starts (four shots:
// 46 s after the start). Skip cuts to the next shot at once; disabling the intro cancels what it had scheduled.
//
// The level is handed over once: a skip after the hand-over does nothing.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class TyreSpin;

class GameStartAnimation final : public engine::Component {
    SOAK_COMPONENT(GameStartAnimation)
public:
    static constexpr float kOpenGateAt = 3.0f;
    static constexpr float kStopTyresAt = 6.0f;
    static constexpr float kKidsRunAt = 6.5f;
    static constexpr float kFirstShotAfter = 3.5f;
    static constexpr float kShotLength = 9.0f;

    engine::Ref<engine::Animator> gateAnim;
    std::vector<engine::Ref<TyreSpin>> tyres;
    /// The kids in the jeep; each has (or sits below) a navigation agent.
    std::vector<engine::Ref<engine::Animator>> kidsAnimators;
    /// Where each kid runs, one per kid.
    std::vector<engine::Ref<engine::Transform>> navMeshTargets;
    engine::Ref<engine::Transform> animCamera;
    /// One per shot: where the camera cuts to, and what it glides towards.
    std::vector<engine::Ref<engine::Transform>> camPositions;
    std::vector<engine::Ref<engine::Transform>> camTargets;
    /// Camera glide, units per second.
    int speed = 10;
    engine::Ref<engine::SceneObject> blackout;
    /// Carries the Typer that types the captions.
    engine::Ref<engine::SceneObject> AnimationText;
    /// The captions' localisation keys, one per shot.
    std::vector<std::string> text_keys;
    int currentIndex = -1;
    bool MoveCam = false;
    int textindex = 0;

    void skip();
    void OpenGate();
    void StopTyres();
    void RunKidsOutOfJeepToRespectivePositions();
    void AnimateCamera();
    bool HandedOver() const { return handedOver_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void TypeCaption(const std::string& key);
    engine::RoutineHandle caption_;
    bool handedOver_ = false;
};

}  // namespace game
