#pragma once
// A small skeleton model written into a test's folder, for the tests that put pictures on its
// slots: a 2 x 2 red atlas page cut into one region per slot (so re-texturing one slot never
// shows on another), region slots 60 x 60 named after worn parts, a mesh, a weighted mesh, a
// mesh over a region stored rotated, a bounding box and an empty slot. Where each slot is
// drawn (the skeleton node at the origin) is in kSlotCentres.

#include "engine/render/Image.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace spinetest {

inline const std::map<std::string, engine::Vec2>& slotCentres()
{
    static const std::map<std::string, engine::Vec2> centres{
        {"dress", {80, 800}},  {"jacket", {200, 800}},   {"pants", {320, 800}},
        {"top", {440, 800}},   {"contact_lens", {560, 800}}, {"hair_1", {80, 600}},
        {"mesh", {200, 600}},  {"weighted", {320, 600}}, {"rotated", {440, 600}}};
    return centres;
}

inline void writeText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A w x h picture at `path` (folders made as needed): the upper half `top`, the lower half
// `bottom`.
inline void writePicture(const std::string& path, const engine::Color4B& top, const engine::Color4B& bottom,
                         int w = 20, int h = 20)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::vector<unsigned char> rgba;
    for (int y = 0; y < h; ++y) { // rows from the top
        const engine::Color4B& c = y < h / 2 ? top : bottom;
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h, 8, false));
    ASSERT_TRUE(image->saveToFile(path, false));
}

inline std::string atlasText()
{
    std::string text = "\npage.png\nsize: 2,2\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n";
    for (const char* name : {"r_dress", "r_jacket", "r_pants", "r_top", "r_lens", "r_hair", "r_mesh", "r_weighted"}) {
        text += std::string(name) + "\n  bounds: 0, 0, 2, 2\n";
    }
    return text + "r_rot\n  rotate: true\n  bounds: 0, 0, 2, 2\n";
}

inline std::string jsonText()
{
    std::string bones = R"({"name": "root"})";
    std::string slots, skin;
    int index = 1;
    const char* meshShape = R"("uvs": [0, 1, 0, 0, 1, 0, 1, 1], "vertices": [-30, -30, -30, 30, 30, 30, 30, -30],
        "triangles": [0, 1, 2, 2, 3, 0], "hull": 4, "width": 60, "height": 60)";
    for (const auto& [slot, region] : std::vector<std::pair<std::string, std::string>>{
             {"dress", "r_dress"}, {"jacket", "r_jacket"}, {"pants", "r_pants"}, {"top", "r_top"},
             {"contact_lens", "r_lens"}, {"hair_1", "r_hair"}, {"mesh", "r_mesh"},
             {"weighted", "r_weighted"}, {"rotated", "r_rot"}}) {
        const engine::Vec2 at = slotCentres().at(slot);
        bones += R"(, {"name": "b_)" + slot + R"(", "parent": "root", "x": )" + std::to_string(int(at.x)) +
                 R"(, "y": )" + std::to_string(int(at.y)) + "}";
        slots += R"({"name": ")" + slot + R"(", "bone": "b_)" + slot + R"(", "attachment": ")" + region + R"("},)";
        std::string attachment;
        if (slot == "mesh" || slot == "rotated") {
            attachment = std::string(R"({"type": "mesh", )") + meshShape + "}";
        } else if (slot == "weighted") {
            const std::string b = std::to_string(index);
            attachment = R"({"type": "skinnedmesh", "uvs": [0, 1, 0, 0, 1, 0, 1, 1], "vertices": [1, )" + b +
                         ", -30, -30, 1, 1, " + b + ", -30, 30, 1, 1, " + b + ", 30, 30, 1, 1, " + b +
                         R"(, 30, -30, 1], "triangles": [0, 1, 2, 2, 3, 0], "hull": 4})";
        } else {
            attachment = R"({"width": 60, "height": 60})";
        }
        skin += R"(")" + slot + R"(": {")" + region + R"(": )" + attachment + "},";
        ++index;
    }
    slots += R"({"name": "box", "bone": "root", "attachment": "box"}, {"name": "empty", "bone": "root"})";
    skin += R"("box": {"box": {"type": "boundingbox", "vertices": [-10, -10, 10, -10, 10, 10]}})";
    return R"({"skeleton": {"hash": "t", "spine": "3.5.25", "width": 640, "height": 960}, "bones": [)" + bones +
           R"(], "slots": [)" + slots + R"(], "skins": {"default": {)" + skin + "}}}";
}

// Writes the model into dir and loads it.
inline engine::SkeletonAnimation* loadModel(const std::string& dir)
{
    const engine::Color4B red(255, 0, 0, 255);
    writePicture(dir + "page.png", red, red, 2, 2);
    writeText(dir + "model.atlas", atlasText());
    writeText(dir + "model.json", jsonText());
    return engine::SkeletonAnimation::createWithJsonFile(dir + "model.json", dir + "model.atlas");
}

inline bool sameColour(const engine::Color4B& a, const engine::Color4B& b)
{
    return std::abs(a.r - b.r) < 8 && std::abs(a.g - b.g) < 8 && std::abs(a.b - b.b) < 8;
}

} // namespace spinetest
