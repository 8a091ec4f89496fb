#pragma once
// Application: what the game knows about itself and the device it runs on. The package identifier, version and
// product name come from content/application.json ({"identifier": "...", "version": "...", "productName": "...",
// "platform": "Android"}), read once per engine; a missing file gives the defaults below, a broken one a warning
// and the defaults. Tests set any value directly. The target frame rate lives with the clock (Time).

#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    LinuxEditor,
    WindowsEditor,
    OSXEditor
};

class Application {
public:
    static constexpr std::string_view kDefaultIdentifier = "com.soaksquad.game";

    /// The package (bundle) identifier, e.g. "com.soaksquad.game".
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    static const std::string& Version();
    static void SetVersion(std::string version);
    static const std::string& ProductName();

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsEditor();
    static bool IsMobilePlatform();
    static std::string_view PlatformName(RuntimePlatform platform);

    /// Opens an address in the system browser or store app (see UrlOpener: only http and https are opened).
    static bool OpenUrl(std::string_view url);

    /// Asks the driver to end the run; headless it is only recorded (and logged).
    static void Quit();
    static bool QuitRequested();
};

}  // namespace engine
