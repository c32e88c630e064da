/*
 * Turns skeleton JSON into setup data, scaling lengths and positions as it reads. A file is
 * located and loaded by readFile, then parsed by readText, which fills one data object section by
 * section through a shared context. Single bad values fall back to defaults and bad bones or slots
 * are skipped with a log line, while an unusable document gives null and a reason in _error. Bones
 * are read before slots because slots look their bones up by name.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/skeleton/SkeletonJsonParts.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace skeletonjson {

// A missing key, a wrong type or a non-finite result all give the fallback. The finite check runs
// after narrowing to float, so 1e39, which fits a double but not a float, is caught as well.
float number(const Json& object, const char* key, float fallback)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    const float v = it->get<float>();
    return std::isfinite(v) ? v : fallback;
}

int integer(const Json& object, const char* key, int fallback)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return fallback;
    const double v = it->get<double>();
    if (!(v == v)) return fallback;
    // Clamped while still a double, since converting an out-of-range value to int is undefined.
    // 1e12 becomes INT_MAX, and 3.7 is cut to 3.
    return int(std::clamp(v, double(INT_MIN), double(INT_MAX)));
}

bool boolean(const Json& object, const char* key, bool fallback)
{
    auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::string text(const Json& object, const char* key, const std::string& fallback)
{
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Takes six or eight hex digits, with alpha staying 1 for six: "ff8000" gives 1, 0.502, 0, 1. The
// output is written only on success, so a caller's default survives a bad string.
bool parseColor(const std::string& hex, spColor& out)
{
    if (hex.size() != 8 && hex.size() != 6) return false;
    float parts[4] = {1.f, 1.f, 1.f, 1.f};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char buf[3] = {hex[i * 2], hex[i * 2 + 1], 0};
        char* end = nullptr;
        long v = std::strtol(buf, &end, 16);
        // strtol stops at the first character that isn't a hex digit, so an end short of two
        // characters means a bad pair.
        if (end != buf + 2) return false;
        parts[i] = float(v) / 255.f;
    }
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

} // namespace skeletonjson

using namespace skeletonjson;

namespace {

constexpr const char* kTag = "skeleton";

// Parents are searched only among bones already read, which keeps each parent ahead of its
// children in the list. A bone listed before its parent is therefore treated as having a missing
// one and becomes a root.
void readBones(Context& ctx, const Json& bones)
{
    for (const Json& b : bones) {
        if (!b.is_object()) continue;
        std::string boneName = text(b, "name");
        if (boneName.empty() || ctx.data.findBone(boneName)) {
            LOGE(kTag, "skeleton: %s: a bone without a name or with a repeated name (\"%s\") is skipped",
                 ctx.name.c_str(), boneName.c_str());
            continue;
        }
        auto bone = std::make_unique<spBoneData>();
        // Taken from the current list size, so skipped entries leave no gap: if the third of four
        // bones is skipped, the fourth gets index 2.
        bone->index = int(ctx.data.bones.size());
        bone->name = boneName;
        std::string parentName = text(b, "parent");
        if (!parentName.empty()) {
            bone->parent = ctx.data.findBone(parentName);
            if (!bone->parent) {
                LOGE(kTag, "skeleton: %s: bone \"%s\" names a missing parent \"%s\"; made a root",
                     ctx.name.c_str(), boneName.c_str(), parentName.c_str());
            }
        }
        // Only distances take the load scale; angles and scale factors are independent of size and
        // stay as written.
        bone->length = number(b, "length", 0.f) * ctx.scale;
        bone->x = number(b, "x", 0.f) * ctx.scale;
        bone->y = number(b, "y", 0.f) * ctx.scale;
        bone->rotation = number(b, "rotation", 0.f);
        bone->scaleX = number(b, "scaleX", 1.f);
        bone->scaleY = number(b, "scaleY", 1.f);
        bone->shearX = number(b, "shearX", 0.f);
        bone->shearY = number(b, "shearY", 0.f);
        bone->inheritRotation = boolean(b, "inheritRotation", true);
        bone->inheritScale = boolean(b, "inheritScale", true);
        std::string transform = text(b, "transform", "normal");
        // The named modes can only switch inheritance off, so "normal" or an unknown name leaves
        // the two flags as read above.
        if (transform == "onlyTranslation") bone->inheritRotation = bone->inheritScale = false;
        else if (transform == "noRotationOrReflection") bone->inheritRotation = false;
        else if (transform == "noScale" || transform == "noScaleOrReflection") bone->inheritScale = false;
        ctx.data.bones.push_back(std::move(bone));
    }
}

void readSlots(Context& ctx, const Json& slots)
{
    for (const Json& s : slots) {
        if (!s.is_object()) continue;
        std::string slotName = text(s, "name");
        std::string boneName = text(s, "bone");
        spBoneData* bone = ctx.data.findBone(boneName);
        // Repeated names are refused because lookups by name stop at the first match, so a second
        // slot could never be found.
        if (slotName.empty() || !bone || ctx.data.findSlot(slotName)) {
            LOGE(kTag, "skeleton: %s: slot \"%s\" is unnamed, repeated or names a missing bone \"%s\"; skipped",
                 ctx.name.c_str(), slotName.c_str(), boneName.c_str());
            continue;
        }
        auto slot = std::make_unique<spSlotData>();
        slot->index = int(ctx.data.slots.size());
        slot->name = slotName;
        slot->boneData = bone;
        std::string color = text(s, "color");
        if (!color.empty() && !parseColor(color, slot->color)) {
            LOGW(kTag, "skeleton: %s: slot \"%s\" has a bad colour \"%s\"; white used",
                 ctx.name.c_str(), slotName.c_str(), color.c_str());
        }
        slot->attachmentName = text(s, "attachment");
        std::string blend = text(s, "blend", "normal");
        // An unknown blend name matches no branch and leaves the slot data's initial mode.
        if (blend == "additive") slot->blendMode = spBlendMode::Additive;
        else if (blend == "multiply") slot->blendMode = spBlendMode::Multiply;
        else if (blend == "screen") slot->blendMode = spBlendMode::Screen;
        ctx.data.slots.push_back(std::move(slot));
    }
}

void readEvents(Context& ctx, const Json& events)
{
    // Events are an object keyed by name, unlike the bone and slot arrays, so the name comes from
    // the key.
    for (auto it = events.begin(); it != events.end(); ++it) {
        if (!it.value().is_object()) continue;
        auto event = std::make_unique<spEventData>();
        event->name = it.key();
        event->intValue = integer(it.value(), "int", 0);
        event->floatValue = number(it.value(), "float", 0.f);
        event->stringValue = text(it.value(), "string");
        ctx.data.events.push_back(std::move(event));
    }
}

} // namespace

std::unique_ptr<spSkeletonData> SkeletonJson::readFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty() || !files->isFileExist(full)) {
        // Set here because readText, which records the other failures, is never reached for a
        // missing file.
        _error = "missing";
        LOGE(kTag, "skeleton: skeleton file %s is missing", path.c_str());
        return nullptr;
    }
    auto data = readText(files->getStringFromFile(full), path);
    if (!data) LOGE(kTag, "skeleton: skeleton file %s is malformed: %s", path.c_str(), _error.c_str());
    return data;
}

// Returns data owned by the caller, or null with _error set. The bones list is required, though it
// may be empty; the other sections are optional, and one that is absent is passed over.
std::unique_ptr<spSkeletonData> SkeletonJson::readText(const std::string& input, const std::string& name)
{
    _error.clear();
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    Json root = Json::parse(input, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        _error = "not a JSON object";
        return nullptr;
    }
    auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array()) {
        _error = "no \"bones\" list";
        return nullptr;
    }
    auto data = std::make_unique<spSkeletonData>();
    Context ctx{*data, _atlas, _scale, name};
    try {
        auto skeleton = root.find("skeleton");
        if (skeleton != root.end() && skeleton->is_object()) {
            data->hash = text(*skeleton, "hash");
            data->version = text(*skeleton, "spine");
            data->width = number(*skeleton, "width", 0.f) * _scale;
            data->height = number(*skeleton, "height", 0.f) * _scale;
        }
        readBones(ctx, *bones);
        auto slots = root.find("slots");
        if (slots != root.end() && slots->is_array()) readSlots(ctx, *slots);
        auto skins = root.find("skins");
        // Passed on whatever its JSON type, unlike the neighbouring sections, so readAttachments
        // has to tell the forms apart itself.
        if (skins != root.end()) readAttachments(ctx, *skins);
        auto events = root.find("events");
        if (events != root.end() && events->is_object()) readEvents(ctx, *events);
        auto animations = root.find("animations");
        if (animations != root.end() && animations->is_object()) readAnimations(ctx, *animations);
    } catch (const std::exception& e) {
        // Every access checks types; this only guards against a case missed.
        _error = e.what();
        // The partly filled data is freed on this return, so a caller never receives half a
        // skeleton.
        return nullptr;
    }
    return data;
}

} // namespace engine
