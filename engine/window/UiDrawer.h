#pragma once
// UiDrawer: draws the canvases.
// - Screen-space canvases over the scene, bottom first in the order the pointer's hit tests use (Canvas.h): camera
//   canvases below overlay ones, then by sorting order, then hierarchy order; within a canvas, later siblings over
//   earlier ones; a nested canvas with overrideSorting draws as a canvas of its own.
// - World-space canvases (health bars over heads) inside the 3D scene, after its meshes: each widget in its own
//   transform's pose and in its rect's own units, seen through the scene's camera, hidden behind walls.
// - Images are quads in their colour (sprites have no pixels in this game's content), with their fill amount for
//   Filled images (horizontal, vertical, radial).
// - The image on a button, toggle or other selectable takes its state's tint: normal as it is, highlighted (the
//   mouse over it) a little darker, pressed darker, not interactable darker and half transparent.
// - A scroll view shows its content only inside its viewport (its own rect when it names none): what scrolls out
//   is cut at the viewport's edges (screen canvases).
// - Texts are drawn with the GlyphAtlas at the font size times the canvas scale, wrapped to their rectangle and
//   placed by their alignment; rich-text tags are not drawn.
// Opacity is the graphic's colour alpha times the canvas groups above it. Everything goes through one UiBatch, so a
// screen of widgets costs a few draw calls.

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/GlyphAtlas.h"
#include "engine/window/UiBatch.h"

namespace engine {

class Canvas;
class Image;
class SceneObject;
class Text;

class UiDrawer {
public:
    /// The screen-space canvases, over whatever is in the frame.
    void Draw(int width, int height);
    /// The world-space canvases into the scene just drawn with `view` (world to GL eye space) and `projection`.
    void DrawWorld(const Mat4& view, const Mat4& projection);

private:
    /// Where a canvas's widgets go: on the screen in pixels, or in the world through `view`.
    struct Space {
        bool world = false;
        Mat4 view{1.0f};
    };
    void DrawCanvas(Canvas& canvas, const Space& space);
    void DrawImage(const Image& image, const Rect& r);
    void DrawText(const Text& text, const Rect& r, int pixels);
    /// The tint of a selectable's own image for its state (white when the object has no selectable).
    Color TintOf(const SceneObject& object) const;
    void FindScrollViewports();
    void PushClip(const Rect& r);
    void PopClip();

    GlyphAtlas atlas_;
    UiBatch batch_;
    const SceneObject* hovered_ = nullptr;
    /// The objects whose children a scroll view cuts to their rect.
    std::unordered_map<const SceneObject*, const RectTransform*> viewports_;
    std::vector<Rect> clips_;
};

/// The text as drawn: rich-text tags (<b>, <color=...>, </size>...) removed when `richText`.
std::string VisibleText(const std::string& text, bool richText);

/// The tints a selectable's image takes (multiplied into its colour).
struct SelectableTints {
    static constexpr Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color kHighlighted{0.96f, 0.96f, 0.96f, 1.0f};
    static constexpr Color kPressed{0.78f, 0.78f, 0.78f, 1.0f};
    static constexpr Color kDisabled{0.78f, 0.78f, 0.78f, 0.5f};
};

}  // namespace engine
