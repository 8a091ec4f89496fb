#pragma once
// AnimateText: a floating change text ("+25"). Every frame while `alphaValue` is above 0 the label rises by
// `moveSpeed` units per second and fades: `alphaValue` is both its starting opacity and its lifetime in seconds.
// Once it drops below 0 the object deactivates; deactivation puts the opacity and the position back, so the next
// showing plays again from the start.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class AnimateText final : public engine::Component {
    SOAK_COMPONENT(AnimateText)
public:
    /// The label on this object, taken when it starts.
    engine::Ref<engine::Text> txt;
    /// World units per second upward.
    float moveSpeed = 100.0f;
    /// Starting opacity and lifetime in seconds. [0, 1]
    float alphaValue = 0.0f;
    float old_AplhaValue = 0.0f;
    engine::Vec3 old_Position{0.0f};

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    bool remembered_ = false;  // the start values exist (a disable before the first start has nothing to restore)
};

}  // namespace game
