#include "engine/render/FontRasterizer.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct FontLibrary {
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces; // null face: known to fail
    std::mutex mutex;
    FontLibrary()
    {
        if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~FontLibrary()
    {
        for (auto& entry : faces) {
            if (entry.second) FT_Done_Face(entry.second);
        }
        if (library) FT_Done_FreeType(library);
    }
};

FontLibrary& fonts()
{
    static FontLibrary lib;
    return lib;
}

FT_Face faceFor(const std::string& path)
{
    FontLibrary& lib = fonts();
    auto it = lib.faces.find(path);
    if (it != lib.faces.end()) return it->second;
    FT_Face face = nullptr;
    if (!lib.library) {
        LOGE("render", "render: FreeType is not available; font \"%s\" unused", path.c_str());
    } else if (FT_New_Face(lib.library, path.c_str(), 0, &face) != 0) {
        LOGE("render", "render: font \"%s\" cannot be loaded", path.c_str());
        face = nullptr;
    }
    lib.faces.emplace(path, face);
    return face;
}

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

bool FontRasterizer::render(const std::string& fontPath, float pixelSize, const std::string& text,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign,
                            TextBitmap& out)
{
    std::lock_guard<std::mutex> lock(fonts().mutex);
    FT_Face face = faceFor(fontPath);
    if (!face) return false;
    const unsigned px = unsigned(std::max(1.f, std::round(pixelSize)));
    if (FT_Set_Pixel_Sizes(face, 0, px) != 0) {
        LOGE("render", "render: font \"%s\" has no size %u", fontPath.c_str(), px);
        return false;
    }
    const int ascender = int(face->size->metrics.ascender >> 6);
    const int descender = int(face->size->metrics.descender >> 6); // negative
    const int lineHeight = std::max(int(face->size->metrics.height >> 6), ascender - descender);

    auto lines = decodeLines(text);
    std::vector<int> widths;
    int textWidth = 0;
    for (const auto& line : lines) {
        long w = 0;
        for (char32_t cp : line) {
            if (FT_Load_Char(face, cp, FT_LOAD_DEFAULT) == 0) w += face->glyph->advance.x >> 6;
        }
        widths.push_back(int(w));
        textWidth = std::max(textWidth, int(w));
    }
    const int textHeight = lineHeight * int(lines.size());
    out.width = dimensions.width > 0.f ? int(std::ceil(dimensions.width)) : textWidth;
    out.height = dimensions.height > 0.f ? int(std::ceil(dimensions.height)) : textHeight;
    out.coverage.assign(size_t(std::max(out.width, 0)) * std::max(out.height, 0), 0);
    if (out.width <= 0 || out.height <= 0) return true;

    int top = 0;
    if (vAlign == TextVAlignment::CENTER) top = (out.height - textHeight) / 2;
    else if (vAlign == TextVAlignment::BOTTOM) top = out.height - textHeight;
    for (size_t li = 0; li < lines.size(); ++li) {
        int penX = 0;
        if (hAlign == TextHAlignment::CENTER) penX = (out.width - widths[li]) / 2;
        else if (hAlign == TextHAlignment::RIGHT) penX = out.width - widths[li];
        const int baseline = top + int(li) * lineHeight + ascender;
        for (char32_t cp : lines[li]) {
            if (FT_Load_Char(face, cp, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const FT_Bitmap& bm = g->bitmap;
            const int x0 = penX + g->bitmap_left;
            const int y0 = baseline - g->bitmap_top;
            for (unsigned row = 0; row < bm.rows; ++row) {
                const int y = y0 + int(row);
                if (y < 0 || y >= out.height) continue;
                for (unsigned col = 0; col < bm.width; ++col) {
                    const int x = x0 + int(col);
                    if (x < 0 || x >= out.width) continue;
                    unsigned char v = bm.buffer[row * unsigned(bm.pitch) + col];
                    unsigned char& dst = out.coverage[size_t(y) * out.width + x];
                    dst = std::max(dst, v);
                }
            }
            penX += int(g->advance.x >> 6);
        }
    }
    return true;
}

} // namespace engine
