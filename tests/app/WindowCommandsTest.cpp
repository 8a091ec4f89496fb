// The window commands as the player runs them: a screenshot to a PNG, and the faults (no display, a bad output
// path) as clear messages and exit codes, never a crash.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string_view>

#include "tests/app/RunSoakSquad.h"
#include "tests/common/EngineFixture.h"

namespace soak::test {
namespace {

using engine::test::TempDir;

/// Mesa's GL driver leaks a few KB at exit, in frames without symbols: the executables these tests start (built with
/// LeakSanitizer in the sanitizer builds) would fail on it. Only the children see this; the suite keeps its own check.
void NoLeakCheckInChildren() {
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options && std::string_view(options).find("detect_leaks=0") != std::string_view::npos) return;
    const std::string merged =
        std::string(options ? options : "") + (options && *options ? ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", merged.c_str(), 1);
}

std::string DataArg(const TempDir& dir) {
    NoLeakCheckInChildren();
    return "--data '" + (dir.Path() / "data").string() + "' ";
}

TEST(WindowCommandsTest, AScreenshotIsAPngOfTheWindowsSize) {
    TempDir dir;
    const auto png = dir.Path() / "home.png";
    const Result r = RunSoakSquad(
        DataArg(dir) + "screenshot --scene Home --seconds 0.5 --width 320 --height 200 --out '" + png.string() + "'");
    if (r.exitCode == 4) GTEST_SKIP() << "no window can be made here: " << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("(320 x 200)"), std::string::npos) << r.out;
    std::ifstream in(png, std::ios::binary);
    char header[24] = {};
    ASSERT_TRUE(in.read(header, sizeof header));
    EXPECT_EQ(std::string(header + 1, 3), "PNG");
    const auto be32 = [&](int at) {
        return (static_cast<unsigned char>(header[at]) << 24) | (static_cast<unsigned char>(header[at + 1]) << 16) |
               (static_cast<unsigned char>(header[at + 2]) << 8) | static_cast<unsigned char>(header[at + 3]);
    };
    EXPECT_EQ(be32(16), 320);  // the IHDR's width and height
    EXPECT_EQ(be32(20), 200);
}

TEST(WindowCommandsTest, FaultsAreClearMessagesAndExitCodes) {
    TempDir dir;
    const std::string data = DataArg(dir);
    const std::string out = " --out '" + (dir.Path() / "x.png").string() + "'";
    struct Case {
        const char* what;
        std::string command;
        int exitCode;
        const char* says;
        bool display = true;  ///< false: SDL is given a video driver that does not exist
    };
    const Case cases[] = {
        {"no display", "screenshot --scene Home" + out, 4, "cannot open a window", false},
        {"unknown scene", "screenshot --scene NoSuchScene" + out, 1, "not in the build list"},
        {"neither scene nor script", "screenshot" + out, 2, "give a scene"},
        {"unreadable script", "screenshot --script '" + (dir.Path() / "none").string() + "'" + out, 2, "cannot read"},
        {"play with no display", "play --scene Home", 4, "cannot open the game's window", false},
    };
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = driver ? driver : "";
    for (const Case& c : cases) {
        if (!c.display) setenv("SDL_VIDEODRIVER", "no-such-display", 1);
        const Result r = RunSoakSquad(data + c.command);
        if (saved.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        if (c.display && c.exitCode == 1 && r.exitCode == 4) continue;  // no window here: the scene is not reached
        EXPECT_EQ(r.exitCode, c.exitCode) << c.what << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "x.png"));
}

}  // namespace
}  // namespace soak::test
