#pragma once
// RateOurApp: the older rate-us dialog. "Like it" opens the game's store page; both answers close the dialog. Each
// clicks first when the scene has a sound controller.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RateOurApp final : public engine::Component {
    SOAK_COMPONENT(RateOurApp)
public:
    /// Carried counters; nothing reads them.
    static inline int rateUsCount = 2;
    static inline int rateUsCounter = 0;

    engine::Ref<engine::SceneObject> rateUsDialogue;
    /// Shown while the store page opens. Optional.
    engine::Ref<engine::SceneObject> streaming_obj;

    void LikeIt();
    void LikeItLater();
};

}  // namespace game
