// Run-time copies of live objects and templates: handle remapping, the batch inside the call, naming, placement;
// asynchronous instantiation completing next frame, and release.

#include <gmock/gmock.h>

#include <array>
#include <filesystem>

#include "engine/content/AssetRegistry.h"
#include "engine/content/CloneMap.h"
#include "engine/content/Instantiate.h"
#include "engine/core/Routine.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::HasSubstr;

/// Awaits an asynchronous instantiation in a routine, as a spawner would.
class Spawner final : public Component {
public:
    // Kept as a member rather than a local of the routine, so that a test can read the result and
    // the handle's validity after the routine has finished, and see a later release through it.
    AsyncInstantiate op;
    bool resumed = false;
    uint64_t resumedFrame = 0;
    // The reference is moved into the routine's by-value parameter, which lives in the coroutine
    // frame. A caller may therefore pass a temporary such as TemplateRef("crate") and let it die
    // while the routine is suspended.
    void Go(TemplateRef tmpl) { StartRoutine(Run(std::move(tmpl))); }

private:
    Routine Run(TemplateRef tmpl) {
        // The operation is stored before the await, so the member already names the pending
        // request while the routine sleeps. The pose is a world pose; the test reads back (0, 0,
        // 5).
        op = Engine::Current().Assets().InstantiateAsync(tmpl, Vec3(0, 0, 5), math::Identity());
        co_await op;
        resumed = true;
        // Read after the await has returned, so this is the frame of the resumption and not the
        // frame of the request.
        resumedFrame = Engine::Current().GetClock().frameCount;
    }
};

// googletest builds a new fixture for each test, so every test gets its own content folder with a
// crate template in it and its own engine. Tests may delete or add template files without
// disturbing one another.
class InstantiateTest : public ContentTest {
protected:
    InstantiateTest() {
        // The crate refers to its own child by a path that starts with the template's root name.
        // Instances are renamed to "Crate(Clone)", so this path can't be looked up by name among
        // the live objects; the tests check that it still reaches each instance's own Lid.
        Write("templates/crate.json", R"({"object": {
            "name": "Crate", "transform": {"position": [0, 1, 0]},
            "components": [{"type": "Holder", "target": "@/Crate/Lid", "counter": "@/Crate/Lid:Counter"}],
            "children": [{"name": "Lid", "components": [{"type": "Counter"}]}]}})");
    }

    void LoadRootScene() {
        // Root's Holder mixes handles into its own subtree with handles to Outside, in plain
        // fields, in records and in bound calls, so one copy shows both outcomes. Child points
        // back up at Root, and Sleeping is inactive to show that copies keep that state and do not
        // wake.
        LoadScene(R"({"objects": [
            {"name": "Outside", "components": [{"type": "Counter"}]},
            {"name": "Root", "tag": "Enemy", "layer": 3, "transform": {"position": [1, 0, 0]},
             "components": [{"type": "Holder", "target": "@/Root/Child", "counter": "@/Root/Child:Counter",
                             "anything": "@/Outside", "secret_": 7, "label": "original",
                             "rows": [{"object": "@/Root/Child"}, {"object": "@/Outside"}],
                             "onUse": [{"target": "@/Root/Child:Counter", "operation": "Bump"},
                                       {"target": "@/Outside:Counter", "operation": "Bump"},
                                       {"target": "@/Root/Child:Counter", "operation": "Give", "argument": "@/Root"}]}],
             "children": [{"name": "Child", "components": [{"type": "Counter"}, {"type": "Holder", "target": "@/Root"}]},
                          {"name": "Sleeping", "active": false, "components": [{"type": "Holder"}]}]}]})");
    }
};

TEST_F(InstantiateTest, CopyRemapsReferencesIntoTheCopyAndKeepsOthers) {
    LoadRootScene();
    SceneObject& original = Object("/Root");
    SceneObject& copy = Instantiate(original);

    EXPECT_EQ(copy.Name(), "Root(Clone)");
    EXPECT_EQ(copy.Tag(), "Enemy");
    EXPECT_EQ(copy.Layer(), 3);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vec3(1, 0, 0));
    SceneObject* child = copy.FindChild("Child");
    ASSERT_NE(child, nullptr);
    const Holder& h = *copy.GetComponent<Holder>();
    // The original field points at /Root/Child. The copy must hold its own child instead, found
    // here through the copy and not by path.
    EXPECT_EQ(h.target.Get(), child);
    EXPECT_EQ(h.counter.Get(), child->GetComponent<Counter>());
    EXPECT_EQ(h.anything.Get(), &Object("/Outside"));  // outside the copied subtree: kept
    EXPECT_EQ(h.rows[0].object.Get(), child);          // records inside vectors too
    EXPECT_EQ(h.rows[1].object.Get(), &Object("/Outside"));
    EXPECT_EQ(h.Secret(), 7);
    EXPECT_EQ(h.label, "original");
    EXPECT_EQ(child->GetComponent<Holder>()->target.Get(), &copy);  // a child pointing up at the copied root

    // Runs the three calls in Root's list as copied: Bump on the copy's child, Bump on Outside,
    // then Give on the copy's child with the copied root as its argument. One Bump each for the
    // child and Outside gives the counts of 1 below.
    h.onUse.Invoke();
    EXPECT_EQ(child->GetComponent<Counter>()->calls, 1);
    EXPECT_EQ(child->GetComponent<Counter>()->given.Get(), &copy);  // object arguments are remapped too
    EXPECT_EQ(Must<Counter>("/Outside").calls, 1);
    // This count would be 1 if the bound call had kept its original target.
    EXPECT_EQ(Must<Counter>("/Root/Child").calls, 0);
    EXPECT_EQ(Must<Holder>("/Root").target.Get(), &Object("/Root/Child"));  // the original is untouched
}

TEST_F(InstantiateTest, CopyIsUsableInsideTheCall) {
    LoadRootScene();
    const Holder& original = Must<Holder>("/Root");
    Holder& copy = Instantiate(original);  // the component overload returns the copy's same component
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(copy.Object().Name(), "Root(Clone)");
    // No Step comes between the copy and these checks, so waking and enabling must have happened
    // before Instantiate returned. Each must have happened exactly once.
    EXPECT_EQ(copy.woke, 1);
    EXPECT_EQ(copy.enables, 1);
    EXPECT_TRUE(copy.Object().ActiveInHierarchy());
    SceneObject* sleeping = copy.Object().FindChild("Sleeping");
    ASSERT_NE(sleeping, nullptr);
    EXPECT_FALSE(sleeping->ActiveSelf());
    EXPECT_EQ(sleeping->GetComponent<Holder>()->woke, 0);  // inactive copies wake when activated, as loaded ones
    // Without a parent argument the copy joins the scene of its original.
    EXPECT_EQ(copy.Object().GetScene(), Object("/Root").GetScene());
}

TEST_F(InstantiateTest, PlacesTheCopyAtAWorldPoseUnderAParent) {
    LoadRootScene();
    SceneObject& parent = Object("/Outside");
    // The parent is moved and turned so that a world pose and a local pose give different results.
    // Taken as local, (0, 5, 0) would end up at world (10, 5, 0) and the yaw of 45 at 135; the
    // checks below accept only the pose as passed.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(math::Euler(0, 90, 0));
    SceneObject& copy = Instantiate(Object("/Root/Child"), Vec3(0, 5, 0), math::Euler(0, 45, 0), &parent);
    EXPECT_EQ(copy.Parent(), &parent);
    const Vec3 p = copy.GetTransform().Position();
    EXPECT_NEAR(p.x, 0.0f, 1e-4f);
    EXPECT_NEAR(p.y, 5.0f, 1e-4f);
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Compares the angle between the rotations and not their components, since a quaternion and
    // its negation stand for the same rotation.
    EXPECT_NEAR(math::Angle(copy.GetTransform().Rotation(), math::Euler(0, 45, 0)), 0.0f, 1e-2f);
}

TEST_F(InstantiateTest, UnreflectedComponentsAreLeftOutWithAnError) {
    SceneObject& o = engine().CreateObject("Odd");
    o.AddComponent<Opaque>();
    o.AddComponent<Counter>();
    // One component that can't be copied does not stop the copy: the call still returns an object,
    // with Counter on it and Opaque missing. The log entry is the only sign of the loss, and it
    // gives the path of the original.
    SceneObject& copy = Instantiate(o);
    EXPECT_EQ(copy.GetComponent<Opaque>(), nullptr);
    EXPECT_NE(copy.GetComponent<Counter>(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate: Opaque on /Odd cannot be copied"));
}

TEST_F(InstantiateTest, TemplateInstancesAreNamedCloneAndLive) {
    SceneObject& parent = engine().CreateObject("Parent");
    // The template overloads return a pointer, because the name may be unknown, while copying a
    // live object returns a reference. Callers of this form have to check for null.
    SceneObject* crate = Instantiate(TemplateRef("crate"), &parent);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->Name(), "Crate(Clone)");
    EXPECT_EQ(crate->Parent(), &parent);
    EXPECT_EQ(crate->GetTransform().LocalPosition(), Vec3(0, 1, 0));  // the template's own local pose
    const Holder& h = *crate->GetComponent<Holder>();
    EXPECT_EQ(h.woke, 1);
    EXPECT_EQ(h.target.Get(), crate->FindChild("Lid"));  // "@/Crate/Lid" although the root is "Crate(Clone)"

    SceneObject* second = Instantiate(TemplateRef("crate"), Vec3(0, 0, 9), math::Identity());
    ASSERT_NE(second, nullptr);
    // A pose given in the call replaces the template's own: the crate's (0, 1, 0) is not added to
    // (0, 0, 9).
    EXPECT_EQ(second->GetTransform().Position(), Vec3(0, 0, 9));
    EXPECT_NE(second->GetComponent<Holder>()->target.Get(), h.target.Get());

    EXPECT_EQ(Instantiate(TemplateRef("nope")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Instantiate: unknown template \"nope\""));
    // A default-constructed reference gives null as well, just like an unknown name.
    EXPECT_EQ(Instantiate(TemplateRef()), nullptr);
}

TEST_F(InstantiateTest, ATemplateIsReadOnceAndItsInstancesShareNothing) {
    // The values are chosen so that every later change to the first instance is visible: text,
    // number, scale, enabled state, active state and a child's name all differ from what the test
    // sets afterwards.
    Write("templates/tower.json", R"({"object": {
        "name": "Tower", "tag": "Enemy", "layer": 4, "transform": {"rotation": [0, 90, 0], "scale": [2, 2, 2]},
        "components": [{"type": "Holder", "label": "built", "count": 5, "target": "@/Tower/Top",
                        "onUse": [{"target": "@/Tower/Top:Counter", "operation": "Bump"}]},
                       {"type": "Counter", "enabled": false}],
        "children": [{"name": "Top", "components": [{"type": "Counter", "total": 4}]},
                     {"name": "Spare", "active": false}]}})");
    // Counted before the template is first used. If the kept template held handles of its own,
    // they would show up as a difference at the end of the test.
    const size_t handlesBefore = HandleTable::Instance().LiveCount();
    SceneObject* first = Instantiate(TemplateRef("tower"));
    ASSERT_NE(first, nullptr);
    // What a player does to one instance stays with it.
    Holder& firstHolder = *first->GetComponent<Holder>();
    firstHolder.label = "worn";
    firstHolder.count = 0;
    // The child that the template's path "@/Tower/Top" names is renamed on the first instance. The
    // second must still find a Top of its own, so it can't have been built from the first.
    first->FindChild("Top")->SetName("Broken");
    first->FindChild("Spare")->SetActive(true);
    first->GetComponent<Counter>()->SetEnabled(true);
    first->GetTransform().SetLocalScale(math::One());

    // The file is gone: a second instance comes from what was read the first time, unchanged.
    std::filesystem::remove(engine().Options().contentDir / "templates" / "tower.json");
    // Only position and rotation come from the call; the scale of (2, 2, 2) still has to come from
    // the template.
    SceneObject* second = Instantiate(TemplateRef("tower"), Vec3(0, 0, 3), math::Identity());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Tower(Clone)");
    EXPECT_EQ(second->Tag(), "Enemy");
    EXPECT_EQ(second->Layer(), 4);
    EXPECT_EQ(second->GetTransform().LocalScale(), Vec3(2, 2, 2));
    const Holder& h = *second->GetComponent<Holder>();
    EXPECT_EQ(h.label, "built");
    EXPECT_EQ(h.count, 5);
    EXPECT_EQ(h.woke, 1);
    EXPECT_FALSE(second->GetComponent<Counter>()->Enabled());
    SceneObject* top = second->FindChild("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetComponent<Counter>()->total, 4);
    EXPECT_FALSE(second->FindChild("Spare")->ActiveSelf());
    // Its references and bound calls reach its own children, not the first instance's.
    EXPECT_EQ(h.target.Get(), top);
    h.onUse.Invoke();
    EXPECT_EQ(top->GetComponent<Counter>()->calls, 1);
    EXPECT_EQ(first->FindChild("Broken")->GetComponent<Counter>()->calls, 0);

    // The kept copy of the template is no leak: destroying the instances gives every handle back.
    Destroy(first);
    Destroy(second);
    // Destruction takes effect at the end of the frame, so the handles are counted only after a
    // step.
    Step();
    EXPECT_EQ(HandleTable::Instance().LiveCount(), handlesBefore);
}

TEST_F(InstantiateTest, ASceneLoadBuildsTheTemplatesItsFieldsNameAndTheirsInTurn) {
    Write("templates/shot.json", R"({"object": {"name": "Shot", "components": [{"type": "Counter", "total": 2}]}})");
    Write("templates/gun.json",
          R"({"object": {"name": "Gun", "components": [{"type": "Holder", "spawn": "template:shot"}]}})");
    // Naming an unregistered component type makes this template impossible to build, while its
    // file and JSON are readable. The failure is therefore one of building, which the scene load
    // must survive.
    Write("templates/broken.json", R"({"object": {"name": "Broken", "components": [{"type": "Nope"}]}})");
    // The scene names gun but not shot; shot is reached only through the field of the gun's
    // Holder. Loading must therefore follow references from template to template.
    LoadScene(R"({"objects": [{"name": "Armoury", "components": [{"type": "Holder", "spawn": "template:gun"},
                                                                 {"type": "Holder", "spawn": "template:broken"}]}]})");
    // A broken template does not fail the load, nor does it say anything before it is used.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Nope"));

    // Both files are gone: the gun and the shot it names were built as the scene loaded.
    std::filesystem::remove(engine().Options().contentDir / "templates" / "gun.json");
    std::filesystem::remove(engine().Options().contentDir / "templates" / "shot.json");
    SceneObject* gun = Instantiate(TemplateRef("gun"));
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetComponent<Holder>()->spawn, TemplateRef("shot"));
    SceneObject* shot = Instantiate(TemplateRef("shot"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetComponent<Counter>()->total, 2);

    // The broken one reports where it is used, as ever.
    EXPECT_EQ(Instantiate(TemplateRef("broken")), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type \"Nope\""));
}

TEST_F(InstantiateTest, AsyncInstantiateCompletesNextFrameAndReleaseDestroys) {
    AssetRegistry& assets = engine().Assets();
    AsyncInstantiate op = assets.InstantiateAsync(TemplateRef("crate"));
    // An unknown name is not refused in the call. The operation is handed out like any other and
    // reports its failure in the next frame, together with the success of the first, so callers
    // handle both in one place.
    AsyncInstantiate bad = assets.InstantiateAsync(TemplateRef("nope"));
    EXPECT_TRUE(op.Valid());
    EXPECT_FALSE(op.IsDone());
    EXPECT_FALSE(bad.IsDone());
    Step();
    ASSERT_TRUE(op.IsDone());
    ASSERT_TRUE(op.Succeeded());
    SceneObject* instance = op.Result().Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "Crate(Clone)");
    EXPECT_EQ(instance->GetComponent<Holder>()->woke, 1);
    EXPECT_TRUE(bad.IsDone());
    EXPECT_FALSE(bad.Succeeded());
    EXPECT_EQ(bad.Error(), "unknown template \"nope\"");
    EXPECT_FALSE(bad.Result());

    // Releasing makes the handle invalid at once, but the object itself is destroyed only at the
    // end of the frame. That is why a step stands between the two checks.
    assets.Release(op);
    EXPECT_FALSE(op.Valid());
    Step();
    EXPECT_FALSE(op.Result());  // destroyed at the end of the frame
    // A second release through the same handle does nothing but log a warning, and the handle can
    // still name its template for the message.
    assets.Release(op);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Release: the handle of \"crate\" is not valid"));

    // Released before it completed: nothing is ever made.
    AsyncInstantiate early = assets.InstantiateAsync(TemplateRef("crate"));
    assets.Release(early);
    // Completion takes one step, so two leave room for a late instance to appear. The search by
    // name below works only because the first crate, which had the same name, is already
    // destroyed.
    Step(2);
    EXPECT_FALSE(early.IsDone());
    EXPECT_EQ(engine().Find("Crate(Clone)", true), nullptr);
}

TEST_F(InstantiateTest, AsyncInstantiateCanBeAwaitedAndReleasedByInstance) {
    Spawner& spawner = *engine().CreateObject("Spawner").AddComponent<Spawner>();
    spawner.Go(TemplateRef("crate"));
    // Read after the request and before the step. If it is 3 here, the routine must resume in
    // frame 4.
    const uint64_t asked = engine().GetClock().frameCount;
    Step();
    EXPECT_TRUE(spawner.resumed);
    EXPECT_EQ(spawner.resumedFrame, asked + 1);
    SceneObject* instance = spawner.op.Result().Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetTransform().Position(), Vec3(0, 0, 5));

    SceneObject& other = engine().CreateObject("Other");
    EXPECT_FALSE(engine().Assets().ReleaseInstance(&other));  // not made by the registry
    // Releases by the object alone, without the handle. The spawner's operation turns invalid too,
    // so the registry must tie the instance back to the request that made it.
    EXPECT_TRUE(engine().Assets().ReleaseInstance(instance));
    EXPECT_FALSE(spawner.op.Valid());
    Step();
    EXPECT_FALSE(spawner.op.Result());
}

// The original -> copy map answers lookups made between adds (it is sorted lazily) and keeps the latest copy of an
// original added twice.
TEST(CloneMapTest, FindsEveryCopyAddedBeforeOrAfterALookup) {
    struct Thing : EngineObject {};
    // Declared before the map and held in an array, so the addresses used as keys stay fixed and
    // outlive it. Array order is also address order, which lets the test choose in what order the
    // keys arrive.
    std::array<Thing, 8> things;
    CloneMap map;
    // Walks downwards so that the originals are added in descending address order. A search that
    // relied on sorted entries would miss some of them unless the map sorts first.
    for (int i = 6; i >= 0; i -= 2) map.Add(things[i], things[i + 1]);  // 6->7, 4->5, 2->3, 0->1
    EXPECT_EQ(map.Find(&things[4]), &things[5]);
    EXPECT_EQ(map.Find(&things[1]), nullptr);  // a copy is not an original
    // Added after a lookup has already sorted the map, with an address between things[0] and
    // things[2], so the order has to be restored before the next lookup. It also makes things[1] a
    // copy and an original at once.
    map.Add(things[1], things[2]);
    map.Add(things[4], things[0]);  // again: replaces
    EXPECT_EQ(map.Find(&things[1]), &things[2]);
    EXPECT_EQ(map.Find(&things[4]), &things[0]);
    EXPECT_EQ(map.Find(&things[6]), &things[7]);
    EXPECT_EQ(map.Find(&things[3]), nullptr);
    // Six adds were made, but things[4] was added twice and counts once: the originals are 0, 1,
    // 2, 4 and 6.
    EXPECT_EQ(map.Size(), 5u);
    // Find gives null for an object that was not copied, whereas Remap hands back the handle it
    // was given. This is what lets references out of a copied subtree stay as they are.
    EXPECT_EQ(map.Remap(Ref<EngineObject>(&things[2])).Get(), &things[3]);
    EXPECT_EQ(map.Remap(Ref<EngineObject>(&things[5])).Get(), &things[5]);  // outside the copy: kept
}

}  // namespace
}  // namespace engine::test
