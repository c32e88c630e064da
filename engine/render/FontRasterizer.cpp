/*
 * Draws text with FreeType into a bitmap of one coverage byte per pixel. render() takes a cached
 * face from faceFor(), splits the UTF-8 text into lines, measures them to settle the box size,
 * then loads the glyphs again to draw them in place. Faces and failed loads stay in one
 * process-wide cache until forgetFont() drops them. Its mutex is held through each public call,
 * because a shared face carries the current size and glyph.
 */
#include "engine/render/FontRasterizer.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureLimits.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// A face reads its font from memory that must outlive it.
struct LoadedFace {
    std::string bytes;
    FT_Face face = nullptr;
};

struct FontLibrary {
    FT_Library library = nullptr;
    // The unique_ptr keeps `bytes` at one address when the entry moves into the map; the face
    // still points into it.
    std::map<std::string, std::unique_ptr<LoadedFace>> faces; // null face: known to fail
    std::mutex mutex;
    FontLibrary()
    {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FontLibrary()
    {
        // Faces belong to the library, so they must be closed before FT_Done_FreeType().
        for (auto& entry : faces) {
            if (entry.second->face) FT_Done_Face(entry.second->face);
        }
        if (library) FT_Done_FreeType(library);
    }
};

FontLibrary& fonts()
{
    static FontLibrary lib;
    return lib;
}

// The caller must hold the mutex. A failure is cached as well, so a bad font is read and logged
// once, and later calls return null at once until forgetFont() drops the entry.
FT_Face faceFor(const std::string& path)
{
    FontLibrary& lib = fonts();
    auto it = lib.faces.find(path);
    if (it != lib.faces.end()) return it->second->face;
    auto loaded = std::make_unique<LoadedFace>();
    std::string problem;
    if (!lib.library) {
        LOGE("render", "render: FreeType is not available; font \"%s\" unused", path.c_str());
    } else if (!FileUtils::readRegularFile(path, loaded->bytes, problem)) {
        LOGE("render", "render: font \"%s\" cannot be read: %s", path.c_str(), problem.c_str());
    } else if (FT_New_Memory_Face(lib.library,
                                  reinterpret_cast<const FT_Byte*>(loaded->bytes.data()),
                                  FT_Long(loaded->bytes.size()), 0, &loaded->face) != 0) {
        LOGE("render", "render: font \"%s\" cannot be loaded", path.c_str());
        loaded->face = nullptr;
    }
    if (!loaded->face) loaded->bytes.clear();
    FT_Face face = loaded->face;
    lib.faces.emplace(path, std::move(loaded));
    return face;
}

// A box side in pixels for `size` (0 = fit the text); false when it is not a usable number.
bool boxSide(float size, int fitted, int& out)
{
    // The range test comes before the cast, as converting NaN or a huge float to int is undefined.
    // 100.2 gives 101; 0 and negative sizes give `fitted`, which can itself be over the limit.
    if (!std::isfinite(size) || size > float(MAX_TEXTURE_SIDE)) return false;
    out = size > 0.f ? int(std::ceil(size)) : fitted;
    return out <= MAX_TEXTURE_SIDE;
}

// Decodes UTF-8 and splits at '\n', dropping '\r'. There is at least one line, and a final '\n'
// adds an empty one. Bytes C3 A9 give (0x03 << 6) | 0x29 = 0xE9; a broken sequence gives U+FFFD.
std::vector<std::vector<char32_t>> decodeLines(const std::string& text)
{
    std::vector<std::vector<char32_t>> lines(1);
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        char32_t cp = 0xFFFD;
        size_t n = 1;
        if (c < 0x80) cp = c;
        else if ((c >> 5) == 0x6) { cp = c & 0x1F; n = 2; }
        else if ((c >> 4) == 0xE) { cp = c & 0x0F; n = 3; }
        else if ((c >> 3) == 0x1E) { cp = c & 0x07; n = 4; }
        if (n > 1) {
            if (i + n > text.size()) { cp = 0xFFFD; n = text.size() - i; }
            else {
                for (size_t k = 1; k < n; ++k) {
                    unsigned char cc = static_cast<unsigned char>(text[i + k]);
                    // Decoding resumes at the byte that broke the sequence, not after it: C3 41
                    // gives U+FFFD and then 'A'.
                    if ((cc >> 6) != 0x2) { cp = 0xFFFD; n = k; break; }
                    cp = (cp << 6) | (cc & 0x3F);
                }
            }
        }
        i += n;
        if (cp == '\n') lines.emplace_back();
        else if (cp != '\r') lines.back().push_back(cp);
    }
    return lines;
}

} // namespace

bool FontRasterizer::canLoad(const std::string& fontPath)
{
    std::lock_guard<std::mutex> lock(fonts().mutex);
    return faceFor(fontPath) != nullptr;
}

void FontRasterizer::forgetFont(const std::string& fontPath)
{
    FontLibrary& lib = fonts();
    std::lock_guard<std::mutex> lock(lib.mutex);
    auto it = lib.faces.find(fontPath);
    if (it == lib.faces.end()) return;
    // The face must be closed before erase() frees the bytes it reads.
    if (it->second->face) FT_Done_Face(it->second->face);
    lib.faces.erase(it);
}

bool FontRasterizer::render(const std::string& fontPath, float pixelSize, const std::string& text,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign,
                            TextBitmap& out)
{
    std::lock_guard<std::mutex> lock(fonts().mutex);
    FT_Face face = faceFor(fontPath);
    if (!face) return false;
    if (!std::isfinite(pixelSize) || pixelSize > float(MAX_TEXTURE_SIDE)) {
        LOGE("render", "render: font size %g refused (at most %d)", double(pixelSize),
             MAX_TEXTURE_SIDE);
        return false;
    }
    const unsigned px = unsigned(std::max(1.f, std::round(pixelSize)));
    if (FT_Set_Pixel_Sizes(face, 0, px) != 0) {
        LOGE("render", "render: font \"%s\" has no size %u", fontPath.c_str(), px);
        return false;
    }
    // FreeType metrics are in 1/64 pixel, so >> 6 gives whole pixels: 640 is 10.
    const int ascender = int(face->size->metrics.ascender >> 6);
    const int descender = int(face->size->metrics.descender >> 6); // negative
    // With ascender 15, descender -4 and height 18 the step is 19, so that neighbouring lines do
    // not overlap.
    const int lineHeight = std::max(int(face->size->metrics.height >> 6), ascender - descender);

    auto lines = decodeLines(text);
    std::vector<int> widths;
    int textWidth = 0;
    for (const auto& line : lines) {
        long w = 0;
        for (char32_t cp : line) {
            // A glyph that fails to load adds no width; the drawing loop skips it too, so both
            // passes agree.
            if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x >> 6;
        }
        widths.push_back(int(std::clamp<long>(w, 0, INT_MAX)));
        textWidth = std::max(textWidth, widths.back());
    }
    const long long textHeight = (long long)lineHeight * (long long)lines.size();
    if (!boxSide(dimensions.width, textWidth, out.width) ||
        !boxSide(dimensions.height, int(std::min<long long>(textHeight, INT_MAX)), out.height)) {
        LOGE("render", "render: text box %gx%g refused (text %dx%lld, at most %d a side)",
             double(dimensions.width), double(dimensions.height), textWidth, textHeight,
             MAX_TEXTURE_SIDE);
        out.width = out.height = 0;
        return false;
    }
    out.coverage.assign(size_t(std::max(out.width, 0)) * std::max(out.height, 0), 0);
    // A box without area counts as success, with an empty coverage buffer.
    if (out.width <= 0 || out.height <= 0) return true;

    // Wide arithmetic: a long text in a small box puts pens far outside it.
    long long top = 0;
    // Text 60 high in a box of 40 starts at -10 when centred and at -20 for BOTTOM; the pixel
    // loops clip what falls outside.
    if (vAlign == TextVAlignment::CENTER) top = (out.height - textHeight) / 2;
    else if (vAlign == TextVAlignment::BOTTOM) top = out.height - textHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        const long long baseline = top + (long long)li * lineHeight + ascender;
        // Skips lines outside the box, with one line height of margin for glyphs that reach beyond
        // their line.
        if (baseline + lineHeight < 0 || baseline - lineHeight > out.height) continue;
        long long penX = 0;
        if (hAlign == TextHAlignment::CENTER) penX = (out.width - widths[li]) / 2;
        else if (hAlign == TextHAlignment::RIGHT) penX = out.width - widths[li];
        for (char32_t cp : lines[li]) {
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            const long long x0 = penX + g->bitmap_left;
            // bitmap_top counts up from the baseline while rows count down: baseline 20 and
            // bitmap_top 12 start at row 8.
            const long long y0 = baseline - g->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                const long long y = y0 + row;
                if (y < 0 || y >= out.height) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    const long long x = x0 + col;
                    if (x < 0 || x >= out.width) continue;
                    unsigned char v = bm.buffer[row * unsigned(bm.pitch) + col];
                    unsigned char& dst = out.coverage[size_t(y) * out.width + x];
                    // Glyph boxes may overlap; keeping the larger value stops the empty pixels of
                    // one from erasing its neighbour.
                    dst = std::max(dst, v);
                }
            }
            penX += g->advance.x >> 6;
        }
    }
    return true;
}

} // namespace engine
