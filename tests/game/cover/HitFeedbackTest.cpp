// Hit reactions and floating texts: the "-1" over a hit enemy, its punch, and the rising texts.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "game/cover/HitEffect.h"
#include "game/cover/HitFeedbackComponents.h"
#include "game/cover/HitText.h"
#include "game/cover/PopupTextTween.h"
#include "game/cover/RewardInfoSpawner.h"
#include "game/foundation/RewardHolder.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

/// The floating text template: a holder with one label, gone after 2 s.
const engine::test::TempDir& FloaterContent() {
    // Built on the first call and kept through a static pointer that is not deleted, so the path
    // handed out stays usable for each later test in the process.
    static const engine::test::TempDir* dir = [] {
        auto* d = new engine::test::TempDir();
        d->Write("templates/floater.json", R"({ "object": { "name": "Floater", "components": [
            { "type": "RewardHolder", "destroyAfter": 2, "rewardText": ["@/Floater/Label"] } ],
            "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] } })");
        // Has no RewardHolder, so spawning from it has to fail; the test of missing pieces
        // switches the spawner to it.
        d->Write("templates/bare.json", R"({ "object": { "name": "Bare" } })");
        return d;
    }();
    return *dir;
}

engine::test::FixtureOptions WithFloater() {
    engine::test::FixtureOptions options;
    options.contentDir = FloaterContent().Path();
    return options;
}

/// A camera, a canvas with its spawner, an enemy with a punchable body and one with no hit texts.
constexpr const char* kHitScene = R"({ "objects": [
    { "name": "Cam", "transform": { "position": [0, 0, -10] }, "components": [ { "type": "Camera" } ] },
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ] },
    { "name": "Spawner", "components": [ { "type": "RewardInfoSpawner", "canvas": "@/Canvas", "MainCam": "@/Cam",
                                           "reward": "template:floater" } ] },
    { "name": "Enemy", "components": [ { "type": "HitEffect", "character": "@/Enemy/Body",
        "hitTextPosition": "@/Enemy/Head", "hitText": [], "useScaleEffect": true } ],
      "children": [ { "name": "Body", "transform": { "position": [0, 0, 5] } },
                    { "name": "Head", "transform": { "position": [1, 2, 0] } } ] },
    { "name": "Plain", "components": [ { "type": "HitEffect", "character": "@/Plain/Body",
        "hitTextPosition": "@/Plain", "useScaleEffect": true } ],
      "children": [ { "name": "Body" } ] } ] })";

class HitFeedbackTest : public engine::test::GameFixture {
protected:
    // The options go to the base constructor, so the content folder is set before a scene loads.
    // The registration has to come before SetUp, because the scene text names these component
    // types.
    HitFeedbackTest() : GameFixture(WithFloater()) { AddRegistration(RegisterHitFeedbackComponents); }
    // Both pointers are static and outlive the test's scene. Left set, they would point at
    // destroyed objects when the next test starts. This body runs before the base class is torn
    // down.
    ~HitFeedbackTest() override {
        RewardHolder::SpawnerCamera = nullptr;
        RewardInfoSpawner::Instance = nullptr;
    }
    void SetUp() override {
        LoadScene(kHitScene);
        Step();  // starts: the spawner becomes the instance, the effects take their default scale
    }
    /// The floating texts alive under the canvas.
    std::vector<RewardHolder*> Texts() { return Object("/Canvas").GetComponentsInChildren<RewardHolder>(true); }
    // Looks the object up afresh on each call, so it is of no use once a test has destroyed the
    // body.
    engine::Transform& Body() { return Object("/Enemy/Body").GetTransform(); }
};

// Calls the spawner directly, without a HitEffect, to check what one floating text is given:
// parent, label, camera and screen position.
TEST_F(HitFeedbackTest, TheSpawnerShowsMinusTheCountOverTheTransformWithItsCameraAndForgetsItAfterItsLifetime) {
    RewardHolder* holder =
        RewardInfoSpawner::Instance->InstantiateRewardHolder(3, &Object("/Enemy/Head").GetTransform());
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Object().GetTransform().Parent(), &Object("/Canvas").GetTransform());
    EXPECT_TRUE(holder->Object().ActiveInHierarchy());
    EXPECT_EQ(holder->currentRewardText->text, "-3");
    EXPECT_EQ(holder->mainCam.Get(), &Get<engine::Camera>("/Cam")) << "the holder takes the spawner's camera";
    // Enemy has no transform of its own in the scene, so the Head's local (1, 2, 0) is also its
    // world position. The text sits on the canvas, which is why the expected value is a screen
    // point.
    EXPECT_EQ(holder->Object().GetTransform().Position(),
              Get<engine::Camera>("/Cam").WorldToScreenPoint({1.0f, 2.0f, 0.0f}));

    // Just past the template's destroyAfter of 2 s.
    AdvanceScaled(2.1);
    EXPECT_TRUE(Texts().empty()) << "the holder removed itself after its lifetime";
}

// The text and the punch follow separate rules: each hit spawns a text, while _hitRoutineRunning
// keeps a second punch from starting over the first.
TEST_F(HitFeedbackTest, TwoHitsInsideThePunchShowTwoMinusOneTextsButPunchOnce) {
    HitEffect& effect = Get<HitEffect>("/Enemy");
    effect.PlayHitEffect();
    EXPECT_TRUE(effect._hitRoutineRunning);
    EXPECT_TRUE(engine::Tweens::IsTweening(Body()));
    // One frame of 1/60 s is shorter than 0.02 s, so this takes two frames and the next hit lands
    // at 0.033 s, with the punch still running.
    AdvanceScaled(0.02);
    effect.PlayHitEffect();

    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 2u);
    for (RewardHolder* text : texts) EXPECT_EQ(text->currentRewardText->text, "-1");

    // Frames are 1/60 s: the second hit came at 0.033 s. The first punch ends at 0.05 s; a second one begun at 0.033 s
    // would still run at 0.067 s, two frames on.
    Step(2);
    EXPECT_FALSE(effect._hitRoutineRunning);
    EXPECT_FALSE(engine::Tweens::IsTweening(Body()));
    // Scale and position must both be back at their scene values. If a punch took a half-finished
    // pose as its rest pose, the body would drift a little with each hit.
    EXPECT_EQ(Body().LocalScale(), engine::Vec3(1.0f));
    EXPECT_EQ(Body().LocalPosition(), engine::Vec3(0.0f, 0.0f, 5.0f)) << "the knock back ends where it began";

    effect.PlayHitEffect(4);
    EXPECT_EQ(Texts().size(), 3u);
    bool shownDamage = false;
    // The two "-1" texts are still alive, so the new one is searched for by its label and no order
    // among the texts is assumed.
    for (RewardHolder* text : Texts()) shownDamage |= text->currentRewardText->text == "-4";
    EXPECT_TRUE(shownDamage) << "the damage overload shows the damage";
    EXPECT_TRUE(effect._hitRoutineRunning) << "a hit after the punch punches again";
}

// Plain leaves the hitText key out, while Enemy gives it as an empty list. Character, position and
// scale effect are set on both, so the missing key alone turns the whole reaction off, text and
// punch alike.
TEST_F(HitFeedbackTest, AnEffectWithoutHitTextsShowsNeitherTextNorPunch) {
    HitEffect& effect = Get<HitEffect>("/Plain");
    effect.PlayHitEffect();
    EXPECT_TRUE(Texts().empty());
    EXPECT_FALSE(effect._hitRoutineRunning);
    EXPECT_FALSE(engine::Tweens::IsTweening(Object("/Plain/Body").GetTransform()));
}

TEST_F(HitFeedbackTest, DisablingMidPunchRestoresTheScaleAndLetsTheNextHitPunch) {
    HitEffect& effect = Get<HitEffect>("/Enemy");
    effect.PlayHitEffect();
    Step();
    // One frame in, the scale must already differ from 1, or the check for a restored scale below
    // would prove nothing.
    ASSERT_NE(Body().LocalScale(), engine::Vec3(1.0f));

    // Disabling has to do three things at once, with no frame in between: stop the tween, put the
    // scale back and clear the running flag.
    effect.SetEnabled(false);
    EXPECT_FALSE(effect._hitRoutineRunning);
    EXPECT_EQ(Body().LocalScale(), engine::Vec3(1.0f));
    EXPECT_FALSE(engine::Tweens::IsTweening(Body()));

    effect.SetEnabled(true);
    // Were the flag still set, this hit would count as one inside a running punch and would show
    // only its text.
    effect.PlayHitEffect();
    EXPECT_TRUE(effect._hitRoutineRunning) << "no stuck flag after a disable";
}

// Pieces are taken away one after another and not put back, so each stage runs with the earlier
// losses still in place. The log text tells which stage was reached.
TEST_F(HitFeedbackTest, DestroyedOrMissingPiecesGiveALogLineAndNoCrash) {
    HitEffect& effect = Get<HitEffect>("/Enemy");
    engine::Destroy(Object("/Enemy/Body"));
    // A destroyed object goes at the end of a frame, so a step is needed before the hit can meet
    // the missing body.
    Step();
    effect.PlayHitEffect();
    EXPECT_EQ(Texts().size(), 1u) << "a destroyed character still gets its text";
    EXPECT_FALSE(effect._hitRoutineRunning);

    engine::Destroy(Object("/Enemy/Head"));
    Step();
    effect.PlayHitEffect();
    // Still the one text from the hit before, which lives for 2 s; this hit added none.
    EXPECT_EQ(Texts().size(), 1u);
    EXPECT_TRUE(log.Contains("no position for the text \"-1\""));

    // Swapped on the live spawner, so the next spawn uses the template without a holder. The call
    // must return null as well as log.
    Get<RewardInfoSpawner>("/Spawner").reward = engine::TemplateRef("bare");
    EXPECT_EQ(RewardInfoSpawner::Instance->InstantiateRewardHolder(1, &Object("/Plain").GetTransform()), nullptr);
    EXPECT_TRUE(log.Contains("template \"bare\" has no RewardHolder"));

    engine::Destroy(Object("/Spawner"));
    Step();
    // The Head is gone, so the effect gets a live transform again. A missing position can then not
    // be what stops this hit, and the missing spawner is what gets logged.
    effect.SetHitTextPosition(&Object("/Plain").GetTransform());
    effect.PlayHitEffect();
    EXPECT_TRUE(log.Contains("no RewardInfoSpawner in the scene"));
}

/// A world text turned a quarter about Z (its own up is world -X), fading half its alpha each 1/60 s frame.
constexpr const char* kHitTextScene = R"({ "objects": [
    { "name": "Hit", "transform": { "rotation": [0, 0, 90] }, "components": [ { "type": "TextMesh", "text": "-1" },
      { "type": "HitText", "fadeSpeed": 30, "moveSpeed": 6 } ] } ] })";

// Each frame multiplies alpha by 1 - 30/60 = 0.5 and moves the text 6/60 = 0.1 along its own up.
TEST_F(HitFeedbackTest, AHitTextRisesInItsOwnSpaceFadesAndIsDestroyedAtAlphaATenth) {
    LoadScene(kHitTextScene);
    Step();  // start and the first update: alpha 0.5
    auto& text = Get<engine::TextMesh>("/Hit");
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
    const engine::Vec3 p = Object("/Hit").GetTransform().Position();
    // A quarter turn about Z points the text's up along world -X, so the 0.1 step shows in x while
    // y stays 0. Moving along world up would give (0, 0.1).
    EXPECT_NEAR(p.x, -0.1f, 1e-4f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    Step(2);  // 0.25, 0.125
    // Alpha is 0.125 here, still above a tenth, so the text must exist. The next halving takes it
    // below.
    ASSERT_NE(engine().Find("/Hit"), nullptr);
    Step();  // 0.0625: gone at the end of the frame
    Step();
    EXPECT_EQ(engine().Find("/Hit", true), nullptr);
}

/// A canvas text that pops when shown.
constexpr const char* kPopupScene = R"({ "objects": [
    { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" } ], "children": [
      { "name": "Popup", "active": false, "components": [ { "type": "RectTransform" }, { "type": "Text" },
        { "type": "PopupTextTween" } ] } ] } ] })";

TEST_F(HitFeedbackTest, APopupPopsRisesAndHidesAndShowingItAgainHalfwayReplaysFromTheStart) {
    LoadScene(kPopupScene);
    engine::SceneObject& popup = Object("/Canvas/Popup");
    popup.SetActive(true);
    auto& tween = Get<PopupTextTween>("/Canvas/Popup");
    // A copy, not a reference, so the replay below is compared with the place recorded at the
    // first showing even if the component writes the field again.
    const engine::Vec3 start = tween.startPosition;
    EXPECT_EQ(popup.GetTransform().Position(), start);

    AdvanceScaled(0.1);
    EXPECT_GT(popup.GetTransform().LocalScale().x, 1.0f) << "popping";
    AdvanceScaled(0.6);  // the rise is halfway
    EXPECT_GT(popup.GetTransform().Position().y, start.y);

    // Hidden in the middle of the rise, with the position already changed. Showing it again must
    // go back to the recorded start; taking the current height as a new start would make the popup
    // creep upward with each interrupted showing.
    popup.SetActive(false);
    popup.SetActive(true);
    EXPECT_EQ(popup.GetTransform().Position(), start);
    EXPECT_EQ(popup.GetTransform().LocalScale(), engine::Vec3(1.0f));

    // Counted from the second showing; the 0.7 s already played does not shorten the replay.
    AdvanceScaled(1.25);
    EXPECT_FALSE(popup.ActiveSelf()) << "hidden once the rise ends";
    // The full rise is 50 units. A replay begun from the halfway height would end above start + 50
    // and fail here.
    EXPECT_NEAR(Get<engine::RectTransform>("/Canvas/Popup").AnchoredPosition().y, start.y + 50.0f, 1e-3f);
    EXPECT_EQ(popup.GetTransform().LocalScale(), engine::Vec3(1.0f));
}

}  // namespace
}  // namespace game
