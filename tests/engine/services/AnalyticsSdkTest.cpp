// The analytics SDK stand-in: events land in the data directory's JSON-lines file, in order, once the SDK runs.

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/services/AnalyticsSdk.h"
#include "tests/common/EngineFixture.h"

namespace engine::test {
namespace {

// Follows analytics events from the call that adds them to the in-memory lists and the JSON-lines
// file. Each test takes the current SDK, adds progression events and compares the lists, the file
// text or both with what was sent. An event added before Initialize() waits in Pending(); the
// start moves it on to the file, and later events go straight there. The file is read back from a
// temporary directory that must exist before the engine is built.
struct DataFolder {
    TempDir data;
};

// Bases are built in the order listed, so the directory exists when EngineFixture receives its
// path, and it is removed only after the fixture is gone. As a member of this class it would be
// built too late.
class AnalyticsTest : private DataFolder, public EngineFixture {
protected:
    AnalyticsTest() : EngineFixture(FixtureOptions{.dataDir = data.Path()}) {}
    // A file that does not exist gives an empty string, because a stream that failed to open has
    // no characters to copy.
    std::string FileText() const {
        std::ifstream in(data.Path() / "analytics.jsonl");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(AnalyticsTest, ProgressionEventsLandInTheDataDirectoryAsJsonLines) {
    AnalyticsSdk& sdk = AnalyticsSdk::Current();
    sdk.Initialize();
    sdk.AddProgressionEvent(ProgressionStatus::Start, "Game ModeCasualMode", "LevelNo7");
    sdk.AddProgressionEvent(ProgressionStatus::Complete, "Game ModeCasualMode", "LevelNo7");
    sdk.AddProgressionEvent(ProgressionStatus::Fail, "Game ModeStoryMode", "LevelNo2");
    EXPECT_EQ(FileText(),
              "{\"status\":\"start\",\"level1\":\"Game ModeCasualMode\",\"level2\":\"LevelNo7\"}\n"
              "{\"status\":\"complete\",\"level1\":\"Game ModeCasualMode\",\"level2\":\"LevelNo7\"}\n"
              "{\"status\":\"fail\",\"level1\":\"Game ModeStoryMode\",\"level2\":\"LevelNo2\"}\n");
    // An ASSERT, since the next line indexes the list and must not run on a shorter one.
    ASSERT_EQ(sdk.Events().size(), 3u);
    EXPECT_EQ(sdk.Events()[1].status, ProgressionStatus::Complete);
}

TEST_F(AnalyticsTest, EventsBeforeTheStartAreHeldAndDeliveredInOrderAtTheStart) {
    AnalyticsSdk& sdk = AnalyticsSdk::Current();
    sdk.AddProgressionEvent(ProgressionStatus::Start, "Game ModeCasualMode", "LevelNo1");
    EXPECT_TRUE(sdk.Events().empty());
    EXPECT_EQ(sdk.Pending().size(), 1u);
    EXPECT_EQ(FileText(), "");
    sdk.Initialize();
    sdk.Initialize();  // idempotent
    EXPECT_TRUE(sdk.Pending().empty());
    // A single line also shows that the second Initialize() did not deliver the held event again.
    EXPECT_EQ(FileText(), "{\"status\":\"start\",\"level1\":\"Game ModeCasualMode\",\"level2\":\"LevelNo1\"}\n");
}

TEST_F(EngineFixture, WithoutADataDirectoryAnalyticsStayInMemory) {
    AnalyticsSdk& sdk = AnalyticsSdk::Current();
    sdk.Initialize();
    sdk.AddProgressionEvent(ProgressionStatus::Start, "a", "b");
    EXPECT_EQ(sdk.Events().size(), 1u);
    EXPECT_TRUE(sdk.DataFile().empty());
}

TEST_F(AnalyticsTest, ALongRunKeepsTheRecentEventsInMemoryAndEveryOneInTheFile) {
    AnalyticsSdk& sdk = AnalyticsSdk::Current();
    sdk.Initialize();
    const std::size_t limit = AnalyticsSdk::kEventRecordLimit;
    // The bound is inclusive, so 2 * limit + 1 events are sent. With a limit of 100 they are
    // numbered 0 to 200; dropping 0 to 99 leaves 100 to 200, which is 101 events.
    for (std::size_t i = 0; i <= 2 * limit; ++i)
        sdk.AddProgressionEvent(ProgressionStatus::Complete, "Game ModeCasualMode", std::to_string(i));
    ASSERT_EQ(sdk.Events().size(), limit + 1) << "the older half went when twice the limit was reached";
    EXPECT_EQ(sdk.Events().front().level2, std::to_string(limit));
    EXPECT_EQ(sdk.Events().back().level2, std::to_string(2 * limit));
    const std::string text = FileText();
    EXPECT_EQ(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')), 2 * limit + 1);
}

}  // namespace
}  // namespace engine::test
