// Putting the saved make-up, clothing and hair choices back on a model (a skeleton or a bone
// armature), and keeping an armature across scenes.
#include "manage/GameData.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "util/SpineUtils.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "GameData";

std::string makeUpPicture(const std::string& part, long index, const char* suffix = "")
{
    // The part keeps its "_b" in the folder name. "dress", 2 and "_2" give
    // content/makeup/dress/2_2.png. A path longer than the buffer is cut short, not overrun.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "content/makeup/%s/%ld%s.png", part.c_str(), index, suffix);
    return buffer;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    // The size test comes first: for a name shorter than the suffix the unsigned subtraction would
    // wrap to a huge offset and compare would throw.
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The bone a part is worn on: "<part>_1", a "_b" variant on its base part's bone, any eye
// colour on the contact lens and any dress on the dress's upper half.
std::string boneForPart(const std::string& part)
{
    // "top_b" becomes "top" and then "top_1". The two tests after that look for a substring, so
    // "dress" and "dress_b" both end on "dress_1_1".
    std::string base = endsWith(part, "_b") ? part.substr(0, part.size() - 2) : part;
    std::string bone = base + "_1";
    if (bone.find("h_eye") != std::string::npos) {
        bone = "contact_lens_1";
    }
    if (bone.find("dress") != std::string::npos) {
        bone = "dress_1_1";
    }
    return bone;
}

// Shows the bone's first display with the whole picture.
void dressBone(Bone* bone, Texture2D* texture)
{
    if (!bone || !texture) {
        return;
    }
    // The display switch comes first so that the render node fetched next belongs to display 0. A
    // node that is not a Skin keeps its own picture.
    bone->changeDisplayWithIndex(0, true);
    if (auto* skin = dynamic_cast<Skin*>(bone->getDisplayRenderNode())) {
        skin->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    }
}

Texture2D* loadIfPresent(const std::string& path)
{
    // A missing file becomes a plain nullptr, so the caller decides whether it matters: a dress
    // may lack its lower picture, while other gaps are logged.
    if (!FileUtils::getInstance()->isFileExist(path)) {
        return nullptr;
    }
    return Director::getInstance()->getTextureCache()->addImage(path);
}
} // namespace

// Walks the recorded parts in name order and puts each non-zero choice on its bone. Dress pictures
// come from content/makeup whatever root says; other parts load from root. _useDress is not
// consulted here, unlike in initMakeToDressSpine.
void GameData::initMakeToDress(Armature* model, const std::string& root)
{
    ENGINE_ASSERT(model, "initMakeToDress");
    if (!model) {
        return;
    }
    for (const auto& [part, index] : _makeUpDatas) {
        if (index == 0) {
            continue;
        }
        const std::string boneName = boneForPart(part);
        if (boneName == "dress_1_1") {
            Texture2D* lower = loadIfPresent(makeUpPicture(part, index, "_2"));
            LOGD(kTag, "======%s == %ld==", part.c_str(), index);
            Texture2D* upper = loadIfPresent(makeUpPicture(part, index));
            if (!upper) {
                LOGW(kTag, "GameData: dress picture %s is missing", makeUpPicture(part, index).c_str());
            }
            dressBone(model->getBone("dress_1_1"), upper);
            if (lower) {
                dressBone(model->getBone("dress_2_2"), lower);
            }
            continue;
        }
        const std::string path = root + "/" + part + "/" + std::to_string(index) + ".png";
        Texture2D* picture = loadIfPresent(path);
        if (!picture) {
            LOGW(kTag, "GameData: picture %s for bone %s is missing", path.c_str(), boneName.c_str());
            continue;
        }
        dressBone(model->getBone(boneName), picture);
    }
}

void GameData::showArmatureInNode(Node* parent)
{
    if (!parent || !_gameArmature) {
        return;
    }
    // The reference held here keeps the armature alive between the two steps.
    _gameArmature->removeFromParent();
    parent->addChild(_gameArmature);
}

void GameData::initMakeToDressSpine(SkeletonAnimation* model, const std::string&)
{
    if (!model) {
        LOGW(kTag, "GameData: no skeleton model to dress");
        return;
    }
    for (const auto& [part, index] : _makeUpDatas) {
        if (index == 0) {
            continue;
        }
        // Slots go by the part's own name, so a "_b" part needs a slot with that suffix; eye parts
        // share "contact_lens".
        const std::string slotName = part.find("h_eye") != std::string::npos ? "contact_lens" : part;
        // The dress and the jacket with pants are never worn together.
        if (_useDress ? (slotName == "jacket" || slotName == "pants") : slotName == "dress") {
            // After toMapClear the dress, jacket and pants are all 1 and _useDress is true, so of
            // the three only the dress goes on.
            continue;
        }
        const std::string path = makeUpPicture(part, index);
        spSlot* slot = model->findSlot(slotName);
        LOGD(kTag, "slotName===%s", slotName.c_str());
        // Tested before the picture is loaded, so a slot this skeleton lacks costs no texture.
        if (!slot) {
            continue;
        }
        if (Texture2D* picture = Director::getInstance()->getTextureCache()->addImage(path)) {
            SpineUtils::changeDisplay(model, slotName, picture);
        }
    }
}

void GameData::initHairTo(SkeletonAnimation* model)
{
    if (!model) {
        LOGW(kTag, "GameData: no skeleton model for the hair");
        return;
    }
    // Pictures are numbered in blocks of eight styles per index: index 1 covers 1 to 8, and index
    // 2 with style 3 gives 8 + 3 = 11. A style outside 1 to 8 would land in another index's block.
    const int number = (_hairIndex - 1) * 8 + _hairStyle;
    char path[256];
    // setHairTargetData yields 1 to 4; the default branch takes 4 and also any other number that
    // setHairData stored unchecked. Target 1 picks its folder by model, target 3 by style.
    switch (_hairTarget) {
    case 1:
        std::snprintf(path, sizeof(path), "content/hair/hair_style%d/%d.png", _modelId, _hairStyle);
        break;
    case 3:
        std::snprintf(path, sizeof(path), "content/hair/gradual_change%d/%d.png", _hairStyle, _hairIndex);
        break;
    case 2:
        std::snprintf(path, sizeof(path), "content/hair/pure_color/%d.png", number);
        break;
    default:
        std::snprintf(path, sizeof(path), "content/hair/highlights/%d.png", number);
        break;
    }
    if (!FileUtils::getInstance()->isFileExist(path)) {
        LOGW(kTag, "GameData: hair picture %s is missing", path);
        return;
    }
    SpineUtils::changeDisplay(model, "hair_1", path);
}
