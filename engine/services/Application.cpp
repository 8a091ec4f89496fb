/*
 * Keeps the application's identity, platform and quit flag in one AppState per engine and serves
 * them through static accessors. The accessors for this state go through S(), which fetches the
 * current engine's state and fills it from application.json on first use. LoadConfig overwrites
 * only the fields the file supplies correctly, so the initial values in AppState act as the
 * fallback. Platform names are matched against one table, used both for parsing and for printing.
 */
#include "engine/services/Application.h"

#include <array>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/content/JsonText.h"
#include "engine/core/Log.h"
#include "engine/services/PerEngine.h"
#include "engine/services/UrlOpener.h"

namespace engine {
namespace {

// Names are compared exactly, so "android" does not match "Android". A new RuntimePlatform value
// needs an entry and a larger array size here, or PlatformName reports it as "LinuxPlayer".
constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 8> kPlatformNames{{
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::OSXEditor, "OSXEditor"},
}};

struct AppState {
    bool loaded = false;
    std::string identifier{Application::kDefaultIdentifier};
    std::string version = "0.1";
    std::string productName = "Soak Squad";
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    bool quitRequested = false;
};

void LoadConfig(AppState& s) {
    // Set before any early return, so a missing or broken file is tried once per state and not on
    // every access.
    s.loaded = true;
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || engine->Options().contentDir.empty()) return;
    const auto file = engine->Options().contentDir / "application.json";
    const std::optional<std::string> text = content::ReadTextFile(file);
    if (!text) return;
    // With exceptions turned off, a syntax error yields a discarded value, which the next check
    // handles together with valid JSON that is not an object.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("content/application.json: not a JSON object; using the default application settings");
        return;
    }
    // An absent key leaves the target untouched silently; a value of another type leaves it
    // untouched with a warning. For example {"version": 2, "platform": "Android"} keeps version
    // "0.1" and still sets the platform.
    auto readString = [&](const char* key, std::string& out) {
        auto it = json.find(key);
        if (it == json.end()) return;
        if (it->is_string())
            out = it->get<std::string>();
        else
            Log::Warning("content/application.json: /{}: expected a string", key);
    };
    readString("identifier", s.identifier);
    readString("version", s.version);
    readString("productName", s.productName);
    std::string platform;
    readString("platform", platform);
    // An absent or non-string platform leaves the local string empty and skips the lookup, so the
    // default platform stays without a second warning.
    if (!platform.empty()) {
        bool found = false;
        for (const auto& [value, name] : kPlatformNames)
            if (name == platform) {
                s.platform = value;
                found = true;
            }
        if (!found) Log::Warning("content/application.json: /platform: unknown platform \"{}\"", platform);
    }
}

AppState& S() {
    AppState& s = detail::PerEngine<AppState>();
    if (!s.loaded) LoadConfig(s);
    return s;
}

}  // namespace

const std::string& Application::Identifier() {
    return S().identifier;
}
// Going through S() loads the file before the assignment. Writing to an unloaded state would let
// the later load replace the value just set; the same holds for the other setters.
void Application::SetIdentifier(std::string identifier) {
    S().identifier = std::move(identifier);
}
const std::string& Application::Version() {
    return S().version;
}
void Application::SetVersion(std::string version) {
    S().version = std::move(version);
}
const std::string& Application::ProductName() {
    return S().productName;
}
RuntimePlatform Application::Platform() {
    return S().platform;
}
void Application::SetPlatform(RuntimePlatform platform) {
    S().platform = platform;
}

bool Application::IsEditor() {
    const RuntimePlatform p = Platform();
    return p == RuntimePlatform::LinuxEditor || p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::OSXEditor;
}

bool Application::IsMobilePlatform() {
    const RuntimePlatform p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhonePlayer;
}

std::string_view Application::PlatformName(RuntimePlatform platform) {
    for (const auto& [value, name] : kPlatformNames)
        if (value == platform) return name;
    return "LinuxPlayer";
}

bool Application::OpenUrl(std::string_view url) {
    return UrlOpener::Open(url);
}

void Application::Quit() {
    S().quitRequested = true;
    Log::Info("Application quit requested");
}

bool Application::QuitRequested() {
    return S().quitRequested;
}

}  // namespace engine
