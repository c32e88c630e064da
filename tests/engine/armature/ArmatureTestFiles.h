#pragma once
// Armature files written into a test's folder: a two-picture sprite sheet (a red and a blue
// 16 x 16 square) and .ExportJson documents built from small JSON pieces.

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace armaturetest {

inline void writeSheet(const std::string& folder)
{
    const int w = 32, h = 16;
    std::vector<unsigned char> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = x < 16 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 16 ? 0 : 255;
            p[3] = 255;
        }
    }
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h, 8, false));
    ASSERT_TRUE(image->saveToFile(folder + "sheet0.png", false));
    auto frame = [](const char* name, int x) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" +
               std::to_string(x) + ",0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
               "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string></dict>";
    };
    std::string plist = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
                        frame("red.png", 0) + frame("blue.png", 16) +
                        "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                        "<key>textureFileName</key><string>sheet0.png</string></dict></dict></plist>";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(plist, folder + "sheet0.plist"));
}

// A bone entry: name, parent, x, y, scale, z and its sprite displays.
inline std::string bone(const std::string& name, const std::string& parent, float x, float y,
                        float scale = 1.f, int z = 0,
                        const std::vector<std::string>& displays = {"red.png"})
{
    std::string list;
    for (const std::string& d : displays) {
        if (!list.empty()) list += ",";
        list += "{\"name\":\"" + d + "\",\"displayType\":0,\"skin_data\":[{\"x\":0,\"y\":0,\"cX\":1,\"cY\":1,\"kX\":0,\"kY\":0}]}";
    }
    return "{\"name\":\"" + name + "\",\"parent\":\"" + parent + "\",\"x\":" + std::to_string(x) +
           ",\"y\":" + std::to_string(y) + ",\"cX\":" + std::to_string(scale) +
           ",\"cY\":" + std::to_string(scale) + ",\"kX\":0,\"kY\":0,\"z\":" + std::to_string(z) +
           ",\"display_data\":[" + list + "]}";
}

// A movement: name, duration, loop and its bone tracks (each "{"name":..,"frame_data":[..]}").
inline std::string movement(const std::string& name, int duration, bool loop,
                            const std::vector<std::string>& bones)
{
    std::string list;
    for (const std::string& b : bones) list += (list.empty() ? "" : ",") + b;
    return "{\"name\":\"" + name + "\",\"dr\":" + std::to_string(duration) + ",\"lp\":" +
           (loop ? "true" : "false") + ",\"to\":0,\"twE\":0,\"mov_bone_data\":[" + list + "]}";
}

inline std::string track(const std::string& bone, const std::string& frames)
{
    return "{\"name\":\"" + bone + "\",\"dl\":0,\"frame_data\":[" + frames + "]}";
}

inline std::string document(const std::string& armature, const std::vector<std::string>& bones,
                            const std::vector<std::string>& movements)
{
    std::string b, m;
    for (const std::string& s : bones) b += (b.empty() ? "" : ",") + s;
    for (const std::string& s : movements) m += (m.empty() ? "" : ",") + s;
    return "{\"content_scale\":1,\"armature_data\":[{\"name\":\"" + armature +
           "\",\"strVersion\":\"1.6.0.0\",\"bone_data\":[" + b + "]}],\"animation_data\":[{\"name\":\"" +
           armature + "\",\"mov_data\":[" + m + "]}],\"texture_data\":[{\"name\":\"red\",\"width\":16,"
           "\"height\":16,\"pX\":0.5,\"pY\":0.5}],\"config_file_path\":[\"sheet0.plist\"],"
           "\"config_png_path\":[\"sheet0.png\"]}";
}

// Writes text as folder/name (plus the sheet beside it) and returns the path.
inline std::string writeFile(const std::string& folder, const std::string& name, const std::string& text)
{
    writeSheet(folder);
    std::string path = folder + name;
    EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path));
    return path;
}

// The standard test armature "hero": body at (10, 20) scaled 2 with child arm at (30, 0);
// "move" (30 frames, once) slides the body by 100 in x linearly, "cycle" (10 frames) loops,
// "blink" hides the arm between frames 10 and 20 with the frame event "hidden".
inline std::string heroDocument()
{
    return document(
        "hero",
        {bone("body", "", 10, 20, 2.f, 1), bone("arm", "body", 30, 0, 1.f, 2, {"blue.png", "red.png"})},
        {movement("move", 30, false,
                  {track("body", "{\"fi\":0,\"x\":0,\"twE\":0,\"dI\":0},{\"fi\":30,\"x\":100,\"dI\":0}")}),
         movement("cycle", 10, true,
                  {track("body", "{\"fi\":0,\"x\":0},{\"fi\":10,\"x\":10}")}),
         movement("blink", 30, false,
                  {track("arm", "{\"fi\":0,\"dI\":0},{\"fi\":10,\"dI\":-1,\"evt\":\"hidden\"},{\"fi\":20,\"dI\":0}")}),
         movement("eased", 30, false,
                  {track("body", "{\"fi\":0,\"x\":0,\"twE\":4},{\"fi\":30,\"x\":100}")})});
}

// Loads the hero document from `folder` and runs a fresh scene showing a "hero" armature at
// `position`; null (and a test failure) when the file does not load.
inline engine::Armature* runHero(const std::string& folder, const engine::Vec2& position)
{
    bool loaded = engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
        writeFile(folder, "hero.ExportJson", heroDocument()));
    EXPECT_TRUE(loaded);
    if (!loaded) return nullptr;
    engine::Armature* armature = engine::Armature::create("hero");
    armature->setPosition(position);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(armature);
    engine::Director::getInstance()->runWithScene(scene);
    return armature;
}

} // namespace armaturetest
