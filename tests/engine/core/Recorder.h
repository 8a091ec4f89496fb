#pragma once
// A component that writes every lifecycle callback it gets into a shared journal, for order tests.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

struct Journal {
    std::vector<std::string> entries;
    void Add(std::string e) { entries.push_back(std::move(e)); }
    /// Entries since the last Take, then clears.
    std::vector<std::string> Take() {
        auto out = entries;
        entries.clear();
        return out;
    }
};

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label, bool recordFrames = true)
        : journal_(&journal), label_(std::move(label)), recordFrames_(recordFrames) {}

    int configured = 0;  ///< set by a test after Instantiate; OnStart records what it sees

protected:
    void OnWake() override { Note("Wake"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note(configured ? "Start(configured)" : "Start"); }
    void OnUpdate() override {
        if (recordFrames_) Note("Update");
    }
    void OnLateUpdate() override {
        if (recordFrames_) Note("Late");
    }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }

private:
    void Note(const char* what) { journal_->Add(label_ + ":" + what); }
    Journal* journal_;
    std::string label_;
    bool recordFrames_;
};

}  // namespace engine::test
