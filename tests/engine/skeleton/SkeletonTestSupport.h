#pragma once
// A small model for the skeleton tests, written into the test's folder: a 4 x 2 atlas page
// (left half red, right half green, nearest filtering) with the regions "red" and "green", and
// a skeleton of three bones (root, body at (100, 50), arm at (200, 0) from the body), the slots
// "body" (region "red", 100 x 100) and "arm" (region "green", 40 x 20, additive), skins and
// animations for the tests.

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "support/TestApp.h"

#include <string>

namespace skeletontest {

std::string writeFile(const std::string& path, const std::string& text);
// Straight-alpha RGBA, rows from the top.
std::string writePng(const std::string& path, int w, int h, const std::vector<engine::Color4B>& pixels);

// The page picture and the atlas text above.
std::string modelAtlasText();
std::string modelJsonText();

struct ModelFiles {
    std::string json, atlas;
};
// Writes page.png, model.atlas and model.json (or the given JSON / atlas text) into dir.
ModelFiles writeModel(const std::string& dir, const std::string& json = modelJsonText(),
                      const std::string& atlas = modelAtlasText());

// Runs a fresh scene holding the nodes (skeletons placed by the caller) and draws one frame.
engine::Scene* show(TestApp& app, const std::vector<engine::Node*>& nodes);

} // namespace skeletontest
