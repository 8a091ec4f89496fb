#pragma once
// Fixture of the animation tests: an engine over a small content folder (controllers and clips written below), the
// animation components registered, and a probe component that records what animators call on their object.

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {

/// Receives animation events (Count, Record) and the root-motion and IK hooks.
class AnimProbe final : public Component {
    SOAK_COMPONENT(AnimProbe)
public:
    int total = 0;
    std::vector<std::string> records;
    int moves = 0;
    std::vector<int> ikLayers;

    void Count(int n) { total += n; }
    void Record(std::string_view text) { records.emplace_back(text); }
    /// Takes the controller away from the object's animator (an event handler that swaps controllers).
    void DropController();
    void OnAnimatorMove() override { ++moves; }
    void OnAnimatorIK(int layer) override { ikLayers.push_back(layer); }
};

/// Holds the content folder; a base of the fixture so it exists before the engine does.
struct AnimContent {
    AnimContent();
    TempDir dir;
};

class AnimTest : protected AnimContent, public EngineFixture {
protected:
    AnimTest();

    /// A root object "/<name>" with an Animator playing `controllerName` ("" for none), an AnimProbe, and a small rig
    /// below it (rig/mixamorig:Hips/Spine/Head, rig/mixamorig:Hips/Grip). `extra` is appended to the animator's JSON.
    Animator& Spawn(std::string_view name, std::string_view controllerName, std::string_view extra = "");
    AnimProbe& Probe(std::string_view name) { return Get<AnimProbe>("/" + std::string(name)); }
};

}  // namespace engine::test
