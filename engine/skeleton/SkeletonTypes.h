#pragma once
// Setup-pose data shared by one skeleton's bones, slots and events: what the skeleton file says
// before any animation runs. Colours are floats kept unclamped; only vertex colours clamp.

#include <string>

namespace engine {

struct spColor {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

enum class spBlendMode { Normal, Additive, Multiply, Screen };

struct spBoneData {
    int index = 0;
    std::string name;
    spBoneData* parent = nullptr;
    float length = 0.f;
    float x = 0.f, y = 0.f;
    float rotation = 0.f; // degrees, counter-clockwise (the format's convention)
    float scaleX = 1.f, scaleY = 1.f;
    float shearX = 0.f, shearY = 0.f;
    bool inheritRotation = true;
    bool inheritScale = true;
};

struct spSlotData {
    int index = 0;
    std::string name;
    spBoneData* boneData = nullptr;
    spColor color;
    std::string attachmentName; // empty: no attachment in the setup pose
    spBlendMode blendMode = spBlendMode::Normal;
};

struct spEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

// One firing of an event key: the defaults of its event data, overridden by the key.
struct spEvent {
    const spEventData* data = nullptr;
    float time = 0.f;
    int intValue = 0;
    float floatValue = 0.f;
    std::string stringValue;
};

} // namespace engine
