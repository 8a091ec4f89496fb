/*
 * Turns typed text into a level id, stores it and reloads the active scene. Each check returns
 * early with an error line, so the reload is reached only with a parsed id and an active scene.
 */
#include "game/foundation/TestingCasual.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/foundation/GameSettings.h"

namespace game {

namespace {

/// A whole number with optional sign and surrounding blanks; nothing else.
std::optional<int> ParseLevelId(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    // Trims both ends: in " +12 " the first kept index is 1 and the last is 3, giving the three
    // characters "+12".
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars accepts a leading minus but not a plus, so the plus is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing `end` refuses trailing characters such as "12a"; a number too large for int is
    // refused through the error code.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void TestingCasual::Go() {
    const engine::InputField* field = inputTxt.Get();
    if (!field) {
        engine::Log::Error("TestingCasual on {}: no input field", Object().Path());
        return;
    }
    const std::optional<int> levelId = ParseLevelId(field->GetText());
    if (!levelId) {
        engine::Log::Error("TestingCasual: \"{}\" is not a level id", field->GetText());
        return;
    }
    // Stored before the load, so the selection is already in place when the scene comes up again.
    GameSettings::SetSelectedLevelId(*levelId);
    const engine::Scene* active = engine::Scenes::Active();
    if (!active) {
        engine::Log::Error("TestingCasual: no active scene to reload");
        return;
    }
    engine::Scenes::Load(active->BuildIndex());
}

REFLECT_COMPONENT(TestingCasual, FIELDS(inputTxt), OPERATIONS(Go));

}  // namespace game
