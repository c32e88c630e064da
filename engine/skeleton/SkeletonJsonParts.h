#pragma once
// Internal to SkeletonJson: the pieces of one read, shared by its two source files.

#include "engine/skeleton/SkeletonData.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class spAtlas;

namespace skeletonjson {

using Json = nlohmann::json;

struct Context {
    spSkeletonData& data;
    spAtlas* atlas;
    float scale;
    const std::string& name; // for log lines
};

float number(const Json& object, const char* key, float fallback);
// Whole numbers clamped into int range (a huge value would not fit).
int integer(const Json& object, const char* key, int fallback);
bool boolean(const Json& object, const char* key, bool fallback);
std::string text(const Json& object, const char* key, const std::string& fallback = "");
// "RRGGBBAA" or "RRGGBB"; false for anything else.
bool parseColor(const std::string& hex, spColor& out);

void readAttachments(Context& ctx, const Json& skins);
void readAnimations(Context& ctx, const Json& animations);

} // namespace skeletonjson
} // namespace engine
