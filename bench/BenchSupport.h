#pragma once
// What the benchmarks that play the real content share: the game's fixed step, where the content is, stepping until
// a scene is active, and the process's peak memory.

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace soak::bench {

/// The game's fixed step.
inline constexpr double kFrame = 1.0 / 60.0;

/// $SOAK_CONTENT_DIR, else the content folder of the source tree.
inline std::filesystem::path ContentDir() {
    if (const char* env = std::getenv("SOAK_CONTENT_DIR"); env && *env) return env;
    return SOAK_CONTENT_DIR_DEFAULT;
}

/// Steps until the scene `name` is active, for at most `maxFrames`; whether it came.
inline bool StepUntilScene(engine::Engine& e, std::string_view name, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (engine::Scene* s = e.Scenes().Active(); s && s->Name() == name) return true;
        e.Step(kFrame);
    }
    return false;
}

/// The process's peak resident memory, MiB.
inline double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
}

}  // namespace soak::bench
