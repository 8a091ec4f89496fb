#pragma once
// TweenAnimation: a tween placed on an object in content, built from its fields. Other components (and bound events)
// play, pause, restart and rewind it by name.
//
// The tween is built when the component wakes (paused unless `autoPlay`), or by the first operation after it died.
// Its start values are read when it first plays. It is linked to this component: destroying the component or its
// object ends it silently. `autoKill` is off by default so that Restart and Rewind can replay it.
//
// Kinds: "Move", "LocalMove", "Rotate", "LocalRotate" (`endValueV3` as Euler angles, `rotateMode`), "Scale"
// (`endValueV3`, or `endValueFloat` on every axis when `uniformScale`), "PunchPosition", "PunchRotation",
// "PunchScale" (`endValueV3` is the punch; `vibrato`, `elasticity`), "ShakePosition", "ShakeRotation", "ShakeScale"
// (`endValueV3` is the strength; `vibrato`, `randomness`). Other modules register theirs ("Fade", "Color", ...)
// with RegisterKind. An unknown kind logs a warning naming the object and builds nothing.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/BoundEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class TweenAnimation final : public Component {
    SOAK_COMPONENT(TweenAnimation)
public:
    /// What it animates; see the kinds above.
    std::string animationType = "Move";
    /// The animated object or component; empty: this object.
    Ref<EngineObject> target;
    float duration = 1.0f;  ///< Seconds of one loop. [>= 0]
    float delay = 0.0f;     ///< Seconds before it starts. [>= 0]
    Ease easeType = Ease::OutQuad;
    int loops = 1;  ///< -1: forever.
    LoopType loopType = LoopType::Restart;
    float endValueFloat = 0.0f;          ///< The end of one-number kinds (uniform scale, alpha, fill).
    Vec3 endValueV3{0.0f, 0.0f, 0.0f};   ///< The end of vector kinds; the punch or shake strength.
    Color endValueColor = Color::White;  ///< The end of colour kinds.
    bool uniformScale = false;           ///< "Scale" to `endValueFloat` on every axis.
    RotateMode rotateMode = RotateMode::Fast;
    int vibrato = 10;          ///< Punch and shake swings. [>= 0]
    float elasticity = 1.0f;   ///< Punch swing past the start. [0, 1]
    float randomness = 90.0f;  ///< Shake turn off the reversal, degrees. [0, 180]
    bool isRelative = false;   ///< The end is added to the start.
    bool isFrom = false;       ///< Plays from the end value to the present one.
    bool ignoreTimeScale = false;
    bool autoPlay = true;
    bool autoKill = false;
    BoundEvent onStart;     ///< When it first plays.
    BoundEvent onComplete;  ///< At the end of its last loop.

    void Play();
    void Pause();
    /// From the start values again (built anew when it died).
    void Restart();
    /// Back to the start values, paused.
    void Rewind();
    void Complete();
    void Kill();
    /// Builds the tween now (replacing a live one), paused unless `autoPlay`.
    void CreateTween();
    Tween GetTween() const { return tween_; }

    /// Builds the tween of one kind: animate `target` (already resolved; this object when the field is empty)
    /// with the end value fields and `duration`; the component applies delay, ease, loops and the flags after.
    using Builder = std::function<Tween(TweenAnimation& animation, EngineObject& target)>;
    /// Adds or replaces a kind.
    static void RegisterKind(std::string name, Builder builder);
    static bool HasKind(std::string_view name);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    Tween tween_;
};

}  // namespace engine
