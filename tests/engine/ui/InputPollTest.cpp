// Polled input: how injected taps, holds and key presses map onto frames.

#include <gmock/gmock.h>

#include "engine/ui/Input.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/UiInput.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine::test {
namespace {

// Turns the polled state of a frame into a short string, so that a whole gesture can be compared
// as a list with one entry per frame.
class InputPollTest : public UiFixture {
protected:
    /// "B"egan / "M"oved / "S"tationary / "E"nded for the first touch, "-" without one; then mouse down/held/up.
    std::string Frame() {
        std::string s;
        if (Input::TouchCount() == 0) {
            s = "-";
        } else {
            switch (Input::GetTouch(0).phase) {
                case TouchPhase::Began: s = "B"; break;
                case TouchPhase::Moved: s = "M"; break;
                case TouchPhase::Stationary: s = "S"; break;
                case TouchPhase::Ended: s = "E"; break;
                case TouchPhase::Canceled: s = "C"; break;
            }
        }
        // The mouse letters are added in every case, with or without a touch. A first touch also
        // reads as button 0, so a new one gives "Bdh": began, down, held.
        s += Input::GetMouseButtonDown(0) ? "d" : "";
        s += Input::GetMouseButton(0) ? "h" : "";
        s += Input::GetMouseButtonUp(0) ? "u" : "";
        return s;
    }
    std::vector<std::string> Frames(int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) {
            // Steps before it reads, because input injected between two frames shows only in the
            // next one.
            Step();
            out.push_back(Frame());
        }
        return out;
    }
};

using ::testing::ElementsAre;

TEST_F(InputPollTest, ATapIsATouchThatBeginsAndEndsInConsecutiveFrames) {
    // Press and release are injected together but spread over two frames. The button no longer
    // counts as held in the frame of its release, so that frame reads "Eu".
    UiInput::TapAt({100.0f, 200.0f});
    EXPECT_EQ(Frame(), "-");  // nothing before the next frame
    EXPECT_THAT(Frames(3), ElementsAre("Bdh", "Eu", "-"));
    EXPECT_EQ(Input::MousePosition(), Vec2(100.0f, 200.0f));  // kept after the release
}

TEST_F(InputPollTest, AHeldTouchIsStationaryUntilItMovesAndEndsWhenReleased) {
    UiInput::DownAt({10.0f, 10.0f});
    const auto began = Frames(2);
    UiInput::MoveBy(5.0f, 0.0f);
    UiInput::MoveBy(5.0f, 5.0f);  // two moves between frames make one Moved frame
    const auto moved = Frames(2);
    // Both moves add up: 10 + 5 + 5 and 10 + 0 + 5.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(20.0f, 15.0f));
    UiInput::Release();
    EXPECT_THAT(began, ElementsAre("Bdh", "Sh"));
    EXPECT_THAT(moved, ElementsAre("Mh", "Sh"));
    Step();
    EXPECT_EQ(Frame(), "Eu");
    // The touch is still listed in the frame in which it ends.
    EXPECT_EQ(Input::TouchCount(), 1);
}

TEST_F(InputPollTest, WithAMouseThereAreNoTouches) {
    // Only the touch part turns to "-"; the button letters stay as they are for a tap.
    UiInput::SetPointerKind(PointerKind::Mouse);
    UiInput::TapAt({1.0f, 2.0f});
    EXPECT_THAT(Frames(3), ElementsAre("-dh", "-u", "-"));
}

TEST_F(InputPollTest, AKeyPressIsDownInOneFrameAndUpInTheNext) {
    // A press includes its release, while KeyDown holds the key, so T stays down in all three
    // frames.
    UiInput::PressKey(Key::F);
    UiInput::KeyDown(Key::T);
    std::vector<std::string> frames;
    for (int i = 0; i < 3; ++i) {
        Step();
        frames.push_back(std::string(Input::GetKeyDown(Key::F) ? "Fd" : "") + (Input::GetKey(Key::F) ? "Fh" : "") +
                         (Input::GetKeyUp(Key::F) ? "Fu" : "") + (Input::GetKey(Key::T) ? "T" : ""));
    }
    EXPECT_THAT(frames, ElementsAre("FdFhT", "FuT", "T"));
    // The held T does not act on the axis; D below takes it to 1. An unknown axis name gives 0 and
    // a warning.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    UiInput::KeyDown(Key::D);
    Step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Nonsense"), 0.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no axis \"Nonsense\""));
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);  // out of range: a default touch and an error line
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetTouch(3)"));
}

}  // namespace
}  // namespace engine::test
