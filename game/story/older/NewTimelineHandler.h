#pragma once
// NewTimelineHandler: plays the opening timeline once per installation. The first time ("NewTimeLinePlayed" not yet
// 1) the timeline object is shown for 14 s, then the key is written and saved, and the timeline gives way to the
// original scenery; afterwards the scenery shows at once. The key is the one the newer story opening uses, so
// whichever plays first suppresses the other.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class NewTimelineHandler final : public engine::Component {
    SOAK_COMPONENT(NewTimelineHandler)
public:
    static constexpr float kTimelineSeconds = 14.0f;

    engine::Ref<engine::SceneObject> newTimeLineObejct;
    engine::Ref<engine::SceneObject> orginalGameObject;

protected:
    void OnStart() override;

private:
    engine::Routine PlayOnce();
    void ShowOriginal();
};

}  // namespace game
