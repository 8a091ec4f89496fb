/*
 * Turns code points into textured glyphs. The constructor loads a chain of fonts; Get looks in a
 * cache keyed by code point and pixel size and, on a miss, has Rasterise pick a font, render the
 * bitmap and hand it to Pack, which uploads it to the last texture page or starts a new one. Pages
 * are freed only by the destructor, so both it and Get need the OpenGL context current. DecodeUtf8
 * stands apart and turns strings into the code points Get takes.
 */
#include "engine/window/GlyphAtlas.h"

#include <GL/gl.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

// stbtt_fontinfo keeps a pointer into data rather than a copy, so the two live together and data
// must not change once the font is initialised.
struct GlyphAtlas::Font {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

namespace {

const std::filesystem::path kFontFolder = "/usr/share/fonts/truetype";
const char* const kDefaultFonts[] = {"dejavu/DejaVuSans.ttf", "droid/DroidSansFallbackFull.ttf"};

}  // namespace

GlyphAtlas::GlyphAtlas()
    : GlyphAtlas([] {
          std::vector<std::filesystem::path> paths;
          for (const char* name : kDefaultFonts) paths.push_back(kFontFolder / name);
          return paths;
      }()) {}

GlyphAtlas::GlyphAtlas(const std::vector<std::filesystem::path>& fonts) {
    for (const std::filesystem::path& path : fonts) {
        std::ifstream in(path, std::ios::binary);
        auto font = std::make_unique<Font>();
        if (in) font->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = font->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(font->data.data(), 0);
        if (offset < 0 || stbtt_InitFont(&font->info, font->data.data(), offset) == 0) {
            Log::Warning("window: font \"{}\" is missing or unreadable; its glyphs draw as boxes", path.string());
            continue;
        }
        fonts_.push_back(std::move(font));
    }
}

GlyphAtlas::~GlyphAtlas() {
    if (!pages_.empty()) glDeleteTextures(static_cast<GLsizei>(pages_.size()), pages_.data());
}

float GlyphAtlas::Ascent(int pixelSize) const {
    if (fonts_.empty()) return static_cast<float>(pixelSize) * 0.8f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&fonts_.front()->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&fonts_.front()->info, static_cast<float>(pixelSize));
}

// The descent is negative in font units, so subtracting it adds to the height. With ascent 800,
// descent -200 and gap 100 at 20 pixels, the scale is 20 / 1000 and the result 1100 * 0.02 = 22.
float GlyphAtlas::LineHeight(int pixelSize) const {
    if (fonts_.empty()) return static_cast<float>(pixelSize) * 1.15f;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&fonts_.front()->info, &ascent, &descent, &gap);
    return static_cast<float>(ascent - descent + gap) *
           stbtt_ScaleForPixelHeight(&fonts_.front()->info, static_cast<float>(pixelSize));
}

// The reference stays valid as more glyphs are added, since map nodes do not move. A miss may
// change the bound texture.
const Glyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    const auto key = std::make_pair(codePoint, pixelSize);
    auto it = glyphs_.find(key);
    if (it == glyphs_.end()) it = glyphs_.emplace(key, Rasterise(codePoint, pixelSize)).first;
    return it->second;
}

Glyph GlyphAtlas::Rasterise(char32_t codePoint, int pixelSize) {
    Glyph glyph;
    const Font* font = nullptr;
    int index = 0;
    for (const auto& candidate : fonts_) {
        // Index 0 is the font's own missing-glyph entry, so it counts as not found and the next
        // font is tried.
        index = stbtt_FindGlyphIndex(&candidate->info, static_cast<int>(codePoint));
        if (index != 0) {
            font = candidate.get();
            break;
        }
    }
    if (!font) {
        // Placeholder measures, with texture left at 0. At 32 pixels an unknown code point
        // advances 19.2 and gets a box 15 wide and 22 tall; a space advances 9.6.
        glyph.missing = codePoint != U' ';
        glyph.advance = static_cast<float>(pixelSize) * (codePoint == U' ' ? 0.3f : 0.6f);
        glyph.width = static_cast<int>(glyph.advance * 0.8f);
        glyph.height = static_cast<int>(static_cast<float>(pixelSize) * 0.7f);
        glyph.offsetY = static_cast<float>(glyph.height);
        return glyph;
    }
    const float scale = stbtt_ScaleForPixelHeight(&font->info, static_cast<float>(pixelSize));
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&font->info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0;
    unsigned char* bitmap =
        stbtt_GetGlyphBitmap(&font->info, scale, scale, index, &glyph.width, &glyph.height, &x0, &y0);
    glyph.offsetX = static_cast<float>(x0);
    glyph.offsetY = static_cast<float>(-y0);
    if (bitmap && glyph.width > 0 && glyph.height > 0) Pack(glyph, bitmap);
    stbtt_FreeBitmap(bitmap, nullptr);
    return glyph;
}

void GlyphAtlas::NewPage() {
    unsigned page = 0;
    glGenTextures(1, &page);
    glBindTexture(GL_TEXTURE_2D, page);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    const std::vector<unsigned char> blank(static_cast<size_t>(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kPageSize, kPageSize, 0, GL_ALPHA, GL_UNSIGNED_BYTE, blank.data());
    pages_.push_back(page);
    penX_ = 0;
    penY_ = 0;
    rowHeight_ = 0;
}

void GlyphAtlas::Pack(Glyph& glyph, const unsigned char* bitmap) {
    if (glyph.width + 1 > kPageSize || glyph.height + 1 > kPageSize) return;  // larger than a page: not drawn
    if (pages_.empty()) NewPage();
    // The extra pixel keeps a gap between neighbours, so linear filtering does not pick up the
    // next glyph. With penX_ at 1000, a 30-wide glyph needs 1031 > 1024 and starts a new row below
    // the tallest glyph of the last one.
    if (penX_ + glyph.width + 1 > kPageSize) {  // next row
        penX_ = 0;
        penY_ += rowHeight_ + 1;
        rowHeight_ = 0;
    }
    // Checked after the row change, which may have moved penY_ too far down; NewPage also resets
    // the pen.
    if (penY_ + glyph.height + 1 > kPageSize) NewPage();
    glBindTexture(GL_TEXTURE_2D, pages_.back());
    // Bitmap rows are tightly packed bytes; the default alignment of 4 would misread a glyph whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, penX_, penY_, glyph.width, glyph.height, GL_ALPHA, GL_UNSIGNED_BYTE, bitmap);
    const auto size = static_cast<float>(kPageSize);
    glyph.texture = pages_.back();
    glyph.u0 = static_cast<float>(penX_) / size;
    glyph.v0 = static_cast<float>(penY_) / size;
    glyph.u1 = static_cast<float>(penX_ + glyph.width) / size;
    glyph.v1 = static_cast<float>(penY_ + glyph.height) / size;
    penX_ += glyph.width + 1;
    rowHeight_ = std::max(rowHeight_, glyph.height);
}

std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool ok = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character right after a cut-off sequence
            // is still decoded. A trailing E2 82 gives two U+FFFD, one per byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

}  // namespace engine
