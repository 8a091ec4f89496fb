#pragma once
// UiDrawer: draws the screen-space canvases over the scene, bottom first in the order the pointer's hit tests use
// (Canvas.h): camera canvases below overlay ones, then by sorting order, then hierarchy order; within a canvas,
// later siblings over earlier ones; a nested canvas with overrideSorting draws as a canvas of its own.
// - Images are quads in their colour (sprites have no pixels in this game's content), with their fill amount for
//   Filled images (horizontal, vertical, radial).
// - Texts are drawn with the GlyphAtlas at the font size times the canvas scale, wrapped to their rectangle and
//   placed by their alignment; rich-text tags are not drawn.
// Opacity is the graphic's colour alpha times the canvas groups above it.

#include "engine/window/GlyphAtlas.h"

namespace engine {

class Canvas;
class Image;
class Text;

class UiDrawer {
public:
    void Draw(int width, int height);

private:
    void DrawCanvas(Canvas& canvas);
    void DrawImage(const Image& image);
    void DrawText(const Text& text);

    GlyphAtlas atlas_;
};

/// The text as drawn: rich-text tags (<b>, <color=...>, </size>...) removed when `richText`.
std::string VisibleText(const std::string& text, bool richText);

}  // namespace engine
