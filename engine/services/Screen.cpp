/*
 * Keeps the screen's size, density, orientation, allowed rotations and safe area in one
 * ScreenState per engine, which the getters and setters reach through S(). Size and density are
 * checked on the way in, while the other values are stored as given. Setting the orientation does
 * not swap width and height, so a rotation needs its own SetResolution call.
 */
#include "engine/services/Screen.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/PerEngine.h"

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 420.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool portrait = true;
    bool portraitUpsideDown = true;
    bool landscapeLeft = true;
    bool landscapeRight = true;
    // Empty means the whole screen, worked out from the current size on each read.
    std::optional<ScreenRect> safeArea;
};

ScreenState& S() {
    return detail::PerEngine<ScreenState>();
}

}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}

void Screen::SetResolution(int width, int height) {
    // The lower bound keeps AspectRatio from dividing by zero: SetResolution(0, -5) gives 1 x 1.
    S().width = std::max(1, width);
    S().height = std::max(1, height);
}

float Screen::AspectRatio() {
    return static_cast<float>(S().width) / static_cast<float>(S().height);
}

float Screen::Dpi() {
    return S().dpi;
}

void Screen::SetDpi(float dpi) {
    // Written as a negation so that NaN, which fails every ordering comparison, is refused along
    // with 0 and negatives; the old density stays.
    if (!(dpi > 0.0f)) {
        Log::Warning("Screen: ignored a dpi of {} (must be above 0)", dpi);
        return;
    }
    S().dpi = dpi;
}

ScreenOrientation Screen::Orientation() {
    return S().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    S().orientation = orientation;
}
bool Screen::AutorotateToPortrait() {
    return S().portrait;
}
bool Screen::AutorotateToPortraitUpsideDown() {
    return S().portraitUpsideDown;
}
bool Screen::AutorotateToLandscapeLeft() {
    return S().landscapeLeft;
}
bool Screen::AutorotateToLandscapeRight() {
    return S().landscapeRight;
}
void Screen::SetAutorotateToPortrait(bool allowed) {
    S().portrait = allowed;
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    S().portraitUpsideDown = allowed;
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    S().landscapeLeft = allowed;
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    S().landscapeRight = allowed;
}

ScreenRect Screen::SafeArea() {
    const ScreenState& s = S();
    // An area that was set is returned unchanged, even after a later SetResolution.
    if (s.safeArea) return *s.safeArea;
    return {0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSafeArea(ScreenRect area) {
    S().safeArea = area;
}
void Screen::ResetSafeArea() {
    S().safeArea.reset();
}

}  // namespace engine
