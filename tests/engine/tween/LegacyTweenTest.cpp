// The older scale-to facade: one scale tween per object, restarted every frame, pulses driven by routines.

#include <gmock/gmock.h>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/tween/LegacyTween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

class LegacyTweenTest : public EngineFixture {
protected:
    SceneObject& object = engine().CreateObject("Icon");
    Transform& t = object.GetTransform();
};

TEST_F(LegacyTweenTest, ANewScaleToReplacesTheRunningOneWithoutCompletingIt) {
    bool firstCompleted = false;
    Tween first = LegacyTween::ScaleTo(object, Vec3(3.0f), 1.0f).OnComplete([&] { firstCompleted = true; });
    Step(3);
    const float reached = t.LocalScale().x;
    EXPECT_GT(reached, 1.0f);
    LegacyTween::ScaleTo(object, Vec3(1.0f), 0.1f, Ease::Linear);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(LegacyTween::IsScaling(object));
    Step(3);
    EXPECT_NEAR(t.LocalScale().x, (reached + 1.0f) / 2.0f, 1e-4f);  // from where the first one got to
    Step(3);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_FALSE(firstCompleted);
    EXPECT_FALSE(LegacyTween::IsScaling(object));
}

TEST_F(LegacyTweenTest, OnlyScaleTweensOfThisFacadeAreReplaced) {
    Tween move = DoMoveX(t, 5.0f, 1.0f);
    Tween mainScale = DoScale(t, 2.0f, 1.0f);
    LegacyTween::ScaleTo(object, Vec3(3.0f), 1.0f);
    EXPECT_TRUE(move.IsActive());
    EXPECT_TRUE(mainScale.IsActive());
    EXPECT_EQ(Tweens::Kill(t), 2);  // the transform's tweens; the facade's belongs to the object
    EXPECT_TRUE(LegacyTween::IsScaling(object));
    EXPECT_EQ(Tweens::Kill(object), 1);
}

TEST_F(LegacyTweenTest, RestartedEveryFrameOnOneAxisItKeepsRetargetingFromWhereItIs) {
    t.SetLocalScale({125.0f, 7.0f, 9.0f});
    float last = t.LocalScale().x;
    int frames = 0;
    while (t.LocalScale().x < 250.0f && frames < 60) {
        LegacyTween::ScaleXTo(object, t.LocalScale().x * 2.0f, 0.2f);
        Step(1);
        ++frames;
        EXPECT_GT(t.LocalScale().x, last);
        last = t.LocalScale().x;
        EXPECT_EQ(Tweens::ActiveCount(), 1);
    }
    // OutExpo moves about 44 % of the way in the first of twelve frames: 125 -> 180 -> 259.
    EXPECT_EQ(frames, 2);
    EXPECT_FLOAT_EQ(t.LocalScale().y, 7.0f);
    EXPECT_FLOAT_EQ(t.LocalScale().z, 9.0f);
}

TEST_F(LegacyTweenTest, StandsStillWhileTheObjectIsInactiveAndEndsWithIt) {
    LegacyTween::ScaleTo(object, Vec3(2.0f), 0.1f, Ease::Linear);
    Step(3);
    object.SetActive(false);
    Step(10);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-4f);
    object.SetActive(true);
    Step(3);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);

    LegacyTween::ScaleTo(object, Vec3(1.0f), 1.0f);
    engine().Destroy(&object);
    Step(3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A pulse as the older components write it: swell, wait, shrink back, wait. Asked for in its update, as hits are.
class Pulser : public Component {
public:
    bool requested = false;
    bool running = false;
    void Pulse() {
        if (!running) StartRoutine(Run());
    }

protected:
    void OnUpdate() override {
        if (requested) Pulse();
        requested = false;
    }

private:
    Routine Run() {
        running = true;
        LegacyTween::ScaleTo(Object(), Vec3(1.2f), 0.1f);
        co_await Wait(0.1f);
        LegacyTween::ScaleTo(Object(), Vec3(1.0f), 0.1f / 3.0f);
        co_await Wait(0.05f);
        running = false;
    }
};

TEST_F(LegacyTweenTest, APulseSwellsFullyBeforeItShrinksAndIsOneAtATime) {
    Pulser& pulser = *object.AddComponent<Pulser>();
    pulser.requested = true;
    Step(6);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.2f);  // the swell ends in the frame before the wait resumes
    pulser.requested = true;                  // ignored: one at a time
    Step(2);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
    EXPECT_TRUE(pulser.running);
    Step(2);
    EXPECT_FALSE(pulser.running);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace engine::test
