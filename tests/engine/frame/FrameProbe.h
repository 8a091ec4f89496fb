#pragma once
// A component that writes what the frame does to it into one shared journal, so a test can read a whole frame, or a
// phase's changes, as one sequence. It can be placed in content ("FrameProbe"), where animation events reach it.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "tests/engine/core/Recorder.h"

namespace engine::test {

class FrameProbe final : public Component {
    SOAK_COMPONENT(FrameProbe)
public:
    /// Where every probe writes; set by the test for its length.
    inline static Journal* journal = nullptr;

    FrameProbe() = default;
    /// Made in code: the label must be known before AddComponent's wake.
    FrameProbe(std::string label_, bool frames_) : label(std::move(label_)), frames(frames_) {}

    std::string label;    ///< Prefix of its entries.
    bool frames = false;  ///< Also records Start and the per-frame callbacks.

    /// Writes "label:text" (an operation, so content and animation events can call it).
    void Note(std::string_view text) {
        if (journal) journal->Add(label + ":" + std::string(text));
    }
    void Ping() { Note("Ping"); }

protected:
    void OnWake() override { Note("Wake"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { NoteFrame("Start"); }
    void OnPhysicsStep() override { NoteFrame("PhysicsStep"); }
    void OnUpdate() override { NoteFrame("Update"); }
    void OnLateUpdate() override { NoteFrame("LateUpdate"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

public:
    void OnTriggerEnter(Collider&) override { Note("TriggerEnter"); }
    void OnTriggerStay(Collider&) override { Note("TriggerStay"); }

private:
    void NoteFrame(std::string_view text) {
        if (frames) Note(text);
    }
};

}  // namespace engine::test
