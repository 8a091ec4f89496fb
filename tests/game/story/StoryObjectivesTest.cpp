// The story objectives: explosive props and the break counter, the pick-up ray and button, and their completion.

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/story/BreakableController.h"
#include "game/story/ExplosionObject.h"
#include "game/story/LevelManagerStory.h"
#include "game/story/PickUpItems.h"
#include "game/story/PickUpRayCast.h"
#include "game/story/UIMangerStory.h"
#include "tests/common/GameFixture.h"

namespace game {
namespace {

// Level 1 breaks 2 props: Prop A with three crates around it, Prop B alone far away.
// Level 2 collects 2 items: Item A (id 1) ahead of the eye, Item B (id 2), and Item C (id 2 too).
constexpr const char* kScene = R"({ "objects": [
    { "name": "Ui", "components": [ { "type": "UIMangerStory" } ] },
    { "name": "Left", "components": [ { "type": "Text" } ] },
    { "name": "Story", "components": [ { "type": "LevelManagerStory", "isTimer": false, "uiMangerStory": "@/Ui",
        "opponentsLeftText": "@/Left", "levels": [
          { "id": 1, "opponentsCount": 2, "isObjectiveLevel": true, "objectiveKind": "Break" },
          { "id": 2, "opponentsCount": 3, "isObjectiveLevel": true, "objectiveKind": "Collect" } ] } ] },
    { "name": "Breaks", "components": [ { "type": "BreakableController", "totalBreakble": 2 } ] },
    { "name": "PropA", "tag": "Breakable", "components": [ { "type": "BoxCollider" },
        { "type": "ExplosionObject", "radius": 3 } ] },
    { "name": "Crate1", "transform": { "position": [1, 0, 0] }, "components": [ { "type": "BoxCollider" },
        { "type": "DestructibleObject" } ] },
    { "name": "Crate2", "transform": { "position": [-1, 0, 0] }, "components": [ { "type": "BoxCollider" },
        { "type": "DestructibleObject" } ] },
    { "name": "Crate3", "transform": { "position": [0, 0, 1.5] }, "components": [ { "type": "BoxCollider" },
        { "type": "DestructibleObject" } ] },
    { "name": "PropB", "tag": "Breakable", "transform": { "position": [50, 0, 0] },
        "components": [ { "type": "BoxCollider" }, { "type": "ExplosionObject", "radius": 2 } ] },
    { "name": "Collect", "components": [ { "type": "PickUpItems", "totalItems": 3, "items": [
        { "id": 1, "item": "@/ItemA" }, { "id": 2, "item": "@/ItemB" }, { "id": 2, "item": "@/ItemC" } ] } ] },
    { "name": "ItemA", "tag": "PickUp", "transform": { "position": [0, 0, 120] }, "components": [
        { "type": "BoxCollider", "isTrigger": true }, { "type": "Identifier", "id": 1 } ] },
    { "name": "ItemB", "tag": "PickUp", "transform": { "position": [0, 0, -120] }, "components": [
        { "type": "BoxCollider", "isTrigger": true }, { "type": "Identifier", "id": 2 } ] },
    { "name": "ItemC", "transform": { "position": [30, 0, -120] } },
    { "name": "Button", "active": false },
    { "name": "Eye", "transform": { "position": [0, 0, 100] }, "components": [ { "type": "Camera" },
        { "type": "PickUpRayCast", "camera": "@/Eye", "pickUpButton": "@/Button" } ] } ] })";

class StoryObjectivesTest : public engine::test::GameFixture {
protected:
    // Both settings are stored before the scene loads, so that the level controller finds them
    // when it starts. In this scene level 1 is the Break objective and level 2 the Collect one.
    void Begin(int levelId) {
        keys::Set(keys::NewTimeLinePlayed, 1);
        GameSettings::SetSelectedLevelId(levelId);
        LoadScene(kScene);
        Step(3);
    }
    UIMangerStory& Ui() { return Get<UIMangerStory>("/Ui"); }
    std::string Left() { return Get<engine::Text>("/Left").text; }
    // The lookup takes in inactive objects, so false means the object was destroyed and not just
    // hidden. Collected items are only hidden, and are checked with ActiveSelf instead.
    bool Alive(std::string_view path) { return engine().Find(path, true) != nullptr; }
    // No frame passes between hits, so an explosion scheduled by one of them is still pending when
    // the rest land.
    void HitTimes(std::string_view prop, int times) {
        for (int i = 0; i < times; ++i) Get<ExplosionObject>(prop).Hit();
    }
};

// Three hits leave the prop standing after the wait; the next two make five, yet the counter and
// the text move by one. The second prop then brings the breaks to the total of 2 and completes the
// level.
TEST_F(StoryObjectivesTest, FourHitsExplodeAPropOnceAndOneExplosionCountsOneBreak) {
    Begin(1);
    HitTimes("/PropA", 3);
    AdvanceScaled(0.3);
    EXPECT_TRUE(Alive("/PropA"));
    HitTimes("/PropA", 2);  // the fifth, at 0 already, schedules another explosion
    AdvanceScaled(0.3);
    EXPECT_FALSE(Alive("/PropA"));
    // The crates stand 1, 1 and 1.5 units from the prop, inside its radius of 3; the other prop is
    // 50 away and survives.
    for (const char* crate : {"/Crate1", "/Crate2", "/Crate3"}) EXPECT_FALSE(Alive(crate)) << crate;
    EXPECT_EQ(Get<BreakableController>("/Breaks")._counter, 1);
    EXPECT_EQ(Left(), "1/2");
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::None);
    HitTimes("/PropB", 4);
    AdvanceScaled(0.3);
    EXPECT_EQ(Left(), "0/2");
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Completed);
}

// The eye at z 100 looks along +z at ItemA, 20 units ahead. The ray runs on physics steps, so time
// must pass before the button shows and the id is handed over, and again before the button hides
// once the item is gone.
TEST_F(StoryObjectivesTest, TheRayHandsTheAimedItemOverAndThePressCollectsIt) {
    Begin(2);
    AdvanceScaled(0.1);
    EXPECT_TRUE(Object("/Button").ActiveSelf());
    EXPECT_TRUE(Get<PickUpItems>("/Collect")._isSetId);
    EXPECT_EQ(Get<PickUpItems>("/Collect")._itemId, 1);
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    EXPECT_FALSE(Object("/ItemA").ActiveSelf());
    EXPECT_EQ(Left(), "2/3");
    // A second press before the next physics step collects nothing more.
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    EXPECT_EQ(Left(), "2/3");
    EXPECT_EQ(Get<PickUpItems>("/Collect")._itemsCounter, 1);
    AdvanceScaled(0.1);
    EXPECT_FALSE(Object("/Button").ActiveSelf());
}

TEST_F(StoryObjectivesTest, AnItemBehindACollectedOneIsHandedOverWithoutLookingAway) {
    Begin(2);
    // ItemB is moved to z 130, straight behind ItemA at 120. Hiding ItemA opens the ray's way to
    // it, so the id changes from 1 to 2 while the eye stays still.
    Object("/ItemB").GetTransform().SetPosition(engine::Vec3(0.0f, 0.0f, 130.0f));
    AdvanceScaled(0.1);
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    EXPECT_FALSE(Object("/ItemA").ActiveSelf());
    AdvanceScaled(0.1);
    EXPECT_EQ(Get<PickUpItems>("/Collect")._itemId, 2);
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    EXPECT_FALSE(Object("/ItemB").ActiveSelf());
    // ItemC shares id 2 with ItemB, so the second press collects both: 1 + 2 makes the level's 3
    // though ItemC was never aimed at.
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Completed);
}

TEST_F(StoryObjectivesTest, APressWithNothingAimedAtChangesNothing) {
    Begin(2);
    // The frames stepped in Begin may already have handed ItemA over, so time must pass after the
    // eye moves away for the ray to find nothing; the press then has no item to collect.
    Object("/Eye").GetTransform().SetPosition(engine::Vec3(500.0f, 0.0f, 0.0f));
    AdvanceScaled(0.1);
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    EXPECT_EQ(Left(), "3/3");
    EXPECT_EQ(Get<PickUpItems>("/Collect")._itemsCounter, 0);
}

// The ids are set by hand in place of the ray, with no frame between setting and pressing, so the
// ray cannot replace them. Id 1 matches one record and id 2 matches two, so two presses bring the
// counter to 3.
TEST_F(StoryObjectivesTest, RecordsSharingAnIdAreCollectedTogetherAndEachCounts) {
    Begin(2);
    Get<PickUpItems>("/Collect").SetItemId(1);
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    Get<PickUpItems>("/Collect").SetItemId(2);
    Get<PickUpItems>("/Collect").PickUpItemsButton();
    EXPECT_FALSE(Object("/ItemB").ActiveSelf());
    EXPECT_FALSE(Object("/ItemC").ActiveSelf());
    EXPECT_EQ(Get<PickUpItems>("/Collect")._itemsCounter, 3);
    EXPECT_EQ(Left(), "0/3");
    EXPECT_EQ(Ui().CurrentEnding(), UIMangerStory::Ending::Completed);
}

}  // namespace
}  // namespace game
