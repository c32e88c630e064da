#pragma once
// Reads the skeleton JSON export (skeleton, bones, slots, skins with region, mesh, weighted
// mesh and bounding-box attachments, events, animations) into skeleton data at a load scale,
// taking attachment pictures from an atlas. Bad parts are logged one line each and skipped;
// what can be drawn is kept.

#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>

namespace engine {

class spAtlas;

class SkeletonJson {
public:
    // atlas may be null: attachments then have no picture and draw nothing.
    SkeletonJson(spAtlas* atlas, float scale) : _atlas(atlas), _scale(scale) {}

    // Null, with one log line naming the file, when it is missing or not a skeleton.
    std::unique_ptr<spSkeletonData> readFile(const std::string& path);
    // `name` labels log lines. Null when the text is not a skeleton (getError says why).
    std::unique_ptr<spSkeletonData> readText(const std::string& text, const std::string& name);
    const std::string& getError() const { return _error; }

private:
    spAtlas* _atlas;
    float _scale;
    std::string _error;
};

} // namespace engine
