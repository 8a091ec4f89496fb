#pragma once
// Canvas: the root of a tree of UI widgets.
//
// A screen-space canvas (overlay or camera) at the root of a UI tree covers the screen: when it is enabled, at every
// late update and before every hit test it places its object at the screen centre in pixels, scaled by its
// CanvasScaler's factor, and sizes its rect to the screen divided by that factor (so a new screen size or scaler
// setting shows from the next late update, or at once through FitToScreen()). So the world
// position of any widget under it is its position on the screen in pixels. At every late update a root canvas (of
// any mode) then brings the rects of its active objects in step with their anchors (see RectTransform.h). A camera
// canvas is treated like an overlay for geometry (headless there is no perspective); it draws (and takes hits) below
// every overlay canvas. A world-space canvas keeps the pose and size its content gives it and takes no screen hits.
//
// Draw order, top first (also the order of hit tests): overlay canvases before camera ones; then the higher
// sortingOrder; then the canvas later in the hierarchy (scenes in load order, the persistent scene last); within a
// canvas, later siblings (and their children) above earlier ones. A canvas nested in another is part of its parent
// unless it sets overrideSorting, in which case it sorts as a canvas of its own with its sortingOrder.
// A canvas made at run time (AddComponent<Canvas>, with or without a RectTransform) works the same.

#include <cstdint>
#include <optional>

#include "engine/content/EnumInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTreeWalk.h"

namespace engine {

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
REFLECT_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

class Canvas final : public Component {
    SOAK_COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// Higher draws on top (root canvases, and nested ones with overrideSorting).
    int sortingOrder = 0;
    /// A nested canvas sorts on its own (with its sortingOrder) instead of as part of its parent.
    bool overrideSorting = false;
    /// The camera of a screen-space-camera or world-space canvas (carried; headless it changes no geometry).
    Ref<Component> worldCamera;
    /// Distance of a screen-space-camera canvas from its camera, in world units (carried).
    float planeDistance = 100.0f;

    /// The outermost enabled canvas at or above this one (this one when it is a root).
    Canvas* RootCanvas() const;
    /// No enabled canvas above this one.
    bool IsRootCanvas() const;
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
    /// The factor from canvas units to screen pixels (the CanvasScaler's, 1 without one; world-space: 1).
    float ScaleFactor() const;
    /// Places and sizes a screen-space root canvas over the screen (see the top of this file). Idempotent.
    void FitToScreen();

protected:
    void OnEnable() override { FitToScreen(); }
    void OnLateUpdate() override;

private:
    /// FitToScreen() for a canvas known to be a screen-space root.
    void FitRootToScreen();

    /// The screen and scale of the last fit, and the Transform's version right after it.
    struct Fit {
        Vec2 screen;
        float scale;
        uint64_t transformVersion;
        friend bool operator==(const Fit&, const Fit&) = default;
    };
    std::optional<Fit> lastFit_;
    /// The rects this canvas brings in step at every late update while it is a root.
    RectTreeWalk rectWalk_;
};

}  // namespace engine
