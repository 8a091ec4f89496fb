// Tween animations placed in content: built from fields, played by name, extended by other modules.

#include <gmock/gmock.h>

#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/TweenComponents.h"
#include "engine/tween/Tweens.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Registers the tween components before a test loads its scene, so that the type name
// TweenAnimation in the JSON can be resolved.
class TweenAnimationTest : public EngineFixture {
protected:
    TweenAnimationTest() { RegisterTweenComponents(engine().Registry()); }
};

TEST_F(TweenAnimationTest, PlaysFromContentAndInvokesItsBoundEvent) {
    LoadScene(R"({"objects": [
        {"name": "Badge", "transform": {"position": [0, 1, 0]}, "components": [
            {"type": "TweenAnimation", "animationType": "LocalMove", "endValueV3": [0, 3, 0], "duration": 0.1,
             "easeType": "Linear", "onComplete": [{"target": "@/Done", "operation": "SetActive", "argument": false}]}]},
        {"name": "Done"}
    ]})");
    // Three of six linear frames take y from 1 halfway to 3, which is 2.
    Step(3);
    EXPECT_NEAR(Object("/Badge").GetTransform().LocalPosition().y, 2.0f, 1e-4f);
    Step(3);
    EXPECT_FLOAT_EQ(Object("/Badge").GetTransform().LocalPosition().y, 3.0f);
    // The bound event has already run in the frame that completes the tween, without another step.
    EXPECT_FALSE(Object("/Done").ActiveSelf());
}

TEST_F(TweenAnimationTest, RestartByNameReplaysFromTheStartAndDestroyingItEndsTheTween) {
    LoadScene(R"({"objects": [
        {"name": "Lid", "components": [
            {"type": "TweenAnimation", "animationType": "Scale", "uniformScale": true, "endValueFloat": 2,
             "duration": 0.1, "easeType": "Linear", "autoPlay": false}]}
    ]})");
    auto& anim = Get<TweenAnimation>("/Lid");
    Transform& t = Object("/Lid").GetTransform();
    // A whole duration passes, so a tween that had started by itself would show as scale 2.
    Step(6);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);  // waits to be played
    EXPECT_TRUE(anim.CallOperation("Restart"));
    Step(6);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
    anim.CallOperation("Restart");  // kept at its end (autoKill off): plays 1 -> 2 again
    // Read without a step: restarting writes the start value at once.
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    Step(3);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-4f);
    // The handle is copied out first, because anim must not be used once the component is
    // destroyed. The handle itself may outlive its tween and then reports that it is inactive.
    const Tween tween = anim.GetTween();
    engine().Destroy(&anim);
    Step(2);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, AnUnknownKindIsReportedAndOtherModulesCanAddKinds) {
    LoadScene(
        R"({"objects": [{"name": "Panel", "components": [{"type": "TweenAnimation", "animationType": "Wobble"}]}]})");
    // An unknown kind does not stop the scene from loading: the component exists, and the warning
    // names its path and the kind.
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "TweenAnimation on /Panel: unknown animation type \"Wobble\"; nothing is animated"));

    // Static, so the captureless lambdas below can use it and it outlives the test body.
    static float wobble = 0.0f;
    // Added after the component was loaded. The Restart below still finds it, so the kind is
    // looked up when the tween is built, and the fields set before that call are the ones it
    // reads.
    TweenAnimation::RegisterKind("Wobble", [](TweenAnimation& a, EngineObject&) {
        return Tweens::To<float>([] { return wobble; }, [](float v) { wobble = v; }, a.endValueFloat, a.duration);
    });
    auto& anim = Get<TweenAnimation>("/Panel");
    anim.endValueFloat = 4.0f;
    anim.duration = 0.1f;
    anim.easeType = Ease::Linear;
    anim.Restart();
    Step(6);
    EXPECT_FLOAT_EQ(wobble, 4.0f);
}

}  // namespace
}  // namespace engine::test
