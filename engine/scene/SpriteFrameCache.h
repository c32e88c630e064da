#pragma once
// Sprite frames by name, read from the common texture-packer property list (formats 0 to 3).
// The sheet's texture is the list's metadata "textureFileName" (or "realTextureFileName"),
// else the list's name with ".png", relative to the list's folder.

#include <cstddef>  // before Map.h, which uses size_t

#include "engine/base/Map.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // A malformed or missing list logs one line naming the file and adds nothing.
    // Returns whether any frame was added.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown (no log: callers test for presence).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string& textureFile, Texture2D* texture);

    Map<std::string, SpriteFrame*> _frames;
    std::unordered_map<std::string, std::vector<std::string>> _framesOfFile;
};

} // namespace engine
