#pragma once
// StaticFPSMobileController: the turret's touch panel. Pressing it starts fire input (the turret fires at once and
// then at its cadence while held), dragging turns the gun by the horizontal pointer movement times `rotSpeed` times
// the frame time (degrees), and lifting the finger stops firing and cancels the pending shot pause. A drag hint shows
// until the player has dragged for `helpTime` seconds once ("wave_mode_help" = 1 remembers it).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class SceneObject;
}

namespace game {

class StaticFPSController;

class StaticFPSMobileController final : public engine::Component,
                                        public engine::IPointerDownHandler,
                                        public engine::IDragHandler,
                                        public engine::IPointerUpHandler {
    SOAK_COMPONENT(StaticFPSMobileController)
public:
    engine::Vec2 _initialPosition{0.0f, 0.0f};
    engine::Vec2 _currentPosition{0.0f, 0.0f};
    engine::Ref<StaticFPSController> _fpsController;
    /// Degrees per pixel per second of frame time.
    float rotSpeed = 1.0f;
    engine::Ref<engine::SceneObject> help;
    /// Seconds of dragging before the hint goes away.
    float helpTime = 2.0f;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    /// One drag step to pointer x `x` (what a drag event does).
    void DragTo(float x);

protected:
    void OnStart() override;
};

}  // namespace game
