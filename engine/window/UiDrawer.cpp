#include "engine/window/UiDrawer.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

int ModeRank(const Canvas& canvas) {
    return canvas.RootCanvas()->renderMode == RenderMode::ScreenSpaceOverlay ? 1 : 0;
}

/// Root screen-space canvases and nested ones that sort on their own, bottom first.
std::vector<Canvas*> CanvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    Engine::Current().VisitObjects(false, [&](SceneObject& o) {
        for (Canvas* c : o.GetComponents<Canvas>()) {
            if (!c->Enabled()) continue;
            Canvas* root = c->RootCanvas();
            if ((root != c && !c->overrideSorting) || !root->IsScreenSpace()) continue;
            if (root == c) c->FitToScreen();
            canvases.push_back(c);
        }
        return true;
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (ModeRank(*a) != ModeRank(*b)) return ModeRank(*a) < ModeRank(*b);
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void SetColour(Color c, float alpha) {
    glColor4f(c.r, c.g, c.b, c.a * alpha);
}

void Quad(float x0, float y0, float x1, float y1) {
    glBegin(GL_QUADS);
    glVertex2f(x0, y0);
    glVertex2f(x1, y0);
    glVertex2f(x1, y1);
    glVertex2f(x0, y1);
    glEnd();
}

/// A pie from the top, clockwise (or not), over `fill` of the turn.
void RadialFill(const Rect& r, float fill, float turn, bool clockwise) {
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    const float rx = r.width * 0.5f * 1.42f, ry = r.height * 0.5f * 1.42f;
    const int steps = std::max(2, static_cast<int>(48.0f * fill * turn));
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(std::ceil(r.width)),
              static_cast<GLsizei>(std::ceil(r.height)));
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(cx, cy);
    for (int i = 0; i <= steps; ++i) {
        const float a = 2.0f * math::Pi * turn * fill * static_cast<float>(i) / static_cast<float>(steps);
        const float angle = math::Pi * 0.5f + (clockwise ? -a : a);
        glVertex2f(cx + rx * std::cos(angle), cy + ry * std::sin(angle));
    }
    glEnd();
    glDisable(GL_SCISSOR_TEST);
}

struct TextLine {
    std::u32string glyphs;
    float width = 0.0f;
};

/// A rich-text tag the game uses (opening or closing, with or without a value).
bool IsKnownTag(std::string_view tag) {
    if (tag.starts_with('/')) tag.remove_prefix(1);
    for (std::string_view known : {"b", "i", "color", "size", "material", "quad"})
        if (tag.starts_with(known) && (tag.size() == known.size() || tag[known.size()] == '=')) return true;
    return false;
}

}  // namespace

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
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (Canvas* canvas : CanvasesInDrawOrder()) DrawCanvas(*canvas);
}

void UiDrawer::DrawCanvas(Canvas& canvas) {
    auto visit = [&](auto& self, SceneObject& o, bool isRoot) -> void {
        if (!o.ActiveInHierarchy()) return;
        if (!isRoot)
            if (auto* nested = o.GetComponent<Canvas>(); nested && nested->Enabled() && nested->overrideSorting)
                return;  // drawn as a canvas of its own
        for (Image* image : o.GetComponents<Image>())
            if (image->Enabled()) DrawImage(*image);
        for (Text* text : o.GetComponents<Text>())
            if (text->Enabled()) DrawText(*text);
        for (const auto& child : o.Children()) self(self, *child, false);
    };
    visit(visit, canvas.Object(), true);
}

void UiDrawer::DrawImage(const Image& image) {
    const RectTransform* rect = image.Rect();
    const float alpha = CanvasGroup::EffectiveAlpha(image.Object());
    if (!rect || alpha <= 0.0f || image.color.a <= 0.0f) return;
    const Rect r = rect->ScreenRect();
    SetColour(image.color, alpha);
    const float fill = std::clamp(image.FillAmount(), 0.0f, 1.0f);
    if (image.imageType != ImageType::Filled || fill >= 1.0f) {
        Quad(r.x, r.y, r.x + r.width, r.y + r.height);
        return;
    }
    switch (image.fillMethod) {
        case FillMethod::Horizontal: Quad(r.x, r.y, r.x + r.width * fill, r.y + r.height); break;
        case FillMethod::Vertical: Quad(r.x, r.y, r.x + r.width, r.y + r.height * fill); break;
        case FillMethod::Radial90: RadialFill(r, fill, 0.25f, image.fillClockwise); break;
        case FillMethod::Radial180: RadialFill(r, fill, 0.5f, image.fillClockwise); break;
        case FillMethod::Radial360: RadialFill(r, fill, 1.0f, image.fillClockwise); break;
    }
}

void UiDrawer::DrawText(const Text& text) {
    const RectTransform* rect = text.Rect();
    const float alpha = CanvasGroup::EffectiveAlpha(text.Object());
    if (!rect || text.text.empty() || text.fontSize <= 0 || alpha <= 0.0f) return;
    const Canvas* canvas = text.GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const int pixels = std::clamp(static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scale)), 1, 256);
    const Rect r = rect->ScreenRect();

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
        if (line.width + advance > r.width && !line.glyphs.empty() && cp != U' ') {
            TextLine next;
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
        TextLine& current = lines.back();
        if (cp == U' ') lastSpace = current.glyphs.size();
        current.glyphs.push_back(cp);
        current.width += advance;
    }

    const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
    const float lineHeight = atlas_.LineHeight(pixels);
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = r.y + r.height;
    if (row == 1) top = r.y + (r.height + blockHeight) * 0.5f;
    if (row == 2) top = r.y + blockHeight;
    SetColour(text.color, alpha);
    float baseline = top - atlas_.Ascent(pixels);
    for (const TextLine& line : lines) {
        float pen = r.x;
        if (column == 1) pen = r.x + (r.width - line.width) * 0.5f;
        if (column == 2) pen = r.x + r.width - line.width;
        for (char32_t cp : line.glyphs) {
            const Glyph& g = atlas_.Get(cp, pixels);
            const float x0 = std::round(pen + g.offsetX), y1 = std::round(baseline + g.offsetY);
            const float x1 = x0 + static_cast<float>(g.width), y0 = y1 - static_cast<float>(g.height);
            if (g.texture != 0) {
                glEnable(GL_TEXTURE_2D);
                glBindTexture(GL_TEXTURE_2D, g.texture);
                glBegin(GL_QUADS);
                glTexCoord2f(0, 1);
                glVertex2f(x0, y0);
                glTexCoord2f(1, 1);
                glVertex2f(x1, y0);
                glTexCoord2f(1, 0);
                glVertex2f(x1, y1);
                glTexCoord2f(0, 0);
                glVertex2f(x0, y1);
                glEnd();
                glDisable(GL_TEXTURE_2D);
            } else if (g.missing) {
                glBegin(GL_LINE_LOOP);
                glVertex2f(x0, y0);
                glVertex2f(x1, y0);
                glVertex2f(x1, y1);
                glVertex2f(x0, y1);
                glEnd();
            }
            pen += g.advance;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
