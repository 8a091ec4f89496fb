/*
 * Walks the canvases in paint order and turns their images and texts into batched quads, in one
 * pass for the screen and one inside the 3D scene. Each pass sets the hovered object and the
 * viewport map, sorts its canvases and recurses through their objects, painting an object's
 * images, its texts and then its children. The batch delays drawing, so it is flushed before the
 * scissor changes and at the end of a pass.
 */
#include "engine/window/UiDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

int ModeRank(const Canvas& canvas) {
    return canvas.RootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

/// Root canvases of the given kind (screen or world space) and nested ones that sort on their own, bottom first.
std::vector<Canvas*> CanvasesInDrawOrder(bool world) {
    std::vector<Canvas*> canvases;
    Engine::Current().VisitObjects(false, [&](SceneObject& o) {
        for (Canvas* c : o.GetComponents<Canvas>()) {
            if (!c->Enabled()) continue;
            Canvas* root = c->RootCanvas();
            // A nested canvas without its own sorting is painted by the walk of the canvas around
            // it, so listing it here would draw it twice. The second test keeps the kind asked
            // for: with world false, only canvases whose root is in screen space stay.
            if ((root != c && !c->overrideSorting) || root->IsScreenSpace() == world) continue;
            if (root == c && !world) c->FitToScreen();
            canvases.push_back(c);
        }
        return true;
    });
    // The sort is stable, so canvases with equal rank and order keep the order they were visited
    // in. Rank comes first: an overlay canvas with order 0 is painted over a camera canvas with
    // order 5.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (ModeRank(*a) != ModeRank(*b)) return ModeRank(*a) < ModeRank(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

Color Tinted(Color c, float alpha, Color tint = SelectableTints::kNormal) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha * tint.a};
}

std::optional<Rect> Intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.Min(), b.Min()), hi = glm::min(a.Max(), b.Max());
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

/// A pie from the top, clockwise (or not), over `fill` of the turn, cut to the rect: rays from the centre end on
/// its edges (no scissor, so it works in world space and inside a clipped scroll view).
void RadialFill(UiBatch& batch, const Rect& r, Color colour, float fill, float turn, bool clockwise) {
    const Vec2 centre = r.Center();
    const float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The turn is the share of a full circle that fill 1 covers. With turn 0.25 and fill 0.5 this
    // gives 12 steps over 45 degrees, 3.75 each; the minimum of 2 serves tiny fills.
    const int steps = std::max(2, static_cast<int>(96.0f * fill * turn));
    Vec2 previous{0.0f};
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.0f * math::Pi * turn * fill * static_cast<float>(i) / static_cast<float>(steps);
        const float angle = math::Pi * 0.5f + (clockwise ? -a : a);
        const float dx = std::cos(angle), dy = std::sin(angle);
        // Distance to whichever edge the ray meets first. In a 100 x 40 rect at 45 degrees the
        // candidates are 70.7 and 28.3, so the ray ends on the top edge. A near-zero component
        // gets a huge distance instead of a division by zero.
        const float reach = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                                     std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        const Vec2 edge = centre + Vec2(dx, dy) * reach;
        if (i > 0) batch.Triangle(centre, previous, edge, colour);
        previous = edge;
    }
}

struct TextLine {
    std::u32string glyphs;
    float width = 0.0f;
};

/// A rich-text tag the game uses (opening or closing, with or without a value).
bool IsKnownTag(std::string_view tag) {
    // After the name the tag must end or go on with '=': "color=red" and "/b" pass, while "bold"
    // starts with "b" but goes on with "o" and fails.
    if (tag.starts_with('/')) tag.remove_prefix(1);
    for (std::string_view known : {"b", "i", "color", "size", "material", "quad"})
        if (tag.starts_with(known) && (tag.size() == known.size() || tag[known.size()] == '=')) return true;
    return false;
}

}  // namespace

// A '<' that opens no known tag, or has no later '>', is copied as text. The scan then goes on
// from the next character, so a real tag after it is still found.
std::string VisibleText(const std::string& text, bool richText) {
    if (!richText) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string::npos && IsKnownTag(std::string_view(text).substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void UiDrawer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel, with the origin at the bottom left and y upwards; the fills and the
    // text layout count on this direction.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The widget under a mouse that hovers (not pressing) shows highlighted.
    const EventSystem& events = EventSystem::Current();
    const PointerEventData* mouse = events.PointerData(0);
    hovered_ = mouse && !events.IsPressed(0) ? events.RaycastTop(mouse->position) : nullptr;
    // Must come before the walk, because DrawCanvas looks viewports up by object.
    FindScrollViewports();
    batch_.SetTransform(Mat4(1.0f));
    for (Canvas* canvas : CanvasesInDrawOrder(false)) DrawCanvas(*canvas, Space{});
    batch_.Flush();
    glDisable(GL_SCISSOR_TEST);
}

void UiDrawer::DrawWorld(const Mat4& view, const Mat4& projection) {
    const std::vector<Canvas*> canvases = CanvasesInDrawOrder(true);
    if (canvases.empty()) return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(glm::value_ptr(projection));
    glMatrixMode(GL_MODELVIEW);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);  // see-through widgets do not hide each other
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    hovered_ = nullptr;
    // The scissor works in window pixels, which world-space rects are not in, so with an empty map
    // this pass clips nothing.
    viewports_.clear();
    for (Canvas* canvas : canvases) DrawCanvas(*canvas, Space{true, view});
    batch_.Flush();
    batch_.SetTransform(Mat4(1.0f));
    // Depth writes must be back on before the next frame, because glClear leaves the depth buffer
    // alone while the mask is off.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void UiDrawer::FindScrollViewports() {
    viewports_.clear();
    for (const ScrollRect* scroll : Engine::Current().FindObjectsOfType<ScrollRect>()) {
        if (!scroll->IsActiveAndEnabled()) continue;
        const RectTransform* view = scroll->viewport.Get();
        if (!view) view = RectTransform::Of(scroll->Object());
        if (view) viewports_[&view->Object()] = view;
    }
}

void UiDrawer::PushClip(const Rect& r) {
    // What is pending belongs to the old clip, so it is drawn before the scissor moves.
    batch_.Flush();
    // Nested clips can only shrink. With no overlap the clip becomes zero-sized, which cuts all
    // the content but still leaves an entry for PopClip to remove.
    const Rect clip = clips_.empty() ? r : Intersect(clips_.back(), r).value_or(Rect{r.x, r.y, 0.0f, 0.0f});
    clips_.push_back(clip);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
              static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
}

void UiDrawer::PopClip() {
    batch_.Flush();
    clips_.pop_back();
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& clip = clips_.back();
    glScissor(static_cast<GLint>(std::floor(clip.x)), static_cast<GLint>(std::floor(clip.y)),
              static_cast<GLsizei>(std::ceil(clip.width)), static_cast<GLsizei>(std::ceil(clip.height)));
}

Color UiDrawer::TintOf(const SceneObject& object) const {
    const Selectable* selectable = object.GetComponent<Selectable>();
    if (!selectable) return SelectableTints::kNormal;
    // The tests run from strongest to weakest: a widget that is not interactable shows disabled
    // even while pressed, and pressed wins over highlighted.
    if (!selectable->IsInteractable()) return SelectableTints::kDisabled;
    if (EventSystem::Current().PointerPressing(object) >= 0) return SelectableTints::kPressed;
    // The hit may be a child, such as a label on a button, so the object is looked for among the
    // hovered one and its ancestors.
    for (const SceneObject* o = hovered_; o; o = o->Parent())
        if (o == &object) return SelectableTints::kHighlighted;
    return SelectableTints::kNormal;
}

void UiDrawer::DrawCanvas(Canvas& canvas, const Space& space) {
    // On the screen a widget's rect is in pixels; in the world it is in its own units, placed by its transform.
    auto place = [&](const Component& widget, const RectTransform& rect) {
        if (!space.world) return rect.ScreenRect();
        // Set for each widget just before its vertices are added, because they are transformed as
        // they enter the batch.
        batch_.SetTransform(space.view * widget.GetTransform().LocalToWorld());
        return rect.LocalRect();
    };
    // Takes itself as a parameter because a lambda cannot name itself. An inactive object ends the
    // walk for its whole subtree.
    auto visit = [&](auto& self, SceneObject& o, bool isRoot) -> void {
        if (!o.ActiveInHierarchy()) return;
        if (!isRoot)
            if (auto* nested = o.GetComponent<Canvas>(); nested && nested->Enabled() && nested->overrideSorting)
                return;  // drawn as a canvas of its own
        // Images under texts on the same object; no per-kind searches (they allocate) on this per-frame path.
        for (const auto& component : o.Components())
            if (const auto* image = dynamic_cast<const Image*>(component.get()))
                if (const RectTransform* rect = image->Rect(); image->Enabled() && rect)
                    DrawImage(*image, place(*image, *rect));
        for (const auto& component : o.Components())
            if (const auto* text = dynamic_cast<const Text*>(component.get()); text && text->Enabled())
                if (const RectTransform* rect = text->Rect()) {
                    const Canvas* own = text->GetCanvas();
                    // Screen text grows with its canvas: font size 24 at scale 1.5 is rasterised
                    // at 36. In the world the transform does the scaling, so 24 stays 24.
                    const float scale = own && !space.world ? own->ScaleFactor() : 1.0f;
                    const float size = static_cast<float>(text->fontSize) * scale;
                    DrawText(*text, place(*text, *rect), std::clamp(static_cast<int>(std::lround(size)), 1, 256));
                }
        const auto viewport = viewports_.find(&o);
        // Pushed after the object's own graphics, so only its children are cut.
        if (viewport != viewports_.end()) PushClip(viewport->second->ScreenRect());
        for (const auto& child : o.Children()) self(self, *child, false);
        if (viewport != viewports_.end()) PopClip();
    };
    visit(visit, canvas.Object(), true);
}

void UiDrawer::DrawImage(const Image& image, const Rect& r) {
    const float alpha = CanvasGroup::EffectiveAlpha(image.Object());
    if (alpha <= 0.0f || image.color.a <= 0.0f) return;
    const Color colour = Tinted(image.color, alpha, TintOf(image.Object()));
    const float fill = std::clamp(image.FillAmount(), 0.0f, 1.0f);
    if (image.imageType != ImageType::Filled || fill >= 1.0f) {
        batch_.Rect(r.Min(), r.Max(), colour);
        return;
    }
    switch (image.fillMethod) {
        case FillMethod::Horizontal: batch_.Rect(r.Min(), {r.x + r.width * fill, r.y + r.height}, colour); break;
        case FillMethod::Vertical: batch_.Rect(r.Min(), {r.x + r.width, r.y + r.height * fill}, colour); break;
        case FillMethod::Radial90: RadialFill(batch_, r, colour, fill, 0.25f, image.fillClockwise); break;
        case FillMethod::Radial180: RadialFill(batch_, r, colour, fill, 0.5f, image.fillClockwise); break;
        case FillMethod::Radial360: RadialFill(batch_, r, colour, fill, 1.0f, image.fillClockwise); break;
    }
}

void UiDrawer::DrawText(const Text& text, const Rect& r, int pixels) {
    const float alpha = CanvasGroup::EffectiveAlpha(text.Object());
    if (text.text.empty() || text.fontSize <= 0 || alpha <= 0.0f) return;

    // Lines: at newlines, and wrapped at spaces (or anywhere, for scripts without spaces) to the rect's width.
    std::vector<TextLine> lines(1);
    const std::u32string glyphs = DecodeUtf8(VisibleText(text.text, text.richText));
    size_t lastSpace = std::u32string::npos;
    for (char32_t cp : glyphs) {
        TextLine& line = lines.back();
        if (cp == U'\n') {
            lines.emplace_back();
            lastSpace = std::u32string::npos;
            continue;
        }
        const float advance = atlas_.Get(cp, pixels).advance;
        // A space never causes a wrap and may run past the edge. A glyph wider than the rect still
        // goes onto an empty line, as wrapping it would only add blank lines.
        if (line.width + advance > r.width && !line.glyphs.empty() && cp != U' ') {
            TextLine next;
            // The unfinished word moves down and the space before it is dropped. With advances of
            // 1 and a width of 5, the last letter of "aaa bb" splits the line into "aaa" and "b",
            // then joins the "b". Without a space the line breaks right before this glyph.
            if (lastSpace != std::u32string::npos) {
                next.glyphs = line.glyphs.substr(lastSpace + 1);
                line.glyphs.resize(lastSpace);
            }
            auto measure = [&](TextLine& l) {
                l.width = 0.0f;
                for (char32_t c : l.glyphs) l.width += atlas_.Get(c, pixels).advance;
            };
            measure(line);
            measure(next);
            lines.push_back(std::move(next));
            lastSpace = std::u32string::npos;
        }
        // Fetched again, because push_back may have moved the lines and left the earlier reference
        // dangling.
        TextLine& current = lines.back();
        if (cp == U' ') lastSpace = current.glyphs.size();
        current.glyphs.push_back(cp);
        current.width += advance;
    }

    // The alignment value counts along the rows: 5 gives column 2 and row 1, so middle right.
    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    const float lineHeight = atlas_.LineHeight(pixels);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = r.y + r.height;
    // For a rect 100 high at y 0 and a block of 40, the middle row starts at 70, which leaves 30
    // above and 30 below.
    if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
    if (row == 2) top = r.y + blockHeight;
    const Color colour = Tinted(text.color, alpha);
    float baseline = top - atlas_.Ascent(pixels);
    for (const TextLine& line : lines) {
        float pen = r.x;
        if (column == 1) pen = r.x + (r.width - line.width) * 0.5f;
        if (column == 2) pen = r.x + r.width - line.width;
        for (char32_t cp : line.glyphs) {
            const Glyph& g = atlas_.Get(cp, pixels);
            // Edges snap to whole pixels, while pen keeps its fraction so that the rounding does
            // not add up along the line.
            const float x0 = std::round(pen + g.offsetX), y1 = std::round(baseline + g.offsetY);
            const float x1 = x0 + static_cast<float>(g.width), y0 = y1 - static_cast<float>(g.height);
            if (g.texture != 0) {
                // Bitmap rows run top down: the bottom edge samples the glyph's last row.
                batch_.Textured({x0, y0}, {x1, y1}, colour, g.texture, {g.u0, g.v1}, {g.u1, g.v0});
            } else if (g.missing) {  // an empty box
                batch_.Rect({x0, y0}, {x1, y0 + 1.0f}, colour);
                batch_.Rect({x0, y1 - 1.0f}, {x1, y1}, colour);
                batch_.Rect({x0, y0}, {x0 + 1.0f, y1}, colour);
                batch_.Rect({x1 - 1.0f, y0}, {x1, y1}, colour);
            }
            pen += g.advance;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
