#pragma once
// Screen: the device screen the game draws on. Headless, every value is state that the driver (or a test) sets:
// the size in pixels (default 1080 x 1920, portrait), the pixel density, the orientation with the rotations the game
// allows, and the safe area (the part of the screen not covered by notches and rounded corners; default: all of it).
// One screen for the whole engine: the UI lays canvases out for it and cameras project onto it.
// Values live with the current engine (a new engine starts from the defaults); without an engine the defaults apply.

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// A rectangle in screen pixels, origin at the bottom-left corner, y up.
struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    /// Pixels. [>= 1]
    static int Width();
    static int Height();
    /// Sets the size; values below 1 are raised to 1. A safe area that was never set follows the new size.
    static void SetResolution(int width, int height);
    /// Width / height in single precision.
    static float AspectRatio();

    /// Dots per inch (default 420). [> 0]
    static float Dpi();
    static void SetDpi(float dpi);

    static ScreenOrientation Orientation();
    static void SetOrientation(ScreenOrientation orientation);
    // Which rotations AutoRotation may turn to (all allowed by default).
    static bool AutorotateToPortrait();
    static bool AutorotateToPortraitUpsideDown();
    static bool AutorotateToLandscapeLeft();
    static bool AutorotateToLandscapeRight();
    static void SetAutorotateToPortrait(bool allowed);
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static void SetAutorotateToLandscapeRight(bool allowed);

    /// The safe area; the whole screen unless set.
    static ScreenRect SafeArea();
    static void SetSafeArea(ScreenRect area);
    /// Back to "the whole screen, whatever its size".
    static void ResetSafeArea();
};

}  // namespace engine
