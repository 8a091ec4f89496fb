// Field values read from content (every field kind, enums, records), bad values with their file and JSON path, and
// operations called by name through bound events.

#include <gmock/gmock.h>

#include <cmath>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Reflect.h"
#include "engine/core/BoundEvent.h"
#include "tests/engine/content/ContentTestFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets a new content folder holding one template and one clip, the targets that fields
// such as "template:crate" and "testclip:splash" need in order to resolve.
class ReflectTest : public ContentTest {
protected:
    ReflectTest() {
        Write("templates/crate.json", R"({"object": {"name": "Crate"}})");
        // The folder gives the asset type and the file name gives the asset's name, so
        // "testclip:splash" leads here. The length is read back through the field that refers to
        // the clip.
        Write("assets/testclips/splash.json", R"({"length": 1.5})");
    }

    /// A scene with A (a Holder with `fields`) and B (a Counter); C is a plain object.
    static std::string SceneWithHolder(std::string_view fields) {
        // The comma is added only when there are fields, because a trailing one would break the
        // JSON. A comes first, so its Holder is at /objects/0/components/0, which the expected
        // error paths rely on. B and C come after it, so references to them point forward in the
        // file.
        return R"({"objects": [
            {"name": "A", "components": [{"type": "Holder")" +
               std::string(fields.empty() ? "" : ", ") + std::string(fields) + R"(}]},
            {"name": "B", "components": [{"type": "Counter"}]},
            {"name": "C"}]})";
    }
};

TEST_F(ReflectTest, ReadsEveryFieldKind) {
    // One Holder takes a value of each kind in a single load. The value 200 for "small" would not
    // fit a signed byte, and the null inside "targets" tests an empty slot in the middle of a
    // list.
    LoadScene(SceneWithHolder(R"(
        "flag": true, "count": 7, "small": 200, "speed": 2.5, "precise": 0.125, "label": "hello",
        "mode": "Story", "unnamed": 1, "size": [1, 2], "offset": [1, 2, 3], "turn": [0, 90, 0],
        "tint": "#FF000080", "mask": [0, 2], "spawn": "template:crate", "clip": "testclip:splash",
        "target": "@/C", "anchor": "@/B", "counter": "@/B:Counter", "anything": "@/B",
        "targets": ["@/A", null, "@/C"],
        "rows": [{"id": 1, "object": "@/B"}, {"id": 2, "label": "second"}],
        "table": {"rows": [{"id": 9}], "limit": 0.5},
        "pair": [4, 5], "maybe": 6, "secret_": 42)"));
    const Holder& h = Must<Holder>("/A");
    EXPECT_TRUE(h.flag);
    EXPECT_EQ(h.count, 7);
    EXPECT_EQ(h.small, 200);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
    EXPECT_DOUBLE_EQ(h.precise, 0.125);
    EXPECT_EQ(h.label, "hello");
    EXPECT_EQ(h.mode, Mode::Story);
    EXPECT_EQ(h.unnamed, Unnamed::One);
    EXPECT_EQ(h.size, Vec2(1, 2));
    EXPECT_EQ(h.offset, Vec3(1, 2, 3));
    const Vec3 turned = h.turn * math::Forward();  // yaw 90 turns +Z to +X
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
    // The last two hex digits are alpha: 80 in hex is 128.
    EXPECT_EQ(h.tint, Color::FromRgba32(255, 0, 0, 128));
    // The list names bit positions, not values: bits 0 and 2 give 1 + 4 = 5.
    EXPECT_EQ(static_cast<int>(h.mask), 5);
    EXPECT_EQ(h.spawn.name, "crate");
    ASSERT_TRUE(h.clip);
    EXPECT_FLOAT_EQ(h.clip->length, 1.5f);
    EXPECT_EQ(h.target.Get(), &Object("/C"));
    // The same text "@/B" gives a transform here and the object itself for "anything". The type of
    // the field decides what a path without a component name means.
    EXPECT_EQ(h.anchor.Get(), &Object("/B").GetTransform());
    EXPECT_EQ(h.counter.Get(), Object("/B").GetComponent<Counter>());
    EXPECT_EQ(h.anything.Get(), &Object("/B"));
    // The null keeps its place, so the list still has three entries and the later ones do not move
    // up.
    EXPECT_THAT(h.targets, ElementsAre(&Object("/A"), nullptr, &Object("/C")));
    ASSERT_EQ(h.rows.size(), 2u);
    EXPECT_EQ(h.rows[0].id, 1);
    EXPECT_EQ(h.rows[0].object.Get(), &Object("/B"));
    EXPECT_EQ(h.rows[0].label, "row");  // not given: the record's default
    EXPECT_EQ(h.rows[1].label, "second");
    ASSERT_EQ(h.table.rows.size(), 1u);
    EXPECT_EQ(h.table.rows[0].id, 9);
    EXPECT_EQ(h.table.limit, 0.5f);
    EXPECT_EQ(h.pair, (std::array<int, 2>{4, 5}));
    EXPECT_EQ(h.maybe, 6);
    EXPECT_EQ(h.Secret(), 42);
}

TEST_F(ReflectTest, EnumsReadByNameOrByNumber) {
    // A row with an error text is checked for that error alone; its expected mode is not compared,
    // since the loop moves on first.
    struct Case {
        const char* value;
        Mode expected;
        const char* error;  // empty: no error
    };
    const Case cases[] = {
        {R"("Waves")", Mode::Waves, ""},
        {"1", Mode::Story, ""},
        {"7", static_cast<Mode>(7), ""},  // numbers are taken as they are, like stored ids
        {R"("Arcade")", Mode::Casual, "unknown Mode value \"Arcade\" (one of Casual, Story, Waves)"},
        {"true", Mode::Casual, "expected a number or a value name of Mode, got a boolean (true)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Builds the scene once just to collect its errors. Nothing from this build stays alive,
        // so a row that should succeed is loaded again below to read its value.
        const std::vector<std::string> errors = BuildErrors(SceneWithHolder(std::string(R"("mode": )") + c.value));
        if (*c.error) {
            EXPECT_THAT(errors,
                        ElementsAre("content/scenes/T.json: /objects/0/components/0/mode: " + std::string(c.error)));
            continue;
        }
        EXPECT_THAT(errors, ::testing::IsEmpty());
        Scene& scene = LoadScene(SceneWithHolder(std::string(R"("mode": )") + c.value), c.value);
        // Reached through the scene just returned and not by path, so each row reads its own
        // object. Root 0 is A.
        const Holder* holder = scene.Roots()[0]->GetComponent<Holder>();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->mode, c.expected);
    }
    // An enum registered without value names can be written only as a number, as "unnamed": 1 is
    // in the test above.
    EXPECT_THAT(BuildErrors(SceneWithHolder(R"("unnamed": "One")")),
                ElementsAre(HasSubstr("this enum has no value names; write its number instead of \"One\"")));
}

TEST_F(ReflectTest, BadValuesNameTheFileAndThePath) {
    // The path is relative to the Holder; the loop puts the file name and the component's position
    // in front of it.
    struct Case {
        const char* fields;
        const char* path;
        const char* message;
    };
    // Each row holds exactly one mistake and must give exactly one error. The path goes as deep as
    // the fault: a bad element names its index, as in "offset/1", while a wrong length names the
    // whole array, as in "offset".
    const Case cases[] = {
        {R"("nope": 1)", "nope", R"(unknown field "nope" of Holder)"},
        {R"("count": "3")", "count", R"(expected a whole number, got a string ("3"))"},
        {R"("count": 2.5)", "count", "expected a whole number, got 2.5"},
        {R"("small": 300)", "small", "300 is out of range [0, 255]"},
        {R"("flag": 1)", "flag", "expected true or false, got a number (1)"},
        {R"("offset": [1, 2])", "offset", "expected an array of 3 numbers (it has 2), got an array"},
        {R"("offset": [1, "x", 3])", "offset/1", R"(expected a number, got a string ("x"))"},
        {R"("tint": "red")", "tint", R"(expected a colour "#RRGGBB" or "#RRGGBBAA", got "red")"},
        {R"("pair": [1])", "pair", "expected an array of 2, got an array"},
        {R"("mask": [3, 40])", "mask/1", "40 is out of range [0, 31]"},
        {R"("rows": [{"id": 1}, {"nope": 2}])", "rows/1/nope", R"(unknown field "nope" of Row)"},
        {R"("table": {"rows": [{"object": "@/Gone"}]})", "table/rows/0/object", R"(no object at "@/Gone")"},
        {R"("target": "C")", "target", R"(expected an object reference "@/Path" or "@/Path:Type", got "C")"},
        {R"("target": "@/Level4")", "target", R"(no object at "@/Level4")"},
        {R"("target": "@/B:Counter")", "target",
         R"("@/B:Counter" names a Counter; this field takes an object (write "@/B"))"},
        {R"("counter": "@/A:Holder")", "counter", R"("@/A:Holder" is a Holder, not a Counter)"},
        {R"("counter": "@/C")", "counter", R"(no Counter on "@/C")"},
        {R"("anything": "@/B:Ghost")", "anything", R"(unknown component type "Ghost" in "@/B:Ghost")"},
        {R"("anything": "@/C:Counter")", "anything", R"(no Counter on "@/C")"},
        {R"("spawn": "template:nope")", "spawn", R"(unknown template "nope")"},
        {R"("spawn": "crate")", "spawn", R"(expected "template:<name>", got "crate")"},
        {R"("clip": "testclip:nope")", "clip", R"(unknown testclip "nope")"},
        {R"("clip": "material:splash")", "clip", R"(expected "testclip:<name>", got "material:splash")"},
        {R"("onUse": [{"target": "@/B:Counter", "operation": "Nope"}])", "onUse/0/operation",
         R"(unknown operation "Nope" of Counter)"},
        {R"("onUse": [{"target": "@/B:Counter", "operation": "Add"}])", "onUse/0",
         R"("Add" needs a whole-number argument)"},
        {R"("onUse": [{"target": "@/B:Counter", "operation": "Bump", "argument": 1}])", "onUse/0/argument",
         R"("Bump" takes no argument)"},
        {R"("onUse": [{"target": "@/B:Counter", "operation": "Toggle", "argument": "yes"}])", "onUse/0/argument",
         R"(expected true or false, got a string ("yes"))"},
        {R"("onUse": [{"target": "@/C", "operation": "Bump"}])", "onUse/0/operation",
         R"(unknown operation "Bump" of an object (SetActive or Destroy; name a component with "@/Path:Type"))"},
        {R"("onUse": [{"operation": "Bump"}])", "onUse/0/target", R"(a bound call needs a target "@/Path[:Type]")"},
    };
    // For the row with [1, "x", 3] the full text begins "content/scenes/T.json:
    // /objects/0/components/0/offset/1: ". ElementsAre compares the whole list, so a second error
    // caused by the first would fail the row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        EXPECT_THAT(
            BuildErrors(SceneWithHolder(c.fields)),
            ElementsAre(std::string("content/scenes/T.json: /objects/0/components/0/") + c.path + ": " + c.message));
    }
}

TEST_F(ReflectTest, BoundEventCallsOperationsByNameInOrder) {
    // Each call stores its own argument, so the two Adds on the same target stay separate calls
    // with 5 and 2. Toggle is marked dynamic and stores none.
    LoadScene(SceneWithHolder(R"("onUse": [
        {"target": "@/B:Counter", "operation": "Bump"},
        {"target": "@/B:Counter", "operation": "Add", "argument": 5},
        {"target": "@/B:Counter", "operation": "Add", "argument": 2},
        {"target": "@/B:Counter", "operation": "Scale", "argument": 3},
        {"target": "@/B:Counter", "operation": "Load", "argument": "Home"},
        {"target": "@/B:Counter", "operation": "Give", "argument": "@/A"},
        {"target": "@/B:Counter", "operation": "Twice"},
        {"target": "@/B:Counter", "operation": "Toggle", "dynamic": true},
        {"target": "@/C", "operation": "SetActive", "argument": false}])"));
    Counter& counter = Must<Counter>("/B");
    // The value passed here goes to the dynamic call; the others keep the arguments written in the
    // scene. SetActive, for instance, still receives its stored false and switches C off.
    Must<Holder>("/A").onUse.Invoke(true);
    EXPECT_EQ(counter.calls, 1);
    // The sum 5 + 2 shows that both Add calls ran, each with its own argument.
    EXPECT_EQ(counter.total, 7);
    EXPECT_FLOAT_EQ(counter.scale, 3.0f);  // a whole number is fine for a float argument
    EXPECT_EQ(counter.text, "load:Home");  // the string overload chosen with OPERATION_AS
    EXPECT_EQ(counter.given.Get(), &Object("/A"));
    EXPECT_TRUE(counter.flag);  // the raised value, not a stored one
    EXPECT_FALSE(Object("/C").ActiveSelf());
}

TEST_F(ReflectTest, OperationsAreCallableByNameFromCode) {
    LoadScene(SceneWithHolder(""));
    Counter& counter = Must<Counter>("/B");
    // The result tells whether the operation was found and its argument accepted, so a caller
    // working by name has to look at it; a mismatch does not throw.
    EXPECT_TRUE(counter.CallOperation("SetText", std::string("plain")));
    EXPECT_EQ(counter.text, "plain");
    EXPECT_TRUE(counter.CallOperation("SetMode", 2));
    EXPECT_EQ(counter.total, 2);
    EXPECT_FALSE(counter.CallOperation("Add", std::string("five")));  // does not fit: refused and logged
    // Still the 2 set by SetMode: a refused call leaves the component as it was.
    EXPECT_EQ(counter.total, 2);

    const OperationInfo* bump = Counter::StaticType().FindOperation("Bump");
    ASSERT_NE(bump, nullptr);
    EXPECT_EQ(bump->argKind, ArgKind::None);
    // Spelling out the pointer type fixes the signature, so the bytes compared below belong to the
    // method without arguments.
    void (Counter::*method)() = &Counter::Bump;
    // The size is asserted before memcmp, which reads that many bytes from both sides and would
    // run past a shorter key. Pointers to members differ in size between platforms, so the size is
    // taken from the variable and not written as a number.
    ASSERT_EQ(bump->memberKey.size(), sizeof(method));  // delayed calls name their method through these bytes
    EXPECT_EQ(std::memcmp(bump->memberKey.data(), &method, sizeof(method)), 0);
    EXPECT_EQ(Counter::StaticType().FindOperation("Load")->argKind, ArgKind::String);
    EXPECT_EQ(Counter::StaticType().FindOperation("Give")->argKind, ArgKind::Object);
}

TEST_F(ReflectTest, DerivedTypesTakeTheirBaseFieldsAndOperations) {
    // Fields of the base and of Box itself are written side by side in one object; content does
    // not say which type a field comes from. Marker has no fields to give and is written with its
    // type alone.
    LoadScene(R"({"objects": [{"name": "Crate", "components": [
        {"type": "Box", "isTrigger": true, "size": [2, 1, 1], "face": "Back"}, {"type": "Marker"}]}]})");
    Box& box = Must<Box>("/Crate");
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.size, Vec3(2, 1, 1));
    EXPECT_EQ(box.face, Box::Face::Back);
    EXPECT_EQ(EnumName(Box::Face::Back), "Back");
    // Found through Box although the test is about what a type takes from its base; the count
    // below shows that the call ran on this object.
    EXPECT_TRUE(box.CallOperation("Ping"));
    EXPECT_EQ(box.pings, 1);
    EXPECT_EQ(Box::StaticType().name, "Box");
    // A type without fields is still registered and can be created from content, as the last check
    // shows.
    EXPECT_TRUE(Marker::StaticType().fields.empty());
    EXPECT_NE(Object("/Crate").GetComponent<Marker>(), nullptr);
}

/// A scene with one Ruled given `fields`.
std::string RuledScene(const std::string& fields) {
    // The comma after the type is fixed here, unlike in SceneWithHolder, so the fields must not be
    // empty. The test that needs a bare Ruled writes its scene out in full.
    return R"({"objects": [{"name": "A", "components": [{"type": "Ruled", )" + fields + "}]}]}";
}

TEST_F(ReflectTest, ValuesThatBreakARuleAreErrorsAtTheirPath) {
    struct Case {
        const char* fields;
        const char* error;  // after "/objects/0/components/0/"; empty: none
    };
    // Rows on the limits pin down which bounds are inclusive: 1 passes for "id" and 0 for "ratio",
    // while 0 fails for "speed" and 180 for "angle". In a list the rule applies to each element,
    // so the error for [1, -2, 0] is at prices/1. A null "limit" has no value to check.
    const Case cases[] = {
        {R"("id": 0)", "id: must be at least 1, got 0"},
        {R"("id": 1)", ""},
        {R"("speed": 0)", "speed: must be greater than 0, got 0"},
        {R"("ratio": 1.5)", "ratio: must be between 0 and 1, got 1.5"},
        {R"("ratio": 0)", ""},
        {R"("count": 11)", "count: must be at most 10, got 11"},
        {R"("angle": 180)", "angle: must be less than 180, got 180"},
        {R"("prices": [1, -2, 0])", "prices/1: must be at least 0, got -2"},
        {R"("limit": -1)", "limit: must be at least 0, got -1"},
        {R"("limit": null)", ""},
        {R"("stages": [])", "stages: must not be empty"},
        {R"("stages": [{"stageId": 2}, {"stageId": -1}])", "stages/1/stageId: must be at least 1, got -1"},
        // Every float and double is finite unless its field says otherwise.
        {R"("plain": 1e308)", "plain: 1e+308 is too large for this field (finite numbers only)"},
        {R"("speed": -1e39)", "speed: -1e+39 is too large for this field (finite numbers only)"},
        {R"("reach": 1e308)", ""},
        {R"("ratio": 1e308)", "ratio: must be between 0 and 1, got 1e+308"},  // a double holds it
        // A value that cannot be read is one error, not one more for its rules.
        {R"("id": "one")", R"(id: expected a whole number, got a string ("one"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Exactly one error is expected for a bad row, which also shows that a value failing to
        // convert is not passed on to its rules.
        const std::vector<std::string> errors = BuildErrors(RuledScene(c.fields));
        if (*c.error)
            EXPECT_THAT(errors, ElementsAre("content/scenes/T.json: /objects/0/components/0/" + std::string(c.error)));
        else
            EXPECT_THAT(errors, ::testing::IsEmpty());
    }
    // 1e308 fits a double but is far above the largest float, about 3.4e38, so it becomes infinity
    // when stored. Only a field that allows this accepts it; "plain" refuses the same number.
    LoadScene(RuledScene(R"("reach": 1e308)"));
    EXPECT_TRUE(std::isinf(Must<Ruled>("/A").reach));

    // Floats inside vectors, colours and bound-call arguments too.
    EXPECT_THAT(BuildErrors(SceneWithHolder(R"("offset": [0, 1e39, 0])")),
                ElementsAre("content/scenes/T.json: /objects/0/components/0/offset/1: 1e+39 is too large for this "
                            "field (finite numbers only)"));
    // Arguments are checked while the scene is built and not when the event is raised, so the
    // error can still name the file and the path.
    EXPECT_THAT(BuildErrors(SceneWithHolder(R"("onUse": [{"target": "@/B:Counter", "operation": "Scale",
                                                         "argument": 1e39}])")),
                ElementsAre(HasSubstr("/onUse/0/argument: 1e+39 is too large")));
}

TEST_F(ReflectTest, RulesHoldWhatContentGivesOverridesIncludedNotTheDefaultsItLeaves) {
    // A component that gives no fields has nothing to check, whatever its defaults are. Rules
    // apply to what the content writes, not to the finished object.
    EXPECT_THAT(BuildErrors(R"({"objects": [{"name": "A", "components": [{"type": "Ruled"}]}]})"),
                ::testing::IsEmpty());
    Write("templates/ruled.json", R"({"object": {"name": "R", "components": [{"type": "Ruled"}]}})");
    // The template is valid by itself; the override brings in the bad value. The error therefore
    // names the scene file and the path of the override, not the template.
    EXPECT_THAT(BuildErrors(R"({"objects": [{"template": "ruled", "overrides": {"Ruled": {"id": 0}}}]})"),
                ElementsAre("content/scenes/T.json: /objects/0/overrides/Ruled/id: must be at least 1, got 0"));
}

TEST_F(ReflectTest, AFieldThatBreaksARuleKeepsWhatItHeld) {
    // Here one file holds several clips by name, unlike the one file per clip that the fixture
    // writes. The key "short" is the asset's name and also the first part of the error path.
    Write("assets/testclips.json", R"({"short": {"length": -1}})");
    const Clip* clip = engine().Assets().Get<Clip>("short");
    ASSERT_NE(clip, nullptr);  // an asset with errors is logged and kept as read
    // The rejected -1 is not stored: the field still has the 0 it held before reading.
    EXPECT_FLOAT_EQ(clip->length, 0.0f);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "content/assets/testclips.json: /short/length: must be at least 0, got -1"));
}

TEST_F(ReflectTest, RulesNameListedFields) {
    // Only the name is set and no field is listed, so the rule below refers to a field that the
    // builder does not know.
    TypeInfo info;
    info.name = "Ruled";
    content::TypeBuilder<Ruled> builder(info);
    // A rule must come after the field it applies to. In the wrong order, registration throws at
    // once, so the mistake can't leave a field silently unchecked.
    EXPECT_THROW(builder.Rule("id", &Ruled::id, content::rules::AtLeast(1)), std::logic_error);
}

}  // namespace
}  // namespace engine::test
