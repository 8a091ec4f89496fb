// Scene and template files: object members, structural errors with their file and path, malformed JSON with line and
// column, all-or-nothing building, and template instances with overrides and references kept inside the instance.

#include <gmock/gmock.h>

#include "engine/content/AssetRegistry.h"
#include "engine/content/JsonText.h"
#include "engine/content/SceneLoader.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

/// `depth` objects, each the only child of the one above; the deepest one is `leaf` (a JSON object).
std::string Chain(int depth, const std::string& leaf = R"({"name": "Leaf"})") {
    // Each of the depth - 1 wrappers opens an object and its children array, and the second loop
    // closes them again. Chain(3) gives L > L > leaf, and Chain(1) is the leaf alone.
    std::string text;
    for (int i = 1; i < depth; ++i) text += R"({"name": "L", "children": [)";
    text += leaf;
    for (int i = 1; i < depth; ++i) text += "]}";
    return text;
}
/// The JSON path of the deepest object of a chain `depth` objects deep, from `top` (the path of its first).
std::string ChainPath(int depth, std::string top) {
    // Takes one step fewer than the depth, since top already names level 1: depth 3 from
    // "/objects/0" gives "/objects/0/children/0/children/0".
    for (int i = 1; i < depth; ++i) top += "/children/0";
    return top;
}
// The text is pasted in as it stands, so it must be one or more JSON objects separated by commas.
// The first of them has the path /objects/0.
std::string SceneOf(const std::string& objects) {
    return R"({"objects": [)" + objects + "]}";
}

// The googletest framework builds a new fixture for each test, so the crate template is written
// again before every test body. The crate's root has a Holder but no Counter, while its Lid has
// both; the override tests depend on that difference.
class SceneLoaderTest : public ContentTest {
protected:
    SceneLoaderTest() {
        // A crate whose root points at its own child by the template's root name.
        Write("templates/crate.json", R"({"object": {
            "name": "Crate",
            "components": [{"type": "Holder", "count": 1, "target": "@/Crate/Lid", "counter": "@/Crate/Lid:Counter"}],
            "children": [{"name": "Lid", "components": [{"type": "Counter"}, {"type": "Holder", "label": "lid"}]}]}})");
    }

    // The loader builds into a scene that its caller provides. Tests that call it directly, rather
    // than through LoadScene or BuildErrors, get that scene here.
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
    // Waking depends on the object being active, while OnEnable also needs the component itself to
    // be enabled.
    EXPECT_EQ(disabled.enables, 0);
    // Hidden's parent is active and its Holder is not disabled, so the object's own "active":
    // false is the one thing that can hold back the wake.
    EXPECT_FALSE(Object("/A/Hidden").ActiveSelf());
    EXPECT_EQ(Must<Holder>("/A/Hidden").woke, 0);  // wakes when first activated
    // Shown is the counterpart to Hidden under the same parent: with nothing switched off, its
    // Holder is enabled exactly once during the load.
    EXPECT_EQ(Must<Holder>("/A/Shown").enables, 1);
}

TEST_F(SceneLoaderTest, StructuralErrorsNameTheFileAndThePath) {
    struct Case {
        const char* scene;
        const char* error;
    };
    // Each scene is broken in one place only, so one error is expected from it. Layer 32 is the
    // first value past the range. In the last scene A and B exist and only C is missing, yet the
    // error quotes the whole reference, not the part that could be followed.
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
        // ElementsAre with a single entry also fails on a second error, so one mistake must not
        // set off follow-up messages. The cases leave out the file name because it is the same for
        // all of them.
        EXPECT_THAT(BuildErrors(c.scene), ElementsAre(std::string("content/scenes/T.json: ") + c.error));
    }
}

TEST_F(SceneLoaderTest, MalformedFileNamesLineAndColumn) {
    // In the third line, two spaces, the brace, "name", the colon and a space fill columns 1 to
    // 11. The comma standing where a value belongs is therefore at column 12.
    Write("scenes/Bad.json", "{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": , }\n]}\n");
    const auto path = engine().Options().contentDir / "scenes" / "Bad.json";
    std::string error;
    EXPECT_FALSE(content::BuildSceneFromFile(engine(), Scratch(), path, &error));
    EXPECT_THAT(error, ::testing::StartsWith("content/scenes/Bad.json:3:12: syntax error"));

    // A file that cannot be read has no position to report. The same error string is passed again
    // and compared as a whole, so the loader must replace the earlier message and not append to
    // it.
    EXPECT_FALSE(
        content::BuildSceneFromFile(engine(), Scratch(), engine().Options().contentDir / "scenes/None.json", &error));
    EXPECT_EQ(error, "content/scenes/None.json: cannot read the file");
}

TEST_F(SceneLoaderTest, CommentsAreAllowed) {
    // The \n is a real line break that ends the first comment; without it the whole scene would be
    // commented out. An empty objects array is a valid scene.
    EXPECT_THAT(BuildErrors("// the home screen\n{\"objects\": [/* none yet */]}"), IsEmpty());
}

TEST_F(SceneLoaderTest, AFailedBuildLeavesNothingInTheScene) {
    // The scene is held by reference so that its contents can be checked after the build has
    // failed.
    Scene& scene = Scratch();
    std::string error;
    // Good is valid and comes before Bad, so a loader that added objects as it read them would
    // leave Good behind. Bad has one mistake in each of its two components, to show that reading
    // goes on after the first.
    EXPECT_FALSE(content::BuildSceneFromText(engine(), scene, "content/scenes/T.json", R"({"objects": [
        {"name": "Good", "components": [{"type": "Holder"}]},
        {"name": "Bad", "components": [{"type": "Holder", "count": "x"}, {"type": "Holder", "nope": 1}]}]})",
                                             &error));
    EXPECT_EQ(scene.RootCount(), 0);
    // Every error is reported, not just the first.
    EXPECT_EQ(error,
              "content/scenes/T.json: /objects/1/components/0/count: expected a whole number, got a string (\"x\")\n"
              "content/scenes/T.json: /objects/1/components/1/nope: unknown field \"nope\" of Holder");
    // The root count covers only this scene's top level. This search would also find a Holder that
    // was created for Good and left elsewhere in the engine.
    EXPECT_EQ(engine().FindObjectOfType<Holder>(true), nullptr);
}

TEST_F(SceneLoaderTest, TemplateInstancesTakeOverridesAndKeepTheirReferencesInside) {
    // Managers is listed first but points into Cover1, which comes later, so references can be
    // resolved only once the whole scene is known. An override key without a colon means a
    // component on the instance's root; "Lid:Holder" means the Holder on the child Lid.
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
    // The ":Counter" suffix selects a component on the object the path leads to, and it follows
    // the renamed root just as the plain object reference does.
    EXPECT_EQ(cover1.counter.Get(), Object("/Cover1/Lid").GetComponent<Counter>());
    EXPECT_EQ(Object("/Cover1").GetTransform().LocalPosition(), Vec3(1, 2, 3));
    const auto lidHolders = Object("/Cover1/Lid").GetComponents<Holder>();
    // The override must change the template's own Holder and not add a second one. The assertion
    // stops the test here, since the next lines index the list.
    ASSERT_EQ(lidHolders.size(), 1u);
    EXPECT_EQ(lidHolders[0]->label, "override");
    EXPECT_FALSE(lidHolders[0]->Enabled());
    // Children given on the instance are added next to those of the template, so Extra and Lid
    // both exist under Cover1.
    EXPECT_NE(engine().Find("/Cover1/Extra", true), nullptr);

    const Holder& cover2 = Must<Holder>("/Cover2");
    EXPECT_EQ(cover2.target.Get(), &Object("/Cover2/Lid"));  // each instance points at its own child
    // 1.0 is Holder's default speed. Cover1's override of 5 must not leak into the template or
    // into later instances of it.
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
    // The Counter case fails although Lid has one, because a key without an object name looks at
    // the root only. Override keys are checked even when their body is empty, as with Ghost and
    // Hinge. A mistake inside a template is reported at its place in the template file, with the
    // instance in brackets; a template that cannot be parsed is reported at the instance, followed
    // by the position in the template.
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
        // Managers takes index 0, which is why the instance is always at /objects/1. It also gives
        // the "reaching" template a real object to point at, so that case fails because of the
        // template's boundary and not because the object is absent.
        EXPECT_THAT(BuildErrors(std::string(R"({"objects": [{"name": "Managers"}, )") + c.instance + "]}"),
                    ElementsAre(c.error));
    }
}

TEST_F(SceneLoaderTest, ObjectsNestUpToTheLimitAndNoDeeper) {
    using content::kMaxObjectDepth;
    EXPECT_THAT(BuildErrors(SceneOf(Chain(kMaxObjectDepth))), IsEmpty());
    // The error is placed at the children member of the deepest object still allowed, level 128,
    // not at the object that is too deep. The message spells out 128, so a change of
    // kMaxObjectDepth needs a change of this text too.
    EXPECT_THAT(BuildErrors(SceneOf(Chain(kMaxObjectDepth + 1))),
                ElementsAre("content/scenes/T.json: " + ChainPath(kMaxObjectDepth, "/objects/0") +
                            "/children: objects are nested more than 128 levels deep"));

    // A template's tree counts from the level of its instance.
    Write("templates/tower.json", "{\"object\": " + Chain(100) + "}");
    // The instance is the last of 128 - 99 = 29 levels and is itself level 1 of the tower. The
    // tower's other 99 levels end exactly at 29 + 99 = 128.
    EXPECT_THAT(BuildErrors(SceneOf(Chain(kMaxObjectDepth - 99, R"({"template": "tower"})"))), IsEmpty());
    // One level lower, the instance is at 30 and the tower's level 99 is at 128. Its child would
    // be the 129th, so the path inside the template stops at level 99.
    EXPECT_THAT(BuildErrors(SceneOf(Chain(kMaxObjectDepth - 98, R"({"template": "tower"})"))),
                ElementsAre("content/templates/tower.json: " + ChainPath(99, "/object") +
                            "/children: objects are nested more than 128 levels deep (in the instance at "
                            "content/scenes/T.json: " +
                            ChainPath(kMaxObjectDepth - 98, "/objects/0") + "/template)"));
}

TEST_F(SceneLoaderTest, TemplateInstancesNestUpToTheLimit) {
    // t0's root is an instance of t1, whose root is an instance of t2, ... the last is a plain object.
    const int last = content::kMaxTemplateNesting;
    // Writes t0 to t31, each pointing to the next; t32 ends the chain. Starting from t1 nests 32
    // instances, which is the limit, and starting from t0 nests 33.
    for (int i = 0; i < last; ++i)
        Write("templates/t" + std::to_string(i) + ".json",
              "{\"object\": {\"template\": \"t" + std::to_string(i + 1) + "\"}}");
    Write("templates/t" + std::to_string(last) + ".json", R"({"object": {"name": "Last"}})");
    EXPECT_THAT(BuildErrors(SceneOf(R"({"template": "t1"})")), IsEmpty());
    const std::vector<std::string> errors = BuildErrors(SceneOf(R"({"template": "t0"})"));
    // Guards the access to errors[0]. Only the start of the message is compared, so the part that
    // tells where the instances are is left open.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], ::testing::StartsWith("content/templates/t31.json: /object/template: template instances "
                                                 "are nested more than 32 deep (at \"t32\")"));
}

TEST_F(SceneLoaderTest, JsonNestedPastItsLimitIsRefusedWithItsPosition) {
    // Five levels lead to the field; brackets in texts and comments do not count.
    const std::string prefix = R"(/* [[[[ */ {"objects": [{"name": "[[[[{{{{", "components": [{"type": "Holder", )"
                               R"("anything": )";
    // The five closing characters match the five levels that the prefix opens: scene, objects,
    // object, components and component.
    auto nested = [&](int levels) { return prefix + std::string(levels, '[') + std::string(levels, ']') + "}]}]}"; };
    // 512 - 5 = 507 levels remain for the field's value. At that depth the text still parses, so
    // the error comes from the field's type; one bracket more and the parser refuses it.
    const int fieldLevels = content::kMaxJsonDepth - 5;
    EXPECT_THAT(BuildErrors(nested(fieldLevels)),
                ElementsAre(HasSubstr("/objects/0/components/0/anything: expected an object reference")));
    // The prefix is a single line and columns count from 1, so the column is the prefix's length
    // plus 508, the place of the first bracket over the limit.
    EXPECT_THAT(BuildErrors(nested(fieldLevels + 1)),
                ElementsAre("content/scenes/T.json:1:" + std::to_string(prefix.size() + fieldLevels + 1) +
                            ": arrays and objects are nested more than 512 levels deep"));

    // Far past every limit: an error, not a crash.
    Write("scenes/Deep.json", SceneOf(Chain(10000)));
    // Each object of a chain costs two JSON levels, its own and its children array. Object 128 is
    // at level 2 * 128 + 1 = 257, so the object limit is met first in moderately deep files, while
    // 10000 objects run into the JSON limit.
    std::string error;
    EXPECT_FALSE(
        content::BuildSceneFromFile(engine(), Scratch(), engine().Options().contentDir / "scenes/Deep.json", &error));
    EXPECT_THAT(error, HasSubstr("arrays and objects are nested more than 512 levels deep"));
}

TEST_F(SceneLoaderTest, AReferenceThroughTwoSiblingsOfOneNameIsAnError) {
    Write("templates/twins.json", R"({"object": {"name": "Twins", "children": [{"name": "Lid"}, {"name": "Lid"}]}})");
    struct Case {
        const char* objects;
        const char* error;  // empty: none
    };
    // In the second case only one of the two Bs has a C, but the loader does not pick the one that
    // would lead on. Twins that come from a template are named with the template's file, since
    // their paths do not exist in the scene file. The last case shows that override keys follow
    // the same rule.
    const Case cases[] = {
        {R"({"name": "M", "components": [{"type": "Holder", "target": "@/Level1"}]},
            {"name": "Level1"}, {"name": "Level1"})",
         R"(/objects/0/components/0/target: "@/Level1" is ambiguous: /objects/1 and /objects/2 are both named )"
         R"("Level1")"},
        {R"({"name": "M", "components": [{"type": "Holder", "target": "@/A/B/C"}]},
            {"name": "A", "children": [{"name": "B"}, {"name": "B", "children": [{"name": "C"}]}]})",
         R"(/objects/0/components/0/target: "@/A/B/C" is ambiguous: /objects/1/children/0 and /objects/1/children/1 )"
         R"(are both named "B")"},
        // Twins the path does not go through are fine.
        {R"({"name": "M", "components": [{"type": "Holder", "target": "@/A/C"}]},
            {"name": "A", "children": [{"name": "B"}, {"name": "B"}, {"name": "C"}]})",
         ""},
        {R"({"name": "M", "components": [{"type": "Holder", "target": "@/Cover/Lid"}]},
            {"template": "twins", "name": "Cover"})",
         R"(/objects/0/components/0/target: "@/Cover/Lid" is ambiguous: content/templates/twins.json: )"
         R"(/object/children/0 and content/templates/twins.json: /object/children/1 are both named "Lid")"},
        {R"({"template": "twins", "overrides": {"Lid:Holder": {}}})",
         R"(/objects/0/overrides/Lid:Holder: "Lid" is ambiguous: content/templates/twins.json: /object/children/0 )"
         R"(and content/templates/twins.json: /object/children/1 are both named "Lid")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.objects);
        const std::vector<std::string> errors = BuildErrors(SceneOf(c.objects));
        // An empty text marks a scene that must build without errors; comparing it as a message
        // would demand one error holding just the file name.
        if (*c.error)
            EXPECT_THAT(errors, ElementsAre(std::string("content/scenes/T.json: ") + c.error));
        else
            EXPECT_THAT(errors, IsEmpty());
    }
}

}  // namespace
}  // namespace engine::test
