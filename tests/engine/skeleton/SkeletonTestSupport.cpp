/*
 * Builds the on-disk model that the skeleton tests load, and puts nodes into a running scene.
 * writeModel paints the page and writes the two text files next to it; the texts come from
 * modelAtlasText and modelJsonText unless the caller passes its own. The expected numbers in the
 * tests are derived from these texts, so a changed coordinate, key time or attachment size here
 * changes results there.
 */
#include "SkeletonTestSupport.h"

#include "engine/render/Image.h"

#include <fstream>
#include <gtest/gtest.h>

namespace skeletontest {

// Returns the path so that a call can stand inside a list of names. Binary mode keeps line ends as
// given, and an existing file is replaced.
std::string writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

// pixels must hold w * h colours. Copying channel by channel fixes the byte order as R, G, B, A
// whatever the layout of Color4B.
std::string writePng(const std::string& path, int w, int h, const std::vector<engine::Color4B>& pixels)
{
    std::vector<unsigned char> data;
    for (const engine::Color4B& c : pixels) {
        data.push_back(c.r);
        data.push_back(c.g);
        data.push_back(c.b);
        data.push_back(c.a);
    }
    engine::Image* image = engine::Image::create();
    EXPECT_TRUE(image->initWithRawData(data.data(), data.size(), w, h, 8, false));
    EXPECT_TRUE(image->saveToFile(path, false));
    return path;
}

std::string modelAtlasText()
{
    // The regions are written in two notations: "red" with separate xy and size lines, "green"
    // with one bounds line of x, y, width, height. Loading this text exercises both.
    return "\n"
           "page.png\n"
           "size: 4,2\n"
           "format: RGBA8888\n"
           "filter: Nearest,Nearest\n"
           "repeat: none\n"
           "red\n"
           "  rotate: false\n"
           "  xy: 0, 0\n"
           "  size: 2, 2\n"
           "  orig: 2, 2\n"
           "  offset: 0, 0\n"
           "  index: -1\n"
           "green\n"
           "  bounds: 2, 0, 2, 2\n";
}

std::string modelJsonText()
{
    // In "weighted" each vertex is a bone count followed by that many groups of bone index, x, y
    // and weight. The third one, 2, 1, 50, 50, 0.5, 2, 50, 50, 0.5, is shared half and half by
    // bones 1 (body) and 2 (arm). The indexes follow the order of "bones", so reordering that list
    // rebinds the mesh.
    return R"({
 "skeleton": {"hash": "test", "spine": "3.5.25", "width": 200, "height": 200},
 "bones": [
   {"name": "root"},
   {"name": "body", "parent": "root", "x": 100, "y": 50},
   {"name": "arm", "parent": "body", "x": 200, "y": 0, "rotation": 90}
 ],
 "slots": [
   {"name": "body", "bone": "body", "attachment": "red"},
   {"name": "arm", "bone": "arm", "color": "ffffff80", "attachment": "green", "blend": "additive"},
   {"name": "empty", "bone": "root"}
 ],
 "skins": {
   "default": {
     "body": {
       "red": {"width": 100, "height": 100},
       "green": {"width": 100, "height": 100},
       "mesh": {"type": "mesh", "path": "green", "uvs": [0, 1, 0, 0, 1, 0, 1, 1],
                "vertices": [-50, -50, -50, 50, 50, 50, 50, -50],
                "triangles": [0, 1, 2, 2, 3, 0], "hull": 4, "width": 100, "height": 100},
       "weighted": {"type": "skinnedmesh", "path": "green", "uvs": [0, 1, 0, 0, 1, 0, 1, 1],
                "vertices": [1, 1, -50, -50, 1,  1, 1, -50, 50, 1,  2, 1, 50, 50, 0.5, 2, 50, 50, 0.5,
                             1, 1, 50, -50, 1],
                "triangles": [0, 1, 2, 2, 3, 0], "hull": 4},
       "box": {"type": "boundingbox", "vertices": [-10, -10, 10, -10, 10, 10]}
     },
     "arm": {"green": {"width": 40, "height": 20}}
   },
   "blue": {"body": {"red": {"path": "green", "width": 50, "height": 50}}}
 },
 "events": {"step": {"int": 3, "string": "hello"}},
 "animations": {
   "move": {"bones": {"body": {
       "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 100, "y": 0}],
       "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
   "switch": {"slots": {"body": {"attachment": [{"time": 0.5, "name": "green"}]}}},
   "loop": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}},
            "events": [{"time": 0.5, "name": "step"}]},
   "curves": {"bones": {
       "body": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "stepped"}, {"time": 1, "x": 100, "y": 0}]},
       "arm": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": [0.5, 0, 0.5, 1]}, {"time": 1, "x": 100, "y": 0}]}}},
   "fade": {"slots": {"body": {"color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "ff000000"}]}},
            "drawOrder": [{"time": 0, "offsets": [{"slot": "body", "offset": 1}]}]},
   "shape": {"bones": {"body": {
       "scale": [{"time": 0, "x": 2, "y": 3}],
       "shear": [{"time": 0, "x": 10, "y": 0}]}}}
 }
})";
}

ModelFiles writeModel(const std::string& dir, const std::string& json, const std::string& atlas)
{
    const engine::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255);
    // dir is joined to the names as it is, so it must end with a separator. The page name has to
    // match the one in the atlas text.
    writePng(dir + "page.png", 4, 2, {red, red, green, green, red, red, green, green});
    return {writeFile(dir + "model.json", json), writeFile(dir + "model.atlas", atlas)};
}

engine::Scene* show(TestApp& app, const std::vector<engine::Node*>& nodes)
{
    engine::Scene* scene = engine::Scene::create();
    // The nodes go in before any frame is stepped, so the scene already holds them when the
    // autorelease pool is drained.
    for (engine::Node* node : nodes) scene->addChild(node);
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) director->replaceScene(scene);
    else director->runWithScene(scene);
    app.stepFrames(2);
    return scene;
}

} // namespace skeletontest
