#pragma once
// GlyphAtlas: text in the game's three languages. Glyphs come from a chain of TrueType fonts: DejaVu Sans for the
// Latin scripts (English, Vietnamese with its stacked accents) and Droid Sans Fallback for simplified Chinese; a
// code point the first font lacks is taken from the next. Each glyph is rasterised once per pixel size into a shared
// alpha texture page (packed in rows), so a screen of text draws from a few textures in a few calls. A font file that
// is missing is warned about once, by name; with no font at all, text draws as placeholder boxes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct Glyph {
    unsigned texture = 0;  ///< the page; 0: nothing to draw (a space, or the placeholder box when `missing`)
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f,
          v1 = 0.0f;  ///< the glyph's corner texture coordinates (top-left, bottom-right)
    int width = 0;
    int height = 0;
    float offsetX = 0.0f;  ///< from the pen to the bitmap's left edge
    float offsetY = 0.0f;  ///< from the baseline up to the bitmap's top edge
    float advance = 0.0f;
    bool missing = false;
};

class GlyphAtlas {
public:
    /// The default chain: the fonts named above, from the system's font folders.
    GlyphAtlas();
    /// A chain of font files (tests; a missing file is warned about and skipped).
    explicit GlyphAtlas(const std::vector<std::filesystem::path>& fonts);
    ~GlyphAtlas();
    static constexpr int kPageSize = 1024;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    bool HasFont() const { return !fonts_.empty(); }
    const Glyph& Get(char32_t codePoint, int pixelSize);
    /// Line metrics at a size: ascent above and descent below the baseline (positive), and the line gap.
    float Ascent(int pixelSize) const;
    float LineHeight(int pixelSize) const;

private:
    struct Font;
    Glyph Rasterise(char32_t codePoint, int pixelSize);
    /// Copies a glyph's bitmap into a page, filling the glyph's texture and coordinates.
    void Pack(Glyph& glyph, const unsigned char* bitmap);
    void NewPage();

    std::vector<unsigned> pages_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;  // where the next glyph goes on the last page

    std::vector<std::unique_ptr<Font>> fonts_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
};

/// UTF-8 to code points; a broken sequence gives U+FFFD and moves on.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
