/*
 * Supplies the animation tests with content on disk and a way to spawn animated objects over it.
 * The content base writes two controllers and two clips while it is constructed, and the engine
 * base is then built on that folder, so the files are there before anything can load them. Each
 * spawn composes a scene as JSON text, loads it and looks the animator up by path. Clip events
 * reach the probe through the operation names it registers here.
 */
#include "tests/engine/anim/AnimTestFixture.h"

#include <fmt/format.h>

#include "engine/anim/AnimComponents.h"
#include "engine/content/Reflect.h"

namespace engine::test {

// These names are what a clip's "operation" member is matched against. "NoSuch" in the fighter's
// Throw clip is deliberately not among them, which gives the tests an event without a receiver.
REFLECT_COMPONENT(AnimProbe, OPERATIONS(Count, Record, DropController));

// Meant to be called from a clip event, so it runs while the animator is still dispatching the
// events of that frame. If the animator held the last reference, the controller and its clips are
// freed during this call. An object without an animator is left as it is.
void AnimProbe::DropController() {
    if (Animator* animator = GetComponent<Animator>()) animator->SetRuntimeAnimatorController(nullptr);
}

namespace {

// Idle loops (1 s); Run (0.5 s, speed x "Speed") and Walk are reached after Idle's half-way point; any state goes to
// Hit on the trigger and Hit returns to Idle at its end; Throw (1 s loop) has events; "Arms" is an IK layer and
// "Face" plays the clip "Smile", which overrides replace.
constexpr std::string_view kFighter = R"({
  "parameters": [
    { "name": "Run", "type": "Bool" }, { "name": "Go", "type": "Trigger" }, { "name": "Hit", "type": "Trigger" },
    { "name": "Speed", "type": "Float", "default": 1 }, { "name": "Mood", "type": "Int" }
  ],
  "clips": [
    { "name": "Throw", "length": 1, "loop": true,
      "events": [ { "time": 0.5, "operation": "Count", "argument": 1 }, { "time": 0.75, "operation": "NoSuch" } ] },
    { "name": "Smile", "length": 1 }
  ],
  "layers": [
    { "name": "Base Layer", "defaultState": "Idle",
      "states": [
        { "name": "Idle", "length": 1, "loop": true, "tag": "calm" },
        { "name": "Run", "length": 0.5, "loop": true, "speedParameter": "Speed" },
        { "name": "Walk", "length": 1, "loop": true },
        { "name": "Hit", "length": 0.4 },
        { "name": "Throw", "clip": "Throw" }
      ],
      "transitions": [
        { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Run" } ],
          "hasExitTime": true, "exitTime": 0.5, "duration": 0.2 },
        { "from": "Idle", "to": "Walk", "conditions": [ { "parameter": "Go" } ],
          "hasExitTime": true, "exitTime": 0.5, "duration": 0.2 },
        { "from": "Run", "to": "Idle", "conditions": [ { "parameter": "Run", "mode": "IfNot" } ], "duration": 0 },
        { "from": "any", "to": "Hit", "conditions": [ { "parameter": "Hit" } ], "duration": 0 },
        { "from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1 }
      ] },
    { "name": "Arms", "weight": 0, "ikPass": true, "states": [ { "name": "Aim" } ] },
    { "name": "Face", "weight": 0.5, "states": [ { "name": "Smile", "clip": "Smile" } ] }
  ]
})";

// Walks forward at 2 units/s by root motion; its second layer has the IK pass on.
constexpr std::string_view kMover = R"({
  "clips": [ { "name": "Walk", "length": 1, "loop": true, "rootVelocity": [0, 0, 2] } ],
  "layers": [
    { "states": [ { "name": "Walk" } ] },
    { "name": "Upper", "ikPass": true, "states": [ { "name": "Aim" } ] }
  ]
})";

}  // namespace

AnimContent::AnimContent() {
    dir.Write("assets/controllers/fighter.json", kFighter);
    dir.Write("assets/controllers/mover.json", kMover);
    // A file of its own, so tests can fetch it by name as a replacement clip. Its length and event
    // time differ from those of the clips it replaces: played from 0 for 4.2 s, it fires at 1 s
    // and 4 s and adds 20.
    dir.Write("assets/animclips/SmileLeft.json",
              R"({ "length": 3, "loop": true, "events": [ { "time": 1, "operation": "Count", "argument": 10 } ] })");
    // The event sits exactly at the clip's length, and the clip does not loop, so it covers an
    // event due at the moment playback ends.
    dir.Write("assets/animclips/Wave.json",
              R"({ "length": 0.5, "events": [ { "time": 0.5, "operation": "Count", "argument": 5 } ] })");
}

AnimTest::AnimTest() : EngineFixture(FixtureOptions{.contentDir = dir.Path()}) {
    // Both registrations are needed before a spawn, because its scene names the types "Animator"
    // and "AnimProbe".
    AddRegistration([](ComponentRegistry& registry) {
        RegisterAnimComponents(registry);
        registry.Add<AnimProbe>();
    });
}

Animator& AnimTest::Spawn(std::string_view name, std::string_view controllerName, std::string_view extra) {
    // `extra` lands right after the controller value, so a text that is not empty must bring its
    // own leading comma, as in `, "applyRootMotion": true`. The controller "fighter" becomes the
    // quoted "controller:fighter", while an empty name becomes a bare null. Names go in unescaped,
    // so they must not hold quotes or backslashes.
    LoadScene(
        fmt::format(R"({{ "objects": [ {{ "name": "{}", "components": [
        {{ "type": "Animator", "controller": {} {} }}, {{ "type": "AnimProbe" }} ],
        "children": [ {{ "name": "rig", "children": [ {{ "name": "mixamorig:Hips", "children": [
            {{ "name": "Spine", "children": [ {{ "name": "Head" }} ] }}, {{ "name": "Grip" }} ] }} ] }} ] }} ] }})",
                    name, controllerName.empty() ? "null" : fmt::format("\"controller:{}\"", controllerName), extra),
        std::string(name));
    return Get<Animator>("/" + std::string(name));
}

}  // namespace engine::test
