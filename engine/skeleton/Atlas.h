#pragma once
// The text atlas of a skeleton: pages (one picture each, with its format, filters and wraps)
// and the named regions cut from them. Each skeleton instance loads its own atlas, so pages and
// regions can be changed at run time (a slot re-textured with any picture or render texture)
// without touching another instance.

#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class spAtlasFormat { Alpha, Intensity, LuminanceAlpha, RGB565, RGBA4444, RGB888, RGBA8888 };
enum class spAtlasFilter {
    Nearest, Linear, MipMap, MipMapNearestNearest, MipMapLinearNearest, MipMapNearestLinear,
    MipMapLinearLinear
};
enum class spAtlasWrap { ClampToEdge, Repeat };

class spAtlas;

struct spAtlasPage {
    spAtlas* atlas = nullptr;
    std::string name;
    spAtlasFormat format = spAtlasFormat::RGBA8888;
    spAtlasFilter minFilter = spAtlasFilter::Linear;
    spAtlasFilter magFilter = spAtlasFilter::Linear;
    spAtlasWrap uWrap = spAtlasWrap::ClampToEdge;
    spAtlasWrap vWrap = spAtlasWrap::ClampToEdge;
    int width = 0, height = 0;
    // Retained: a page keeps its picture (a render texture's too) alive while it exists.
    RefPtr<Texture2D> texture;
};

struct spAtlasRegion {
    std::string name;
    spAtlasPage* page = nullptr;
    int x = 0, y = 0;              // top-left in the page, pixels
    int width = 0, height = 0;     // the packed picture, unrotated
    float u = 0.f, v = 0.f, u2 = 0.f, v2 = 0.f;
    // Whitespace stripped by the packer: the picture sits at (offsetX, offsetY) from the
    // bottom-left of an originalWidth x originalHeight frame.
    int offsetX = 0, offsetY = 0;
    int originalWidth = 0, originalHeight = 0;
    int index = -1;
    // Stored turned 90 degrees counter-clockwise in the page.
    bool rotate = false;
};

class spAtlas {
public:
    spAtlas() = default;
    spAtlas(const spAtlas&) = delete;
    spAtlas& operator=(const spAtlas&) = delete;

    // Reads the file and loads every page's picture from the atlas's folder. A missing or
    // malformed file gives null and one log line; a page whose picture is missing stays (its
    // regions draw nothing) with one log line.
    static std::unique_ptr<spAtlas> createFromFile(const std::string& path);
    // Parses atlas text; `dir` prefixes page picture names ("" loads none: tests, fuzzing).
    // False (error says why) when the text is not an atlas.
    bool parse(const std::string& text, const std::string& dir, std::string& error);

    spAtlasRegion* findRegion(const std::string& name) const;
    const std::vector<std::unique_ptr<spAtlasPage>>& getPages() const { return _pages; }
    const std::vector<std::unique_ptr<spAtlasRegion>>& getRegions() const { return _regions; }
    spAtlasPage* getFirstPage() const { return _pages.empty() ? nullptr : _pages.front().get(); }
    const std::string& getPath() const { return _path; }

    // A new empty page owned by this atlas (freed with it), for pictures chosen at run time.
    spAtlasPage* createPage(const std::string& name);
    // Frees a page of this atlas; regions that pointed at it point at nothing (draw nothing).
    void freePage(spAtlasPage* page);

private:
    std::vector<std::unique_ptr<spAtlasPage>> _pages;
    std::vector<std::unique_ptr<spAtlasRegion>> _regions;
    std::string _path;
};

} // namespace engine
