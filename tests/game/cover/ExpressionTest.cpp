// The kids' facial expressions: fade timings, the per-mood cycles, overlapping reactions, reset and bad input.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Time.h"
#include "game/cover/ExpressionComponents.h"
#include "game/cover/IExpressionController.h"
#include "game/cover/KidAnimationController.h"
#include "tests/common/GameFixture.h"

namespace engine::test {
namespace {

using game::KidAnimationController;
using game::KidExpressionName;

// A base layer, two cover layers and the five expression layers (3..7), all but the base at weight 0.
constexpr std::string_view kFace = R"({ "layers": [
  { "name": "Base", "states": [ { "name": "Idle", "loop": true } ] },
  { "name": "CoverR", "weight": 0, "states": [ { "name": "A" } ] },
  { "name": "CoverL", "weight": 0, "states": [ { "name": "A" } ] },
  { "name": "Happy", "weight": 0, "states": [ { "name": "A" } ] },
  { "name": "Sad", "weight": 0, "states": [ { "name": "A" } ] },
  { "name": "Angry", "weight": 0, "states": [ { "name": "A" } ] },
  { "name": "Amazed", "weight": 0, "states": [ { "name": "A" } ] },
  { "name": "Disgust", "weight": 0, "states": [ { "name": "A" } ] } ] })";

class ExpressionTest : public GameFixture {
protected:
    // Re-adding the same types once the game registers them too is harmless.
    ExpressionTest() { AddRegistration(game::RegisterExpressionComponents); }

    /// A kid with the face controller; `fields` adds members to the expression component.
    KidAnimationController& Kid(std::string_view fields = "") {
        LoadScene(std::string(R"({ "objects": [ { "name": "Kid", "components": [ { "type": "Animator" },
            { "type": "KidAnimationController")") +
                      (fields.empty() ? "" : ", ") + std::string(fields) + R"( } ] } ] })",
                  "Test", true);
        animator = &Get<Animator>("/Kid");
        std::shared_ptr<const RuntimeAnimatorController> face(AnimatorController::Parse(kFace, "face"));
        animator->SetRuntimeAnimatorController(face);
        Step();  // start: the blend slots are sized to the layers
        return Get<KidAnimationController>("/Kid");
    }
    float W(int layer) const { return animator->GetLayerWeight(layer); }
    /// The expression layers (3..7) whose weight is above 0.
    std::vector<int> Shown() const {
        std::vector<int> out;
        for (int layer = 3; layer <= 7; ++layer)
            if (W(layer) > 0.0f) out.push_back(layer);
        return out;
    }

    Animator* animator = nullptr;
};

TEST_F(ExpressionTest, ExpressionFadesInHoldsAndReturnsToNeutral) {
    KidAnimationController& kid = Kid();
    ASSERT_EQ(animator->LayerCount(), 8);
    kid.PlayHappyExpression();  // happy: layer 3
    EXPECT_FLOAT_EQ(W(3), 0.0f) << "a fade changes nothing in the frame it starts";
    Advance(0.1);
    EXPECT_NEAR(W(3), 0.5f, 0.1f);
    Advance(0.12);
    EXPECT_FLOAT_EQ(W(3), 1.0f);
    EXPECT_FALSE(kid.IsBlending(3));
    EXPECT_TRUE(kid.IsReturningToNeutral());
    Advance(0.7);  // 0.92 s: still held
    EXPECT_FLOAT_EQ(W(3), 1.0f);
    Advance(0.25);  // 1.17 s: fading out over 0.3 s
    EXPECT_GT(W(3), 0.0f);
    EXPECT_LT(W(3), 0.75f);
    Advance(0.2);
    EXPECT_FLOAT_EQ(W(3), 0.0f);
    EXPECT_FALSE(kid.IsBlending(3));
    EXPECT_FALSE(kid.IsReturningToNeutral());
    EXPECT_EQ(Shown(), std::vector<int>{});

    // Scaled time: a pause freezes the fade.
    kid.PlayAnimationByKidExpressionName(KidExpressionName::amazed);
    Advance(0.1);
    const float paused = W(6);
    Time::SetTimeScale(0.0f);
    Advance(2.0);
    EXPECT_FLOAT_EQ(W(6), paused);
    Time::SetTimeScale(1.0f);
    Advance(1.5);
    EXPECT_FLOAT_EQ(W(6), 0.0f);
}

TEST_F(ExpressionTest, EachMoodCyclesThroughItsListAcrossReactions) {
    struct Case {
        const char* name;
        std::string_view fields;
        bool happy;
        std::vector<int> layers;  // the layer shown by each of four reactions in a row
    };
    const Case cases[] = {
        {"default happy", "", true, {3, 6, 3, 6}},
        {"default angry", "", false, {4, 5, 7, 4}},
        {"content list", R"("angryExpressions": ["disgust", "happy"], "angryExpressionIndex": 1)", false, {3, 7, 3, 7}},
        {"index out of range starts over", R"("happyExpressionIndex": 9)", true, {3, 6, 3, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KidAnimationController& kid = Kid(c.fields);
        for (int expected : c.layers) {
            c.happy ? kid.PlayHappyExpression() : kid.PlayAngryExpression();
            Advance(0.5);
            EXPECT_EQ(Shown(), std::vector<int>{expected});
            Advance(1.0);
        }
    }
    EXPECT_TRUE(log.Contains("happy expression index 9 is outside 0..1"));
}

TEST_F(ExpressionTest, SecondReactionWithinASecondReplacesTheFirst) {
    KidAnimationController& kid = Kid();
    game::IExpressionController& face = kid;  // how the state machine calls it
    face.PlayHappyExpression();               // layer 3
    Advance(0.5);
    ASSERT_FLOAT_EQ(W(3), 1.0f);
    face.PlayAngryExpression();  // sad: layer 4
    Advance(0.15);
    EXPECT_NEAR(W(3), 0.5f, 0.1f) << "the first fades out at once";
    EXPECT_NEAR(W(4), 0.75f, 0.1f);
    Advance(0.2);  // 0.85 s
    EXPECT_FLOAT_EQ(W(3), 0.0f);
    EXPECT_FLOAT_EQ(W(4), 1.0f);
    Advance(0.5);  // 1.35 s: the second holds
    EXPECT_FLOAT_EQ(W(4), 1.0f);
    Advance(0.5);  // 1.85 s: the second's own return (1 s after it) has run
    EXPECT_FLOAT_EQ(W(4), 0.0f);
    EXPECT_FALSE(kid.IsReturningToNeutral());
}

TEST_F(ExpressionTest, RepeatedExpressionIsHeldOneSecondFromTheLatestReaction) {
    KidAnimationController& kid = Kid(R"("happyExpressions": ["happy"])");
    kid.PlayHappyExpression();
    Advance(0.5);
    kid.PlayHappyExpression();  // the first's return to neutral (due at 1 s) must be gone
    Advance(0.8);               // 1.3 s
    EXPECT_FLOAT_EQ(W(3), 1.0f);
    Advance(0.55);  // 1.85 s
    EXPECT_FLOAT_EQ(W(3), 0.0f);
    EXPECT_EQ(kid.happyExpressionIndex, 0);
}

TEST_F(ExpressionTest, ExpressionAlreadyAtFullWeightSkipsItsFadeInAndStillFadesOut) {
    KidAnimationController& kid = Kid();
    animator->SetLayerWeight(5, 1.0f);
    animator->SetLayerWeight(7, 0.6f);
    kid.PlayAnimationByKidExpressionName(KidExpressionName::angry);
    EXPECT_FALSE(kid.IsBlending(5));
    EXPECT_TRUE(kid.IsBlending(7));
    Step();
    EXPECT_FLOAT_EQ(W(5), 1.0f);
    EXPECT_LT(W(7), 0.6f);
    Advance(0.9);
    EXPECT_FLOAT_EQ(W(5), 1.0f);
    EXPECT_FLOAT_EQ(W(7), 0.0f);
    Advance(0.5);
    EXPECT_FLOAT_EQ(W(5), 0.0f);
}

TEST_F(ExpressionTest, ResetAndBadInputFadeEverythingOutWithoutCrashing) {
    KidAnimationController& kid = Kid(R"("happyExpressions": [])");
    for (int layer = 3; layer <= 7; ++layer) animator->SetLayerWeight(layer, 1.0f);
    kid.ResetAllLayers();
    Advance(0.15);
    EXPECT_NEAR(W(5), 0.5f, 0.1f);
    Advance(0.2);
    EXPECT_EQ(Shown(), std::vector<int>{});
    EXPECT_FLOAT_EQ(W(1), 0.0f) << "only expression layers are touched";

    kid.PlayHappyExpression();  // empty list: nothing
    EXPECT_TRUE(log.Contains("the happy expression list is empty"));
    EXPECT_FALSE(kid.IsReturningToNeutral());

    animator->SetLayerWeight(4, 1.0f);
    kid.PlayAnimationByKidExpressionName(static_cast<KidExpressionName>(9));  // fades the others out only
    EXPECT_FALSE(kid.IsReturningToNeutral());
    Advance(0.4);
    EXPECT_EQ(Shown(), std::vector<int>{});

    kid.BlendLayer(12, 1.0f, 0.2f);
    EXPECT_TRUE(log.Contains("the animator has no layer 12 (8 layers)"));

    for (int v : {-1, 0, 4, 5})
        EXPECT_EQ(KidAnimationController::GetLayerIndexByKidExpressionName(static_cast<KidExpressionName>(v)),
                  v >= 0 && v <= 4 ? v + 3 : -1);
}

TEST_F(ExpressionTest, WithoutAnAnimatorTheFaceStaysStill) {
    LoadScene(R"({ "objects": [ { "name": "Kid", "components": [ { "type": "KidAnimationController" } ] } ] })");
    Step();
    auto& kid = Get<KidAnimationController>("/Kid");
    kid.PlayHappyExpression();
    Advance(1.5);
    EXPECT_TRUE(log.Contains("no animator; the face shows no expressions"));
    EXPECT_EQ(kid.happyExpressionIndex, 1);
}

}  // namespace
}  // namespace engine::test
