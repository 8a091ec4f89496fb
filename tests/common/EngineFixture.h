#pragma once
// The fixture every engine and game test uses: a fresh engine with an in-memory store, a seeded random source, a
// log capture, and helpers to step frames, advance time and build small scenes from inline JSON.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

namespace engine::test {

/// A temporary folder removed when it goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    /// Writes `text` to `relative` (folders are created) and returns the full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const;

private:
    std::filesystem::path path_;
};

/// The project's content folder (SOAK_CONTENT_DIR, set by CTest).
std::filesystem::path ProjectContentDir();

struct FixtureOptions {
    std::filesystem::path contentDir;  ///< empty: the project's content
    std::filesystem::path dataDir;     ///< empty: in-memory store, nothing written
    uint64_t seed = 1234;
};

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    explicit EngineFixture(FixtureOptions options);
    ~EngineFixture() override;

    Engine& engine() { return *engine_; }
    /// Recreates the engine (a new run), keeping the store's contents when `keepStore`.
    void Restart(bool keepStore = true);

    static constexpr double kFrame = 1.0 / 60.0;
    void Step(int frames = 1) { engine_->StepFrames(frames, kFrame); }
    /// Advances `seconds` of real time in 1/60 s frames.
    void Advance(double seconds) { engine_->Advance(seconds, kFrame); }
    /// Steps until `seconds` of scaled time have passed (fails the test if time stands still for too long).
    void AdvanceScaled(double seconds);

    /// Builds a scene from inline JSON (additive unless `single`); fails the test when it does not load.
    Scene& LoadScene(std::string_view json, std::string name = "Test", bool single = false);
    /// The object at `path` ("/Root/Child"), inactive ones included; fails the test when missing.
    SceneObject& Object(std::string_view path);
    /// The first T on the object at `path`; throws (failing the test) when there is none.
    template <class T>
    T& Get(std::string_view path) {
        T* c = Object(path).GetComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(path));
        return *c;
    }

    /// Registers more component types now and again after every Restart (game tests add the game's).
    void AddRegistration(std::function<void(ComponentRegistry&)> registration);

    /// Prints the captured log when a test fails.
    void TearDown() override;

    LogCapture log;

private:
    FixtureOptions options_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::function<void(ComponentRegistry&)>> registrations_;
};

}  // namespace engine::test
