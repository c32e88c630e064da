// The .ExportJson reader. Field names are the editor's short keys (x, y, cX, cY, kX, kY, z,
// dI, fi, dr, lp, to, twE, evt, ...); docs/formats.md lists the ones read.
#include "engine/armature/ExportJsonReader.h"

#include "engine/armature/ArmatureData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns JSON text into an ArmatureFile in one pass: parse, then armatures, animations, textures
// and sprite sheet paths. The small getters absorb missing or wrongly typed fields by returning a
// fallback, so the read functions can assign fields without type checks of their own. Those
// functions fill a struct owned by their caller, which then moves it into the enclosing list.
// readFile fetches the text and leaves the rest to readText. Names that refer to other entries,
// such as a bone's parent, are stored as text and not resolved here.
constexpr const char* kTag = "armature";
using Json = nlohmann::json;

float num(const Json& j, const char* key, float fallback)
{
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return fallback;
    float v = it->get<float>();
    // A number too large for a float can arrive as infinity, which would spread through the
    // matrices built from it.
    return std::isfinite(v) ? v : fallback;
}

int integer(const Json& j, const char* key, int fallback)
{
    float v = num(j, key, static_cast<float>(fallback));
    // Checked before the cast, because converting a float outside the int range is undefined. The
    // cast then cuts toward zero: 2.7 gives 2 and -2.7 gives -2.
    if (v > 1e8f || v < -1e8f) return fallback;
    return static_cast<int>(v);
}

bool flag(const Json& j, const char* key, bool fallback)
{
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    // Flags may also be written as numbers: 0 is false, other values are true.
    if (it->is_number()) return it->get<double>() != 0.0;
    return fallback;
}

std::string text(const Json& j, const char* key)
{
    auto it = j.find(key);
    // Missing, wrongly typed and empty strings look the same to callers, which treat an empty
    // required name as absent.
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The array under key, or an empty one (a wrong type is logged by the caller's context).
const Json& array(const Json& j, const char* key)
{
    // Static, because a reference to it is returned and must outlive the call. In the other case
    // the result refers into j, so j has to stay alive while callers loop over it.
    static const Json empty = Json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

uint8_t channel(const Json& j, const char* key)
{
    // Clamping comes before the narrowing cast, so 300 becomes 255 and -5 becomes 0 instead of
    // wrapping. A missing channel counts as 255.
    return static_cast<uint8_t>(std::clamp(num(j, key, 255.f), 0.f, 255.f));
}

void readTransform(const Json& j, TransformData& t)
{
    // The fallbacks are neutral both for a bind pose and for a key frame's offsets: 0 where values
    // add, 1 where they multiply.
    t.x = num(j, "x", 0.f);
    t.y = num(j, "y", 0.f);
    t.skewX = num(j, "kX", 0.f);
    t.skewY = num(j, "kY", 0.f);
    t.scaleX = num(j, "cX", 1.f);
    t.scaleY = num(j, "cY", 1.f);
    t.zOrder = integer(j, "z", 0);
    auto color = j.find("color");
    if (color != j.end() && color->is_object()) {
        // Set by the presence of the object, even if it holds no channels, so an explicit white
        // differs from no colour.
        t.hasColor = true;
        t.color = Color4B(channel(*color, "r"), channel(*color, "g"), channel(*color, "b"),
                          channel(*color, "a"));
    }
}

void readDisplay(const Json& j, DisplayData& d)
{
    int type = integer(j, "displayType", 0);
    // Numbers other than 1 and 2 fall back to a sprite.
    d.type = type == 1 ? DisplayType::Armature : type == 2 ? DisplayType::Particle
                                                           : DisplayType::Sprite;
    d.name = text(j, "name");
    // A particle without a plist keeps the plain name read above.
    if (d.type == DisplayType::Particle && !text(j, "plist").empty()) d.name = text(j, "plist");
    const Json& skins = array(j, "skin_data");
    // Further skin records are ignored; with none, skinData stays the default identity transform.
    if (!skins.empty() && skins[0].is_object()) readTransform(skins[0], d.skinData);
}

bool readArmature(const Json& j, ArmatureData& a, const std::string& path)
{
    a.name = text(j, "name");
    if (a.name.empty()) {
        LOGW(kTag, "armature: %s: an armature without a name is skipped", path.c_str());
        return false;
    }
    for (const Json& b : array(j, "bone_data")) {
        if (!b.is_object() || text(b, "name").empty()) {
            LOGW(kTag, "armature: %s: armature \"%s\" has a bone without a name (skipped)",
                 path.c_str(), a.name.c_str());
            continue;
        }
        BoneData bone;
        readTransform(b, bone);
        bone.name = text(b, "name");
        // Kept as a name, since the parent may not have been read yet.
        bone.parentName = text(b, "parent");
        for (const Json& d : array(b, "display_data")) {
            if (!d.is_object()) continue;
            DisplayData display;
            readDisplay(d, display);
            bone.displays.push_back(std::move(display));
        }
        a.bones.push_back(std::move(bone));
    }
    return true;
}

void readMovementBone(const Json& j, MovementBoneData& mb)
{
    mb.name = text(j, "name");
    // The start assumed for a frame without "fi": the end of the one before it. With durations 5
    // and 3 and no indices, the frames start at 0 and 5, and next ends at 8.
    int next = 0;
    for (const Json& f : array(j, "frame_data")) {
        if (!f.is_object()) continue;
        FrameData frame;
        readTransform(f, frame);
        // Presence is recorded apart from the value, because a missing "z" and a "z" of 0 both
        // read as 0. The same goes for "dI" below.
        frame.hasZOrder = f.contains("z");
        frame.duration = std::max(0, integer(f, "dr", 1));
        frame.frameIndex = std::max(0, integer(f, "fi", next));
        next = frame.frameIndex + frame.duration;
        frame.hasDisplayIndex = f.contains("dI");
        frame.displayIndex = integer(f, "dI", 0);
        frame.tweenEasing = integer(f, "twE", 0);
        // Has to follow the "twE" read, since a false "tweenFrame" overrides whatever easing was
        // given. A missing flag counts as true.
        if (!flag(f, "tweenFrame", true)) frame.tweenEasing = kNoTweenEasing;
        frame.event = text(f, "evt");
        // One coloured frame is enough to mark the whole bone track.
        mb.hasColor = mb.hasColor || frame.hasColor;
        mb.frames.push_back(std::move(frame));
    }
    // Explicit indices can put frames out of order in the file. The stable sort keeps file order
    // for frames that share an index.
    std::stable_sort(mb.frames.begin(), mb.frames.end(),
                     [](const FrameData& a, const FrameData& b) { return a.frameIndex < b.frameIndex; });
}

void readAnimation(const Json& j, AnimationData& a, const std::string& path)
{
    a.name = text(j, "name");
    for (const Json& m : array(j, "mov_data")) {
        if (!m.is_object() || text(m, "name").empty()) {
            LOGW(kTag, "armature: %s: animation \"%s\" has a movement without a name (skipped)",
                 path.c_str(), a.name.c_str());
            continue;
        }
        MovementData movement;
        movement.name = text(m, "name");
        movement.duration = std::max(0, integer(m, "dr", 0));
        movement.durationTo = std::max(0, integer(m, "to", 0));
        movement.loop = flag(m, "lp", false);
        movement.speedScale = num(m, "sc", 1.f);
        // Zero and negative speeds are replaced by normal speed, so speedScale is positive in the
        // data read here.
        if (movement.speedScale <= 0.f) movement.speedScale = 1.f;
        movement.tweenEasing = integer(m, "twE", 0);
        for (const Json& b : array(m, "mov_bone_data")) {
            if (!b.is_object() || text(b, "name").empty()) continue;
            MovementBoneData bone;
            readMovementBone(b, bone);
            // A movement without its own length lasts until its last key frame.
            for (const FrameData& f : bone.frames) {
                // Also stretches a given length that is too short: "dr" 10 with a key at 20 gives
                // 20, while "dr" 30 stays 30. The frame's own duration is not added.
                movement.duration = std::max(movement.duration, f.frameIndex);
            }
            movement.bones.push_back(std::move(bone));
        }
        a.movements.push_back(std::move(movement));
    }
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // The slash is kept so that a sheet name can be appended directly: "art/hero.ExportJson" gives
    // "art/". A path without a slash gives an empty prefix.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

ArmatureFile* ExportJsonReader::readFile(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    if (path.empty() || !files->isFileExist(path)) {
        LOGE(kTag, "armature: %s: file not found", path.c_str());
        return nullptr;
    }
    return readText(files->getStringFromFile(path), path);
}

ArmatureFile* ExportJsonReader::readText(const std::string& source, const std::string& path)
{
    Json root;
    try {
        // parse throws on bad syntax; the handler turns that into a log line and null, so callers
        // need no try block.
        root = Json::parse(source);
    } catch (const std::exception& e) {
        LOGE(kTag, "armature: %s: malformed JSON (%s)", path.c_str(), e.what());
        return nullptr;
    }
    if (!root.is_object()) {
        LOGE(kTag, "armature: %s: not a JSON object", path.c_str());
        return nullptr;
    }
    // Already autoreleased, so the null return in the handler below needs no delete.
    ArmatureFile* file = ArmatureFile::create(path);
    try {
        file->contentScale = num(root, "content_scale", 1.f);
        for (const Json& a : array(root, "armature_data")) {
            if (!a.is_object()) continue;
            ArmatureData data;
            // data is moved from on success; a nameless armature is dropped here and reading goes
            // on.
            if (readArmature(a, data, path)) file->armatures.push_back(std::move(data));
        }
        for (const Json& a : array(root, "animation_data")) {
            if (!a.is_object()) continue;
            AnimationData data;
            readAnimation(a, data, path);
            file->animations.push_back(std::move(data));
        }
        for (const Json& t : array(root, "texture_data")) {
            if (!t.is_object() || text(t, "name").empty()) continue;
            TextureData data;
            data.name = text(t, "name");
            data.width = num(t, "width", 0.f);
            data.height = num(t, "height", 0.f);
            data.pivotX = num(t, "pX", 0.5f);
            data.pivotY = num(t, "pY", 0.5f);
            file->textures.push_back(std::move(data));
        }
        std::string folder = folderOf(path);
        for (const Json& sheet : array(root, "config_file_path")) {
            if (sheet.is_string() && !sheet.get<std::string>().empty()) {
                file->spriteSheets.push_back(folder + sheet.get<std::string>());
            }
        }
    } catch (const std::exception& e) {
        LOGE(kTag, "armature: %s: unreadable entry (%s)", path.c_str(), e.what());
        return nullptr;
    }
    // A warning and not a failure: a file with just animations or textures is still returned.
    if (file->armatures.empty()) {
        LOGW(kTag, "armature: %s: no armature_data", path.c_str());
    }
    return file;
}

} // namespace engine
