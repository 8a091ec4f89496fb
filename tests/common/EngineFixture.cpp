#include "tests/common/EngineFixture.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "engine/EngineComponents.h"
#include "engine/prefs/PrefStore.h"

namespace engine::test {

TempDir::TempDir() {
    // The process id separates test programs running at once, the counter the folders within one.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("soak-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a killed run may have left a folder of this name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, std::string_view text) const {
    const std::filesystem::path full = path_ / relative;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << text;
    return full;
}

std::filesystem::path ProjectContentDir() {
    if (const char* dir = std::getenv("SOAK_CONTENT_DIR")) return dir;
    return std::filesystem::path(SOAK_CONTENT_DIR_DEFAULT);
}

namespace {
EngineOptions MakeEngineOptions(const FixtureOptions& o) {
    EngineOptions e;
    e.contentDir = o.contentDir.empty() ? ProjectContentDir() : o.contentDir;
    e.dataDir = o.dataDir;
    e.inMemoryStore = o.dataDir.empty();
    e.seed = o.seed;
    return e;
}
}  // namespace

EngineFixture::EngineFixture() : EngineFixture(FixtureOptions{}) {}

EngineFixture::EngineFixture(FixtureOptions options) : options_(std::move(options)) {
    Log::SetEnabled(true);
    Log::SetConsoleEnabled(false);
    engine_ = std::make_unique<Engine>(MakeEngineOptions(options_));
    RegisterEngine(*engine_);
}

EngineFixture::~EngineFixture() {
    // The engine goes first, so what it logs while closing stays off the console.
    engine_.reset();
    Log::SetConsoleEnabled(true);
}

void EngineFixture::Restart(bool keepStore) {
    // An in-memory store would be lost with the engine: carry its entries over by hand.
    std::vector<PrefStore::Entry> entries;
    // Must be read before the reset below destroys the store.
    if (keepStore && options_.dataDir.empty()) entries = engine_->Store().All();
    // Without this reset, the assignment would build the new engine while the old one still lived.
    engine_.reset();
    engine_ = std::make_unique<Engine>(MakeEngineOptions(options_));
    RegisterEngine(*engine_);
    for (const auto& registration : registrations_) registration(engine_->Registry());
    for (const PrefStore::Entry& e : entries) {
        switch (e.type) {
            case PrefType::Int: engine_->Store().SetInt(e.key, std::stoi(e.value)); break;
            case PrefType::Float: engine_->Store().SetFloat(e.key, std::stof(e.value)); break;
            case PrefType::String: engine_->Store().SetString(e.key, e.value); break;
        }
    }
    // A store in a data folder outlives the engine, so it has to be emptied explicitly.
    if (!keepStore) engine_->Store().DeleteAll();
}

void EngineFixture::AddRegistration(std::function<void(ComponentRegistry&)> registration) {
    registration(engine_->Registry());
    registrations_.push_back(std::move(registration));
}

void EngineFixture::AdvanceScaled(double seconds) {
    const double target = engine_->GetClock().time + seconds;
    // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost an extra
    // frame. At time scale 0.5, one scaled second takes about 120 steps.
    for (int guard = 0; engine_->GetClock().time + 1e-9 < target; ++guard) {
        if (guard > 1000000) {
            ADD_FAILURE() << "scaled time does not advance (time scale " << engine_->GetClock().timeScale << ")";
            return;
        }
        Step();
    }
}

Scene& EngineFixture::LoadScene(std::string_view json, std::string name, bool single) {
    Scene* scene = engine_->Scenes().LoadFromText(name, json, single ? LoadSceneMode::Single : LoadSceneMode::Additive);
    if (!scene) {
        ADD_FAILURE() << "scene did not load; log:\n";
        for (const auto& line : log.Lines()) std::cerr << "  " << line.text << "\n";
        return engine_->Scenes().CreateScene(name);
    }
    return *scene;
}

SceneObject& EngineFixture::Object(std::string_view path) {
    // `true` lets the search find inactive objects too.
    SceneObject* o = engine_->Find(path, true);
    if (!o) {
        ADD_FAILURE() << "no object at " << path;
        return engine_->CreateObject("missing");
    }
    return *o;
}

void EngineFixture::TearDown() {
    if (!HasFailure()) return;
    std::cerr << "---- log of the failed test ----\n";
    for (const auto& line : log.Lines()) std::cerr << "[" << LogLevelName(line.level) << "] " << line.text << "\n";
}

}  // namespace engine::test
