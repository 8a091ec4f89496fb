// Scene and template files: object members, structural errors with their file and path, malformed JSON with line and
// column, all-or-nothing building, and template instances with overrides and references kept inside the instance.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SceneLoaderTest : public ContentTest {
protected:
    SceneLoaderTest() {
        // A crate whose root points at its own child by the template's root name.
        Write("templates/crate.json", R"({"object": {
            "name": "Crate",
            "components": [{"type": "Holder", "count": 1, "target": "@/Crate/Lid", "counter": "@/Crate/Lid:Counter"}],
            "children": [{"name": "Lid", "components": [{"type": "Counter"}, {"type": "Holder", "label": "lid"}]}]}})");
    }

    Scene& Scratch() { return engine().Scenes().CreateScene("Scratch", false); }
};

TEST_F(SceneLoaderTest, ReadsObjectMembers) {
    LoadScene(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 8,
         "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
         "components": [{"type": "Holder", "enabled": false}],
         "children": [{"name": "Hidden", "active": false, "components": [{"type": "Holder"}]},
                      {"name": "Shown", "components": [{"type": "Holder"}]}]}]})");
    SceneObject& a = Object("/A");
    EXPECT_EQ(a.Tag(), "Player");
    EXPECT_EQ(a.Layer(), 8);
    EXPECT_EQ(a.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(a.GetTransform().LocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(a.GetTransform().LocalScale(), Vec3(2, 2, 2));
    const Holder& disabled = Must<Holder>("/A");
    EXPECT_FALSE(disabled.Enabled());
    EXPECT_EQ(disabled.woke, 1);  // a disabled component of an active object still wakes
    EXPECT_EQ(disabled.enables, 0);
    EXPECT_FALSE(Object("/A/Hidden").ActiveSelf());
    EXPECT_EQ(Must<Holder>("/A/Hidden").woke, 0);  // wakes when first activated
    EXPECT_EQ(Must<Holder>("/A/Shown").enables, 1);
}

TEST_F(SceneLoaderTest, StructuralErrorsNameTheFileAndThePath) {
    struct Case {
        const char* scene;
        const char* error;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})",
         R"(/objects/1/components/0/type: unknown component type "Nope")"},
        {R"({"objects": [{"name": "A", "components": [{"count": 1}]}]})",
         R"(/objects/0/components/0: a component needs a "type")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Transform"}]}]})",
         R"(/objects/0/components/0/type: the transform is set with the object's "transform")"},
        {R"({"objects": [{"name": "A", "colour": 1}]})", R"(/objects/0/colour: unknown member "colour" of an object)"},
        {R"({"objects": [{"tag": "x"}]})", R"(/objects/0: an object needs a "name")"},
        {R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer: 32 is out of range [0, 31]"},
        {R"({"objects": [{"name": "A", "active": "no"}]})",
         R"(/objects/0/active: expected true or false, got a string ("no"))"},
        {R"({"objects": [{"name": "A", "transform": {"positon": [0, 0, 0]}}]})",
         R"(/objects/0/transform/positon: unknown member "positon" of a transform (position, rotation, scale))"},
        {R"({"objects": [{"name": "A", "children": {"name": "B"}}]})",
         "/objects/0/children: expected an array of objects, got an object"},
        {R"({"objects": [], "lights": []})", R"(/lights: unknown member "lights")"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "@/A/B/C"}],
                         "children": [{"name": "B"}]}]})",
         R"(/objects/0/components/0/target: no object at "@/A/B/C")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        EXPECT_THAT(BuildErrors(c.scene), ElementsAre(std::string("content/scenes/T.json: ") + c.error));
    }
}

TEST_F(SceneLoaderTest, MalformedFileNamesLineAndColumn) {
    Write("scenes/Bad.json", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": , }\n]}\n");
    const auto path = engine().Options().contentDir / "scenes" / "Bad.json";
    std::string error;
    EXPECT_FALSE(content::BuildSceneFromFile(engine(), Scratch(), path, &error));
    EXPECT_THAT(error, ::testing::StartsWith("content/scenes/Bad.json:3:12: syntax error"));

    EXPECT_FALSE(
        content::BuildSceneFromFile(engine(), Scratch(), engine().Options().contentDir / "scenes/None.json", &error));
    EXPECT_EQ(error, "content/scenes/None.json: cannot read the file");
}

TEST_F(SceneLoaderTest, CommentsAreAllowed) {
    EXPECT_THAT(BuildErrors("// the home screen\n{\"objects\": [/* none yet */]}"), IsEmpty());
}

TEST_F(SceneLoaderTest, AFailedBuildLeavesNothingInTheScene) {
    Scene& scene = Scratch();
    std::string error;
    EXPECT_FALSE(content::BuildSceneFromText(engine(), scene, "content/scenes/T.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "Holder"}]},
        {"name": "Bad", "components": [{"type": "Holder", "count": "x"}, {"type": "Holder", "nope": 1}]}]})",
                                             &error));
    EXPECT_EQ(scene.RootCount(), 0);
    // Every error is reported, not just the first.
    EXPECT_EQ(error,
              "content/scenes/T.json: /objects/1/components/0/count: expected a whole number, got a string (\"x\")\n"
              "content/scenes/T.json: /objects/1/components/1/nope: unknown field \"nope\" of Holder");
    EXPECT_EQ(engine().FindObjectOfType<Holder>(true), nullptr);
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesAndKeepTheirReferencesInside) {
    LoadScene(R"({"objects": [
        {"name": "Managers", "components": [{"type": "Holder", "target": "@/Cover1/Lid"}]},
        {"template": "crate", "name": "Cover1", "transform": {"position": [1, 2, 3]},
         "overrides": {"Holder": {"speed": 5, "anything": "@/Managers"},
                       "Lid:Holder": {"label": "override", "enabled": false}},
         "children": [{"name": "Extra"}]},
        {"template": "crate", "name": "Cover2", "active": false}]})");
    const Holder& cover1 = Must<Holder>("/Cover1");
    EXPECT_EQ(cover1.count, 1);                              // the template's value
    EXPECT_FLOAT_EQ(cover1.speed, 5.0f);                     // the override
    EXPECT_EQ(cover1.anything.Get(), &Object("/Managers"));  // an override's reference resolves in the scene
    EXPECT_EQ(cover1.target.Get(), &Object("/Cover1/Lid"));  // "@/Crate/Lid" inside the renamed instance
    EXPECT_EQ(cover1.counter.Get(), Object("/Cover1/Lid").GetComponent<Counter>());
    EXPECT_EQ(Object("/Cover1").GetTransform().LocalPosition(), Vec3(1, 2, 3));
    const auto lidHolders = Object("/Cover1/Lid").GetComponents<Holder>();
    ASSERT_EQ(lidHolders.size(), 1u);
    EXPECT_EQ(lidHolders[0]->label, "override");
    EXPECT_FALSE(lidHolders[0]->Enabled());
    EXPECT_NE(engine().Find("/Cover1/Extra", true), nullptr);

    const Holder& cover2 = Must<Holder>("/Cover2");
    EXPECT_EQ(cover2.target.Get(), &Object("/Cover2/Lid"));  // each instance points at its own child
    EXPECT_FLOAT_EQ(cover2.speed, 1.0f);
    EXPECT_FALSE(Object("/Cover2").ActiveSelf());
    EXPECT_EQ(Must<Holder>("/Managers").target.Get(), &Object("/Cover1/Lid"));
}

TEST_F(SceneLoaderTest, TemplateErrorsNameTheirFileAndTheInstance) {
    Write("templates/broken.json", R"({"object": {"name": "Broken", "components": [{"type": "Holder", "nope": 1}]}})");
    Write("templates/reaching.json",
          R"({"object": {"name": "Reaching", "components": [{"type": "Holder", "target": "@/Managers"}]}})");
    Write("templates/loop.json", R"({"object": {"name": "Loop", "children": [{"template": "loop"}]}})");
    Write("templates/garbled.json", "{\"object\": {\"name\": \"G\",}}");
    struct Case {
        const char* instance;
        const char* error;
    };
    const Case cases[] = {
        {R"({"template": "nope"})", R"(content/scenes/T.json: /objects/1/template: unknown template "nope")"},
        {R"({"template": "crate", "overrides": {"Counter": {"calls": 1}}})",
         "content/scenes/T.json: /objects/1/overrides/Counter: no Counter on Crate in the instance"},
        {R"({"template": "crate", "overrides": {"Ghost": {}}})",
         R"(content/scenes/T.json: /objects/1/overrides/Ghost: unknown component type "Ghost")"},
        {R"({"template": "crate", "overrides": {"Hinge:Counter": {}}})",
         R"(content/scenes/T.json: /objects/1/overrides/Hinge:Counter: no object "Hinge" in the instance of Crate)"},
        {R"({"template": "crate", "overrides": {"Lid:Counter": {"nope": 2}}})",
         R"(content/scenes/T.json: /objects/1/overrides/Lid:Counter/nope: unknown field "nope" of Counter)"},
        {R"({"template": "broken"})",
         R"(content/templates/broken.json: /object/components/0/nope: unknown field "nope" of Holder)"
         R"( (in the instance at content/scenes/T.json: /objects/1/template))"},
        // A template's references stay inside its own tree.
        {R"({"template": "reaching"})",
         R"(content/templates/reaching.json: /object/components/0/target: no object at "@/Managers")"
         R"( (in the instance at content/scenes/T.json: /objects/1/template))"},
        {R"({"template": "loop"})",
         R"(content/templates/loop.json: /object/children/0/template: template "loop" contains itself)"
         R"( (in the instance at content/scenes/T.json: /objects/1/template))"},
        {R"({"template": "garbled"})",
         "content/scenes/T.json: /objects/1/template: content/templates/garbled.json:1:25: syntax error while "
         "parsing object key - unexpected '}'; expected string literal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instance);
        EXPECT_THAT(BuildErrors(std::string(R"({"objects": [{"name": "Managers"}, )") + c.instance + "]}"),
                    ElementsAre(c.error));
    }
}

}  // namespace
}  // namespace engine::test
