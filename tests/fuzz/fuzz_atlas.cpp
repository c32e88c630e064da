// Feeds arbitrary bytes to the text atlas reader (no pictures are loaded): it must refuse or
// read them without crashing, and every region it keeps must point at one of its pages.
#include "FuzzSupport.h"

#include "engine/skeleton/Atlas.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    engine::spAtlas atlas;
    std::string error;
    if (!atlas.parse(std::string(reinterpret_cast<const char*>(data), size), "", error)) return 0;
    for (const auto& region : atlas.getRegions()) {
        bool found = false;
        for (const auto& page : atlas.getPages()) found = found || page.get() == region->page;
        if (!found) std::abort();
        atlas.findRegion(region->name);
    }
    engine::spAtlasPage* page = atlas.createPage("SelfAtlasPage");
    if (!atlas.getRegions().empty()) atlas.getRegions().front()->page = page;
    atlas.freePage(page);
    return 0;
}
