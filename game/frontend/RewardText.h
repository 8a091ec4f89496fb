#pragma once
// RewardText: the floating label of a quest claim. Shown, it rises along its own up axis at `upSpeed`, starts
// fading after `fadeStartAfterSeconds`, and after `destroyAfter` hides itself and puts its position and alpha back
// for the next claim (all in scaled time). Hidden early (its panel closed), it cancels the pending hide and is put
// back at once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class RewardText final : public engine::Component {
    SOAK_COMPONENT(RewardText)
public:
    engine::Ref<engine::Text> text;
    /// Units per second. [>= 0]
    float upSpeed = 5.0f;
    /// Seconds shown. [>= 0]
    float destroyAfter = 2.0f;
    /// Fraction of the remaining alpha lost per second (clamped per frame). [>= 0]
    float fadeSpeed = 5.0f;
    /// Seconds before fading starts. [>= 0]
    float fadeStartAfterSeconds = 1.0f;

    void SetText(const std::string& value);
    void DestroyMe();
    /// Position, alpha and timer back to their shown-again values.
    void Reset();

protected:
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    float _timePassed = 0.0f;
    engine::Vec3 defaultPosition{0.0f};
};

}  // namespace game
