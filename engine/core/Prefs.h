#pragma once
// Static view of the current engine's preference store, for game code (see engine/prefs/PrefStore.h). It stays on the
// current engine by design (see Engine.h); engine code with an object at hand uses its engine's Store().
// A read of a missing key yields the given default (or 0, 0.0, ""); keys are exact and case-sensitive.

#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    /// Commits every pending change durably now (the engine also commits at the end of every frame that changed one).
    static void Save();
};

}  // namespace engine
