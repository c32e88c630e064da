/*
 * Turns atlas text into pages and regions with ready texture coordinates. createFromFile finds and
 * reads the file and hands its text to parse, which walks it line by line with a current page and
 * a current region, checks values through the small helpers, then loads the pictures and computes
 * the UVs last. A picture that cannot be loaded is logged and tolerated, while a bad value empties
 * the atlas and fails the parse. Regions point at their pages by raw pointer into the atlas's own
 * list, so freeing a page has to clear those pointers first.
 */
#include "engine/skeleton/Atlas.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kTag = "skeleton";
// Far beyond any real page; keeps hostile files from building absurd numbers.
constexpr long kMaxPixels = 1 << 16;

// The carriage return is in the trimmed set, so files with Windows line endings parse the same.
// Text of nothing but whitespace becomes "", which parse takes as a blank line.
std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Splits at commas and trims each part, so "2, 4" gives "2" and "4". An empty value gives no parts
// at all, and an empty part between two commas is kept.
std::vector<std::string> splitValues(const std::string& value)
{
    std::vector<std::string> parts;
    std::stringstream in(value);
    std::string part;
    while (std::getline(in, part, ',')) parts.push_back(trim(part));
    return parts;
}

// Needs at least count numbers and ignores further ones. On failure out may already hold the first
// few, so callers must go by the result.
bool parseInts(const std::string& value, size_t count, int* out)
{
    std::vector<std::string> parts = splitValues(value);
    if (parts.size() < count) return false;
    for (size_t i = 0; i < count; ++i) {
        const char* s = parts[i].c_str();
        char* end = nullptr;
        // strtol reports overflow only through errno and never resets it, so an old error would
        // otherwise fail a good number.
        errno = 0;
        long n = std::strtol(s, &end, 10);
        // Rejects a part with no digits, trailing text such as "12px", and values outside
        // -65536..65536. The range check also makes the narrowing to int below lossless.
        if (end == s || *end != '\0' || errno != 0 || n < -kMaxPixels || n > kMaxPixels) {
            return false;
        }
        out[i] = int(n);
    }
    return true;
}

bool parseFormat(const std::string& v, spAtlasFormat& out)
{
    static const std::pair<const char*, spAtlasFormat> names[] = {
        {"Alpha", spAtlasFormat::Alpha},       {"Intensity", spAtlasFormat::Intensity},
        {"LuminanceAlpha", spAtlasFormat::LuminanceAlpha}, {"RGB565", spAtlasFormat::RGB565},
        {"RGBA4444", spAtlasFormat::RGBA4444}, {"RGB888", spAtlasFormat::RGB888},
        {"RGBA8888", spAtlasFormat::RGBA8888},
    };
    for (const auto& n : names) {
        if (v == n.first) { out = n.second; return true; }
    }
    return false;
}

bool parseFilter(const std::string& v, spAtlasFilter& out)
{
    static const std::pair<const char*, spAtlasFilter> names[] = {
        {"Nearest", spAtlasFilter::Nearest}, {"Linear", spAtlasFilter::Linear},
        {"MipMap", spAtlasFilter::MipMap},
        {"MipMapNearestNearest", spAtlasFilter::MipMapNearestNearest},
        {"MipMapLinearNearest", spAtlasFilter::MipMapLinearNearest},
        {"MipMapNearestLinear", spAtlasFilter::MipMapNearestLinear},
        {"MipMapLinearLinear", spAtlasFilter::MipMapLinearLinear},
    };
    for (const auto& n : names) {
        if (v == n.first) { out = n.second; return true; }
    }
    return false;
}

// Plain MipMap means the same as MipMapLinearLinear: blend within and between levels.
GLuint glFilter(spAtlasFilter f)
{
    switch (f) {
    case spAtlasFilter::Nearest: return GL_NEAREST;
    case spAtlasFilter::Linear: return GL_LINEAR;
    case spAtlasFilter::MipMap:
    case spAtlasFilter::MipMapLinearLinear: return GL_LINEAR_MIPMAP_LINEAR;
    case spAtlasFilter::MipMapNearestNearest: return GL_NEAREST_MIPMAP_NEAREST;
    case spAtlasFilter::MipMapLinearNearest: return GL_LINEAR_MIPMAP_NEAREST;
    case spAtlasFilter::MipMapNearestLinear: return GL_NEAREST_MIPMAP_LINEAR;
    }
    // Reached only by a value outside the enum, since the switch covers each enumerator.
    return GL_LINEAR;
}

bool isMipMap(spAtlasFilter f) { return f != spAtlasFilter::Nearest && f != spAtlasFilter::Linear; }

void loadPicture(spAtlasPage& page, const std::string& dir, const std::string& atlasPath)
{
    Director* director = Director::getInstance();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(dir + page.name) : nullptr;
    if (!texture) {
        LOGE(kTag, "skeleton: atlas %s: page picture \"%s\" cannot be loaded; its regions draw "
                   "nothing", atlasPath.c_str(), page.name.c_str());
        return;
    }
    // The atlas text may leave the size out; the picture's own size then stands in for both
    // numbers, even if just one is zero. parse divides by it when it computes the UVs.
    if (page.width == 0 || page.height == 0) {
        page.width = texture->getPixelsWide();
        page.height = texture->getPixelsHigh();
    }
    // Must come before the parameters are chosen, because the minification filter below depends on
    // whether the texture really has mipmaps.
    if (isMipMap(page.minFilter)) texture->generateMipmap();
    Texture2D::TexParams params;
    // A mipmap filter on a texture without mipmaps would leave it incomplete in OpenGL, so without
    // them the choice falls back to nearest or linear.
    params.minFilter = texture->hasMipmaps() ? glFilter(page.minFilter)
                                             : (page.minFilter == spAtlasFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    // OpenGL accepts only nearest and linear for magnification, so a mipmap filter named here
    // becomes linear.
    params.magFilter = page.magFilter == spAtlasFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    params.wrapS = page.uWrap == spAtlasWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    params.wrapT = page.vWrap == spAtlasWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    texture->setTexParameters(params);
    page.texture = texture;
}

} // namespace

std::unique_ptr<spAtlas> spAtlas::createFromFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty() || !files->isFileExist(full)) {
        LOGE(kTag, "skeleton: atlas %s is missing", path.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(full);
    std::string dir;
    size_t slash = full.find_last_of('/');
    // The slash stays in dir, since loadPicture simply joins dir and the page name.
    if (slash != std::string::npos) dir = full.substr(0, slash + 1);
    auto atlas = std::make_unique<spAtlas>();
    // Set before parse, which passes the path on to loadPicture for its log line.
    atlas->_path = path;
    std::string error;
    // An empty dir tells parse to load no pictures, so a file without a folder part has to pass
    // "./" instead.
    if (!atlas->parse(text, dir.empty() ? "./" : dir, error)) {
        LOGE(kTag, "skeleton: atlas %s is malformed: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return atlas;
}

bool spAtlas::parse(const std::string& text, const std::string& dir, std::string& error)
{
    _pages.clear();
    _regions.clear();
    std::stringstream in(text);
    std::string raw;
    spAtlasPage* page = nullptr;
    spAtlasRegion* region = nullptr;
    // Runs parallel to _regions, one flag for each, set when the text gives an original size. It
    // keeps an explicit 0 x 0 apart from a size never given.
    std::vector<bool> hasOriginal;
    int lineNo = 0;
    // Records the reason with the current line number and drops everything read so far, so a
    // failed parse leaves no half-built atlas. Returns false so that callers can return it
    // directly.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        _pages.clear();
        _regions.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = trim(raw);
        // A blank line closes the page: the next name starts a new page instead of another region.
        if (line.empty()) {
            page = nullptr;
            region = nullptr;
            continue;
        }
        size_t colon = line.find(':');
        // A line without a colon is a name. The first one after a blank line or the start of the
        // text names a page, and later ones name regions of that page.
        if (colon == std::string::npos) {
            if (!page) {
                _pages.push_back(std::make_unique<spAtlasPage>());
                page = _pages.back().get();
                page->atlas = this;
                page->name = line;
            } else {
                _regions.push_back(std::make_unique<spAtlasRegion>());
                region = _regions.back().get();
                region->name = line;
                region->page = page;
                hasOriginal.push_back(false);
            }
            continue;
        }
        std::string key = trim(line.substr(0, colon));
        std::string value = trim(line.substr(colon + 1));
        int n[4] = {0, 0, 0, 0};
        if (!page) return fail("\"" + key + "\" before any page name");
        // Until the first region name appears, keys describe the page; afterwards they describe
        // the latest region.
        if (!region) {
            if (key == "size") {
                if (!parseInts(value, 2, n) || n[0] < 0 || n[1] < 0) return fail("bad page size");
                page->width = n[0];
                page->height = n[1];
            } else if (key == "format") {
                if (!parseFormat(value, page->format)) return fail("unknown format \"" + value + "\"");
            } else if (key == "filter") {
                std::vector<std::string> f = splitValues(value);
                if (f.size() != 2 || !parseFilter(f[0], page->minFilter) ||
                    !parseFilter(f[1], page->magFilter)) {
                    return fail("bad filter \"" + value + "\"");
                }
            } else if (key == "repeat") {
                // Values other than "x", "y" and "xy" clamp both axes and are not an error.
                page->uWrap = (value == "x" || value == "xy") ? spAtlasWrap::Repeat : spAtlasWrap::ClampToEdge;
                page->vWrap = (value == "y" || value == "xy") ? spAtlasWrap::Repeat : spAtlasWrap::ClampToEdge;
            }
            // Other page keys (pma, scale) change nothing here: pictures load premultiplied.
            continue;
        }
        // Stays true for keys not listed below, so unknown region keys are skipped. The branches
        // may store numbers from a failed read, which is harmless because fail then discards the
        // regions.
        bool ok = true;
        if (key == "rotate") {
            if (value == "true" || value == "90") region->rotate = true;
            else if (value == "false" || value == "0") region->rotate = false;
            else ok = false;
        } else if (key == "xy") {
            ok = parseInts(value, 2, n);
            region->x = n[0];
            region->y = n[1];
        } else if (key == "size") {
            // Sizes must not be negative, while positions and offsets may be.
            ok = parseInts(value, 2, n) && n[0] >= 0 && n[1] >= 0;
            region->width = n[0];
            region->height = n[1];
        } else if (key == "bounds") {
            ok = parseInts(value, 4, n) && n[2] >= 0 && n[3] >= 0;
            region->x = n[0];
            region->y = n[1];
            region->width = n[2];
            region->height = n[3];
        } else if (key == "orig") {
            ok = parseInts(value, 2, n) && n[0] >= 0 && n[1] >= 0;
            region->originalWidth = n[0];
            region->originalHeight = n[1];
            hasOriginal.back() = true;
        } else if (key == "offset") {
            ok = parseInts(value, 2, n);
            region->offsetX = n[0];
            region->offsetY = n[1];
        } else if (key == "offsets") {
            ok = parseInts(value, 4, n) && n[2] >= 0 && n[3] >= 0;
            region->offsetX = n[0];
            region->offsetY = n[1];
            region->originalWidth = n[2];
            region->originalHeight = n[3];
            hasOriginal.back() = true;
        } else if (key == "index") {
            ok = parseInts(value, 1, n);
            region->index = n[0];
        }
        if (!ok) return fail("bad value \"" + value + "\" for \"" + key + "\"");
    }
    if (_pages.empty()) {
        lineNo = 0;
        return fail("no page");
    }
    // Pictures load before the UVs are computed, because loadPicture may fill in a page size that
    // the text left out.
    if (!dir.empty()) {
        for (auto& p : _pages) loadPicture(*p, dir, _path);
    }
    for (size_t i = 0; i < _regions.size(); ++i) {
        spAtlasRegion& r = *_regions[i];
        // Without an original size the region counts as untrimmed, so its frame equals the packed
        // picture.
        if (!hasOriginal[i]) {
            r.originalWidth = r.width;
            r.originalHeight = r.height;
        }
        const spAtlasPage& p = *r.page;
        // With neither a size in the text nor a picture there is nothing to divide by, and the UVs
        // stay 0.
        if (p.width <= 0 || p.height <= 0) continue;
        // Width and height are those of the unturned picture, so a rotated region swaps them on
        // the page. A rotated 10 x 20 region at (2, 4) on a 100 x 100 page covers 20 x 10 pixels:
        // u 0.02, v 0.04, u2 0.22, v2 0.14.
        const int packedW = r.rotate ? r.height : r.width;
        const int packedH = r.rotate ? r.width : r.height;
        r.u = float(r.x) / float(p.width);
        r.v = float(r.y) / float(p.height);
        r.u2 = float(r.x + packedW) / float(p.width);
        r.v2 = float(r.y + packedH) / float(p.height);
    }
    return true;
}

// Searches in file order, so of several regions with one name the first wins. Null when none
// matches.
spAtlasRegion* spAtlas::findRegion(const std::string& name) const
{
    for (const auto& r : _regions) {
        if (r->name == name) return r.get();
    }
    return nullptr;
}

spAtlasPage* spAtlas::createPage(const std::string& name)
{
    _pages.push_back(std::make_unique<spAtlasPage>());
    spAtlasPage* page = _pages.back().get();
    page->atlas = this;
    page->name = name;
    return page;
}

void spAtlas::freePage(spAtlasPage* page)
{
    // Compares addresses only, so a page that this atlas does not own is never dereferenced.
    auto it = std::find_if(_pages.begin(), _pages.end(),
                           [page](const auto& p) { return p.get() == page; });
    if (it == _pages.end()) {
        // Null is allowed and does nothing.
        ENGINE_ASSERT(page == nullptr, "skeleton: freePage of a page of another atlas");
        return;
    }
    // Must happen before the erase, which destroys the page and would leave these pointers
    // dangling.
    for (auto& r : _regions) {
        if (r->page == page) r->page = nullptr;
    }
    _pages.erase(it);
}

} // namespace engine
