// An object's structure stamp moves whenever its subtree changes shape (what a cached walk over the subtree relies
// on), and stays while only poses, names or other subtrees change.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

class Plain final : public Component {
    SOAK_COMPONENT(Plain)
};
REFLECT_COMPONENT(Plain);

/// A change made to `leaf` (or elsewhere), with a way to end the frame between steps of it.
struct StampCase {
    std::string what;
    std::function<void(Engine&, const std::function<void()>& step, SceneObject& leaf, SceneObject& other)> change;
    bool moves;
};

TEST_F(EngineFixture, TheStructureStampMovesOnEveryChangeOfShapeBelow) {
    const std::vector<StampCase> cases = {
        {"deactivated", [](auto&, auto&, SceneObject& leaf, auto&) { leaf.SetActive(false); }, true},
        {"reactivated",
         [](auto&, const auto& step, SceneObject& leaf, auto&) {
             leaf.SetActive(false);
             step();
             leaf.SetActive(true);
         },
         true},
        {"a component added", [](auto&, auto&, SceneObject& leaf, auto&) { leaf.AddComponent<Plain>(); }, true},
        {"a component destroyed",
         [](auto&, const auto& step, SceneObject& leaf, auto&) {
             auto* plain = leaf.AddComponent<Plain>();
             step();
             Destroy(plain);
         },
         true},
        {"a child made", [](Engine& e, auto&, SceneObject& leaf, auto&) { e.CreateObject("New", &leaf); }, true},
        {"moved to another parent", [](auto&, auto&, SceneObject& leaf, SceneObject& other) { leaf.SetParent(&other); },
         true},
        {"moved among its siblings", [](auto&, auto&, SceneObject& leaf, auto&) { leaf.SetSiblingIndex(1); }, true},
        {"destroyed", [](auto&, auto&, SceneObject& leaf, auto&) { Destroy(leaf); }, true},
        {"moved",
         [](auto&, auto&, SceneObject& leaf, auto&) {
             leaf.GetTransform().SetLocalPosition({1, 2, 3});
         },
         false},
        {"renamed", [](auto&, auto&, SceneObject& leaf, auto&) { leaf.SetName("Renamed"); }, false},
        {"something else changed", [](Engine& e, auto&, auto&, SceneObject& other) { e.CreateObject("X", &other); },
         false},
    };
    for (const StampCase& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        SceneObject& root = engine().CreateObject("Root");
        SceneObject& mid = engine().CreateObject("Mid", &root);
        SceneObject& leaf = engine().CreateObject("Leaf", &mid);
        engine().CreateObject("Sibling", &mid);
        SceneObject& other = engine().CreateObject("Other");
        Step();
        const uint64_t rootBefore = root.StructureStamp();
        const uint64_t midBefore = mid.StructureStamp();
        c.change(
            engine(), [this] { Step(); }, leaf, other);
        Step();  // destroys happen at the end of the frame
        EXPECT_EQ(root.StructureStamp() != rootBefore, c.moves);
        EXPECT_EQ(mid.StructureStamp() != midBefore, c.moves);
    }
}

}  // namespace
}  // namespace engine::test
