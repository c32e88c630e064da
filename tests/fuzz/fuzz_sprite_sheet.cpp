// Feeds arbitrary bytes to the sprite-sheet property-list reader as a pack file, with a small
// texture given so every frame it accepts is made; sprites of those frames are then drawn.
#include "FuzzSupport.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The keys of the top-level "frames" dict, as the reader names its frames.
std::vector<std::string> frameNames(const uint8_t* data, size_t size)
{
    std::vector<std::string> names;
    pugi::xml_document doc;
    if (!doc.load_buffer(data, size)) return names;
    pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.child_value(), "frames") != 0) continue;
        pugi::xml_node frames = key.next_sibling();
        for (pugi::xml_node name = frames.child("key"); name; name = name.next_sibling("key")) {
            names.emplace_back(name.child_value());
        }
    }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    engine::Scene* stage = fuzz::stage();
    if (!stage) return 0;
    static engine::Texture2D* texture = [] {
        std::vector<unsigned char> rgba(64 * 64 * 4, 255);
        engine::Texture2D* t = engine::Texture2D::createWithData(rgba.data(), rgba.size(), 64, 64,
                                                                 true);
        if (t) t->retain(); // shared by every run
        return t;
    }();
    if (!texture) return 0;
    std::string path = fuzz::writeInput("sheet.plist", data, size);
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithFile(path, texture)) {
        for (const std::string& name : frameNames(data, size)) {
            if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) {
                if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame)) {
                    sprite->setPosition(320.f, 480.f);
                    stage->addChild(sprite);
                }
            }
        }
        fuzz::stepFrame();
        stage->removeAllChildren();
    }
    cache->removeSpriteFramesFromFile(path);
    fuzz::drainPool();
    return 0;
}
