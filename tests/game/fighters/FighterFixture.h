#pragma once
// FighterFixture: a small arena built in code for fighter tests. A walkable ground with a baked nav mesh, optional
// boxes (walls, covers, props) on chosen layers, fighters with everything the core expects, and plain targets.
//
//   class MyTest : public game::test::FighterFixture {};
//   TEST_F(MyTest, Patrols) {
//       BuildArena();
//       AddBox("Wall", {0, 1, 5}, {6, 2, 0.4f}, kObstacleLayer);   // carves the mesh
//       game::test::FighterOptions o;
//       game::NormalStateBehaviour* patrol = nullptr;
//       o.configure = [&](game::TovekAI& ai) {
//           ai.useNormalStateOnAwake = true;
//           patrol = &AddBehaviour<game::NormalStateBehaviour>(ai, &game::TovekAI::normalStateBehaviour);
//       };
//       game::TovekAI& ai = SpawnFighter(o);
//       Step();   // the fighter starts on the first frame and enables its slot
//   }
//
// Layers: ground 8, fighters 9 (kFighterLayer), enemies/targets 10 (kTargetLayer), obstacles 11. A fighter is a root
// object (tag and layer from its options) with a CapsuleCollider (radius 0.3, height 2, centre 1 m up), a
// NavMeshAgent (radius 0.25, height 2), an Animator whose controller holds the option's state names in layer 0,
// an AudioSource (the voice) and TovekAI; with `ragdoll`, a small rig (Hips, Spine, Head, two arms) of box
// colliders with rigid bodies below it, and `hipBone` set to Hips. Fighters are built detached, configured, then
// woken as one batch, as a loaded scene would be: `configure` runs before wake, and is the place to add behaviours.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/fighters/TovekAI.h"
#include "tests/common/GameFixture.h"

namespace game::test {

inline constexpr int kGroundLayer = 8;
inline constexpr int kFighterLayer = 9;
inline constexpr int kTargetLayer = 10;
inline constexpr int kObstacleLayer = 11;

struct ArenaOptions {
    /// Edge of the square ground, metres (centred on the origin, top at y = 0).
    float groundSize = 40.0f;
};

struct FighterOptions {
    std::string name = "Fighter";
    engine::Vec3 position{0.0f};
    /// Facing, degrees about the vertical (0 looks along +Z).
    float yaw = 0.0f;
    std::string tag = "Enemy";
    int layer = kFighterLayer;
    /// States of the animator controller (layer 0), 1 s looping clips each.
    std::vector<std::string> animStates = {"Idle", "Walk", "Run", "TurnLeft", "TurnRight", "Hit", "Death", "Shoot"};
    /// Adds the ragdoll rig and sets hipBone.
    bool ragdoll = false;
    /// Runs on the fighter before anything wakes (set fields, slots of objects you built, layers...).
    std::function<void(TovekAI&)> configure;
};

class FighterFixture : public engine::test::GameFixture {
protected:
    FighterFixture();

    /// The arena scene (made active) with its ground; call once, first.
    engine::SceneObject& BuildArena(const ArenaOptions& options = {});
    engine::Scene& Arena() { return *arena_; }
    /// A box with a BoxCollider, centred at `center`; with `carve` it also cuts the nav mesh (re-baked at once).
    engine::SceneObject& AddBox(std::string name, engine::Vec3 center, engine::Vec3 size, int layer,
                                std::string tag = "Untagged", bool carve = true);
    /// Bakes the arena's nav mesh again (after moving boxes).
    void Bake();
    /// A fighter per the options; see the top. The fighter's start runs at the next frame.
    TovekAI& SpawnFighter(const FighterOptions& options = {});
    /// A character that is not a fighter: a root with a CapsuleCollider (radius 0.3, height 2, centre 1 m up).
    engine::SceneObject& AddTarget(std::string name, engine::Vec3 position, std::string tag = "Player",
                                   int layer = kTargetLayer);
    /// Adds a behaviour component to the fighter's object and, when `slot` is given, puts it in that slot. Called
    /// from `configure`, the behaviour wakes with the fighter, which holds it off until its state picks it (as in a
    /// template). Called on a live fighter, the behaviour is switched off right after it is added (so it sees one
    /// enable and one disable) and the fighter's next CheckState decides.
    template <class B>
    B& AddBehaviour(TovekAI& fighter, TovekAI::Slot TovekAI::*slot = nullptr) {
        B* behaviour = fighter.Object().AddComponent<B>();
        if (slot) fighter.*slot = behaviour;
        if (building_ != &fighter.Object()) behaviour->SetEnabled(false);
        return *behaviour;
    }
    /// A clip asset "name" of `length` seconds ("clip:name").
    void RegisterClip(const std::string& name, float length = 1.0f);
    /// The registered controller name holding `states` (one controller per distinct list).
    std::string ControllerWith(const std::vector<std::string>& states);

private:
    engine::Scene* arena_ = nullptr;
    const engine::SceneObject* building_ = nullptr;  // the fighter whose `configure` runs
    int controllers_ = 0;
};

}  // namespace game::test
