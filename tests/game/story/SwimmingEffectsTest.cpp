// A story pool: the character's swimming pieces and the effects while it is in the water, trails above and ripples
// and the swim sound under water, the emission pace and count, and a vehicle driving in failing the level once.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/packages/Joystick.h"
#include "engine/render/ParticleSystem.h"
#include "game/story/SwimmingEffects.h"
#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

/// A 10 x 2 x 10 pool at the origin (surface at y 1), a character standing away from it (its colliders under a
/// "PlayerCol" parent), a camera above the water, a vehicle with two parented "car" colliders and a loose "car"
/// collider with no parent.
constexpr const char* kPoolScene = R"({ "objects": [
  { "name": "Ui", "components": [ { "type": "UIMangerStory" } ] },
  { "name": "Stick", "components": [ { "type": "RectTransform" }, { "type": "Image" }, { "type": "Joystick" } ] },
  { "name": "Camera", "transform": { "position": [0, 5, -8] }, "components": [ { "type": "Camera" } ] },
  { "name": "Ripples", "components": [ { "type": "ParticleSystem", "main": { "playOnAwake": false,
      "startLifetime": 100 }, "emission": { "rateOverTime": 2.5 } } ] },
  { "name": "Trails", "components": [ { "type": "ParticleSystem", "main": { "playOnAwake": false,
      "startLifetime": 100 }, "emission": { "rateOverTime": 1 } } ] },
  { "name": "Pool", "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [10, 2, 10] },
      { "type": "AudioSource", "clip": "clip:cover_footsteps", "loop": true, "playOnAwake": false },
      { "type": "SwimmingEffects", "touchJoystick": "@/Stick:Joystick", "rippleEffect": "@/Ripples:ParticleSystem",
        "trailEffect": "@/Trails:ParticleSystem", "mainCam": "@/Camera:Camera" } ] },
  { "name": "Kid", "tag": "Player", "transform": { "position": [20, 0, 0] }, "components": [
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false },
      { "type": "PlayerSwimmingAssets", "swimmingObjects": ["@/Kid/Ring", ""] } ],
    "children": [ { "name": "Ring" },
      { "name": "Colliders", "tag": "PlayerCol", "children": [
          { "name": "Body", "components": [ { "type": "BoxCollider", "size": [0.5, 1, 0.5] } ] } ] } ] },
  { "name": "Car", "transform": { "position": [-20, 0, 0] }, "components": [
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false } ],
    "children": [
      { "name": "Front", "tag": "car", "transform": { "position": [0, 0, 1] },
        "components": [ { "type": "BoxCollider" } ] },
      { "name": "Back", "tag": "car", "transform": { "position": [0, 0, -1] },
        "components": [ { "type": "BoxCollider" } ] } ] },
  { "name": "LooseCar", "tag": "car", "transform": { "position": [-40, 0, 0] }, "components": [
      { "type": "Rigidbody", "isKinematic": true, "useGravity": false }, { "type": "BoxCollider" } ] } ] })";

// Moves bodies in and out of the pool scene and reads the effects back through short helpers. Each
// test starts from a freshly loaded scene with the character, the vehicles and the camera outside
// the water, so a test must move what it needs and set the stick itself.
class SwimmingEffectsTest : public engine::test::GameFixture {
protected:
    void SetUp() override {
        LoadScene(kPoolScene);
        // One frame lets the components start, which is when the character's pieces and the
        // effects are expected to become hidden.
        Step();
    }
    void MoveTo(const char* path, engine::Vec3 position) {
        Object(path).GetTransform().SetPosition(position);
        Step(2);  // the next physics step sees the move
    }
    bool Shown(const char* path) { return Object(path).ActiveSelf(); }
    // The live particle count stands for the number emitted because the scene gives particles a
    // lifetime of 100 seconds, far longer than a test runs. With a short lifetime, expired
    // particles would lower the count.
    int Emitted(const char* path) { return Get<engine::ParticleSystem>(path).ParticleCount(); }
    void Stick(engine::Vec2 input) { Get<engine::Joystick>("/Stick").SetInput(input); }
    bool SwimSoundPlaying() { return Get<engine::AudioSource>("/Pool").IsPlaying(); }
    UIMangerStory& ui() { return Get<UIMangerStory>("/Ui"); }
};

TEST_F(SwimmingEffectsTest, CharacterInTheWaterShowsItsPiecesAndTheEffectsUntilItLeaves) {
    EXPECT_FALSE(Shown("/Kid/Ring")) << "the pieces are hidden when the character starts";
    EXPECT_FALSE(Shown("/Ripples"));
    EXPECT_FALSE(Shown("/Trails"));
    // The pool reaches 5 units from the origin on x and z, so x 0 is inside and the starting x 20
    // is well outside.
    MoveTo("/Kid", {0, 0.5f, 0});
    EXPECT_TRUE(Shown("/Kid/Ring"));
    // Both effects are shown on entry although the camera is above the water; ripples are expected
    // to be hidden only once the camera has been under and surfaced.
    EXPECT_TRUE(Shown("/Ripples"));
    EXPECT_TRUE(Shown("/Trails"));
    MoveTo("/Kid", {20, 0, 0});
    EXPECT_FALSE(Shown("/Kid/Ring"));
    EXPECT_FALSE(Shown("/Ripples"));
    EXPECT_FALSE(Shown("/Trails"));
    EXPECT_TRUE(Get<SwimmingEffects>("/Pool")._player) << "the character stays known after it leaves";
}

TEST_F(SwimmingEffectsTest, TrailsFollowTheMovingCharacterAtTheSurfaceOnEveryFifthFrame) {
    MoveTo("/Kid", {2, 0.5f, 3});
    // Ten frames cover two emission turns, so a count of 0 shows that the resting stick holds the
    // trail back, not the pace.
    Step(10);
    EXPECT_EQ(Emitted("/Trails"), 0) << "no trail while the stick rests";
    Stick({1, 0});
    Step(30);
    // The trail rate is 1, so 30 frames give 30 / 5 = 6 emissions of one particle.
    EXPECT_EQ(Emitted("/Trails"), 6) << "at 60 frames per second, one emission per 5 frames";
    const engine::Vec3 at = Object("/Trails").GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-4f);
    // The height comes from the water surface at y 1 plus 0.005, not from the character at y 0.5,
    // while x and z are the character's own.
    EXPECT_NEAR(at.y, 1.005f, 1e-4f);
    EXPECT_NEAR(at.z, 3.0f, 1e-4f);
    EXPECT_FALSE(SwimSoundPlaying()) << "the swim sound is for under water";
}

TEST_F(SwimmingEffectsTest, UnderWaterTheStickPlaysTheSwimSoundAndRipplesRiseRoundedHalfToEven) {
    MoveTo("/Kid", {1, 0.5f, 1});
    // Under water is decided by the camera, not the character: y 0.5 is below the surface at y 1.
    MoveTo("/Camera", {0, 0.5f, 0});
    EXPECT_TRUE(Get<SwimmingEffects>("/Pool")._isUnderWater);
    EXPECT_FALSE(SwimSoundPlaying());
    Stick({0, 1});
    Step();
    EXPECT_TRUE(SwimSoundPlaying());
    Step(10);
    EXPECT_TRUE(SwimSoundPlaying()) << "started once, not every frame";
    Stick({0, 0});
    Step();
    EXPECT_FALSE(SwimSoundPlaying());

    // Ripples were already emitted during the frames above, so the count starts again from zero.
    // The stick is at rest here, and unlike trails the ripples must still come.
    Get<engine::ParticleSystem>("/Ripples").Clear();
    // Any five frames in a row hold exactly one emission turn, so the count does not depend on
    // where the cycle stands.
    Step(5);
    EXPECT_EQ(Emitted("/Ripples"), 2) << "a rate of 2.5 emits 2";
    EXPECT_NEAR(Object("/Ripples").GetTransform().Position().y, 0.9f, 1e-4f) << "0.4 above the character";
    Get<engine::ParticleSystem>("/Ripples").emission.rateOverTime = 3.5f;
    Step(5);
    // The particles are not cleared in between, so the total is 2 + 4 = 6. Rounding halves up
    // would give 3 + 4 = 7, and cutting the fraction off 2 + 3 = 5.
    EXPECT_EQ(Emitted("/Ripples"), 6) << "a rate of 3.5 emits 4";

    // The sound is started again and the stick stays pushed, so only the camera's rise can be what
    // stops it.
    Stick({0, 1});
    Step();
    MoveTo("/Camera", {0, 5, -8});
    EXPECT_FALSE(SwimSoundPlaying()) << "surfacing stops the sound";
    EXPECT_FALSE(Shown("/Ripples"));
    EXPECT_TRUE(Shown("/Trails"));
}

TEST_F(SwimmingEffectsTest, AVehicleWithSeveralCollidersFailsTheLevelOnceAndALooseColliderNever) {
    // The loose collider goes first, because an ending stays once it is set and a failure from the
    // car would hide one from this collider.
    MoveTo("/LooseCar", {0, 0.5f, 0});
    EXPECT_EQ(ui().CurrentEnding(), UIMangerStory::Ending::None) << "a collider without a parent is no vehicle";
    MoveTo("/Car", {0, 0.5f, 0});
    EXPECT_EQ(ui().CurrentEnding(), UIMangerStory::Ending::Failed);
    // The ending alone cannot tell one request from two, as it reads Failed either way. The log
    // shows whether the second "car" collider asked for the failure again.
    EXPECT_FALSE(log.Contains("a later ending is ignored")) << "the second collider does not ask again";
}

}  // namespace
}  // namespace game
