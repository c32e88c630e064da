/*
 * Turns property-list sprite sheets into named frames and serves them from one shared cache. The
 * public loaders all pass through load(), which reads the list, settles its format and texture,
 * and then builds a frame for each valid entry. Frames are looked up in _frames by name, while
 * _framesOfFile remembers which names a list supplied, under the path string exactly as the caller
 * gave it. Removing by file uses that record and then drops it; removing by name, texture or
 * reference count works on _frames alone.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

#include <pugixml.hpp>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. After destroyInstance() empties the pointer, the next getInstance()
// makes a new, empty cache.
std::unique_ptr<SpriteFrameCache>& instance()
{
    static std::unique_ptr<SpriteFrameCache> cache;
    return cache;
}

// The value node that follows <key>name</key> in a property-list dict, or an empty node.
pugi::xml_node valueOf(const pugi::xml_node& dict, const char* name)
{
    // A property-list dict is a flat run of siblings, key then value, so a value can only be found
    // through the key before it. The first match wins when a key is repeated, and each lookup
    // walks the keys from the start.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.child_value(), name) == 0) return key.next_sibling();
    }
    return {};
}

// Numbers that are no float ("nan", "1e99") read as the fallback.
float number(const pugi::xml_node& dict, const char* name, float fallback = 0.f)
{
    pugi::xml_node v = valueOf(dict, name);
    // Read as double so that the range can be tested before narrowing: 1e99 is finite as a double
    // but lies beyond FLT_MAX, and converting it to float would be undefined.
    double d = v ? v.text().as_double(fallback) : fallback;
    return std::isfinite(d) && std::fabs(d) <= FLT_MAX ? float(d) : fallback;
}

bool boolean(const pugi::xml_node& dict, const char* name)
{
    pugi::xml_node v = valueOf(dict, name);
    // In a property list the element's name is the boolean, not its text, so a missing key or
    // another kind of value reads as false.
    return v && std::strcmp(v.name(), "true") == 0;
}

// Parses "{a,b}" and "{{a,b},{c,d}}" (braces and spaces are ignored).
bool parseNumbers(const char* text, float* out, int count)
{
    int found = 0;
    const char* p = text;
    // Skips to the next character that can start a number and lets strtof move past it.
    // "{{2,3},{40,50}}" with count 4 yields 2, 3, 40, 50. Text with fewer numbers fails, and
    // anything after the last wanted number is ignored.
    while (*p && found < count) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            out[found++] = std::strtof(p, &end);
            // A lone sign or dot leaves strtof where it started, and an overflowing number comes
            // back infinite; both reject the whole text.
            if (end == p || !std::isfinite(out[found - 1])) return false;
            p = end;
        } else {
            ++p;
        }
    }
    return found == count;
}

bool parseVec2(const pugi::xml_node& dict, const char* name, Vec2& out)
{
    float v[2];
    pugi::xml_node node = valueOf(dict, name);
    // Parsed into a local array first, so a failure leaves the caller's value untouched.
    if (!node || !parseNumbers(node.child_value(), v, 2)) return false;
    out = Vec2(v[0], v[1]);
    return true;
}

bool parseRect(const pugi::xml_node& dict, const char* name, Rect& out)
{
    float v[4];
    pugi::xml_node node = valueOf(dict, name);
    if (!node || !parseNumbers(node.child_value(), v, 4)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "sheets/hero.plist" gives
    // "sheets/". A bare name gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    auto& cache = instance();
    if (!cache) cache.reset(new SpriteFrameCache());
    return cache.get();
}

void SpriteFrameCache::destroyInstance() { instance().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return load(plist, "", nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile)
{
    return load(plist, textureFile, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    return load(plist, "", texture);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    return _framesOfFile.count(plist) != 0;
}

// The file, its root, the frames dict, the format and the texture are all checked before _frames
// or _framesOfFile is touched, so a failure in any of them leaves both as they were. After that a
// bad entry costs only itself: it is logged and skipped while the others still load.
bool SpriteFrameCache::load(const std::string& plist, const std::string& textureFile,
                            Texture2D* texture)
{
    const char* tag = "render";
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    if (full.empty()) {
        LOGE(tag, "render: sprite sheet \"%s\" not found", plist.c_str());
        return false;
    }
    std::string text = FileUtils::getInstance()->getStringFromFile(full);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    pugi::xml_node root = doc.child("plist").child("dict");
    // Both tests are needed: pugixml can leave a partial tree behind after a parse error, and a
    // well-formed document may have no such dict.
    if (!parsed || !root) {
        LOGE(tag, "render: sprite sheet \"%s\" is not a property list (%s)", plist.c_str(),
             parsed ? "no top-level dict" : parsed.description());
        return false;
    }
    pugi::xml_node frames = valueOf(root, "frames");
    if (!frames || std::strcmp(frames.name(), "dict") != 0) {
        LOGE(tag, "render: sprite sheet \"%s\" has no \"frames\" dict", plist.c_str());
        return false;
    }
    pugi::xml_node meta = valueOf(root, "metadata");
    pugi::xml_node formatValue = meta ? valueOf(meta, "format") : pugi::xml_node();
    // A list without metadata or without a format entry is read as format 0.
    const double formatNumber = formatValue ? formatValue.text().as_double(0.0) : 0.0;
    // The range is tested before the conversion because casting NaN or a huge double to int is
    // undefined. A fraction within the range is cut off, so 2.5 reads as 2.
    const int format = formatNumber >= 0.0 && formatNumber <= 3.0 ? int(formatNumber) : -1; // NaN: -1
    if (format < 0) {
        LOGE(tag, "render: sprite sheet \"%s\" has unsupported format %g", plist.c_str(),
             formatNumber);
        return false;
    }

    // A texture passed in makes every file name irrelevant. Otherwise a given textureFile is used
    // as it stands, whereas a name from the metadata is joined to the list's folder:
    // "sheets/hero.plist" naming "hero.png" leads to "sheets/hero.png".
    if (!texture) {
        std::string texturePath = textureFile;
        if (texturePath.empty() && meta) {
            pugi::xml_node name = valueOf(meta, "textureFileName");
            if (!name) name = valueOf(meta, "realTextureFileName");
            if (name) texturePath = directoryOf(full) + name.child_value();
        }
        if (texturePath.empty()) {
            size_t dot = full.find_last_of('.');
            texturePath = (dot == std::string::npos ? full : full.substr(0, dot)) + ".png";
        }
        TextureCache* cache = Director::getInstance()->getTextureCache();
        texture = cache ? cache->addImage(texturePath) : nullptr;
        if (!texture) {
            LOGE(tag, "render: sprite sheet \"%s\": texture \"%s\" could not be loaded",
                 plist.c_str(), texturePath.c_str());
            return false;
        }
    }

    // Loading the same list again finds its existing record and appends to it.
    std::vector<std::string>& names = _framesOfFile[plist];
    size_t added = 0;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node dict = key.next_sibling();
        std::string name = key.child_value();
        if (!dict || std::strcmp(dict.name(), "dict") != 0) {
            LOGE(tag, "render: sprite sheet \"%s\": frame \"%s\" is not a dict; skipped",
                 plist.c_str(), name.c_str());
            continue;
        }
        Rect rect;
        Vec2 offset;
        Size original;
        bool rotated = false;
        bool ok = true;
        // Format 0 stores each number under its own key. Without an original size the picture
        // counts as untrimmed and takes the rect's size.
        if (format == 0) {
            rect = Rect(number(dict, "x"), number(dict, "y"), number(dict, "width"),
                        number(dict, "height"));
            offset = Vec2(number(dict, "offsetX"), number(dict, "offsetY"));
            original = Size(number(dict, "originalWidth", rect.size.width),
                            number(dict, "originalHeight", rect.size.height));
        } else if (format == 3) {
            Vec2 size;
            // Format 3 requires both the rect and the offset; only the source size may be missing.
            ok = parseRect(dict, "textureRect", rect) && parseVec2(dict, "spriteOffset", offset);
            if (ok && parseVec2(dict, "spriteSourceSize", size)) original = Size(size);
            else original = rect.size;
            rotated = boolean(dict, "textureRotated");
        } else {
            Vec2 size;
            ok = parseRect(dict, "frame", rect);
            // Formats 1 and 2 share these keys, and a missing or malformed offset means the
            // picture is centred.
            if (!parseVec2(dict, "offset", offset)) offset = Vec2::ZERO;
            if (parseVec2(dict, "sourceSize", size)) original = Size(size);
            else original = rect.size;
            // Only format 2 of this pair honours rotation. The rect is passed on unswapped,
            // because Sprite::updateQuadTexCoords exchanges width and height for rotated frames.
            rotated = format == 2 && boolean(dict, "rotated");
        }
        // In format 0 missing numbers read as zero and ok stays true, so the size test is what
        // catches an absent rect there.
        if (!ok || rect.size.width <= 0.f || rect.size.height <= 0.f) {
            LOGE(tag, "render: sprite sheet \"%s\": frame \"%s\" has no valid rectangle; skipped",
                 plist.c_str(), name.c_str());
            continue;
        }
        // Each frame takes its own reference to the texture; the cache itself stores no texture
        // pointer.
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset,
                                                            original);
        _frames.insert(name, frame);
        names.push_back(name);
        ++added;
        if (format == 3) {
            pugi::xml_node aliases = valueOf(dict, "aliases");
            // An alias is a further name for the same frame object, so a change made through one
            // name shows under the others. Aliases are recorded with the file's names so that
            // removal by file reaches them too.
            for (pugi::xml_node a = aliases.child("string"); a; a = a.next_sibling("string")) {
                _frames.insert(a.child_value(), frame);
                names.push_back(a.child_value());
            }
        }
    }
    return added > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) _frames.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    return _frames.at(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = _framesOfFile.find(plist);
    if (it == _framesOfFile.end()) return;
    // Removal goes by name alone, so whichever frame holds the name now is dropped. The record is
    // erased last because the loop is still reading its names.
    for (const std::string& name : it->second) _frames.erase(name);
    _framesOfFile.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    // Walks the names from keys() and not the map's own entries, since entries are erased inside
    // the loop. A frame stored under several names is matched under each of them.
    for (const std::string& name : _frames.keys()) {
        SpriteFrame* frame = _frames.at(name);
        if (frame && frame->getTexture() == texture) _frames.erase(name);
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    for (const std::string& name : _frames.keys()) {
        SpriteFrame* frame = _frames.at(name);
        // A count of one is taken as the cache's own reference; a frame with any further reference
        // stays.
        if (frame && frame->getReferenceCount() == 1) _frames.erase(name);
    }
}

void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
    _framesOfFile.clear();
}

} // namespace engine
