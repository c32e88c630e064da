// Putting the saved make-up and clothing choices back on a bone-armature model, and keeping
// an armature across scenes.
#include "manage/GameData.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrame.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "GameData";

std::string format(const char* pattern, const std::string& a, const std::string& b, long index)
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), pattern, a.c_str(), b.c_str(), index);
    return buffer;
}

std::string makeUpPicture(const std::string& part, long index, const char* suffix = "")
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "content/makeup/%s/%ld%s.png", part.c_str(), index, suffix);
    return buffer;
}

bool endsWith(const std::string& s, const std::string& suffix)
{
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The bone a part is worn on: "<part>_1", a "_b" variant on its base part's bone, any eye
// colour on the contact lens and any dress on the dress's upper half.
std::string boneForPart(const std::string& part)
{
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
    bone->changeDisplayWithIndex(0, true);
    if (auto* skin = dynamic_cast<Skin*>(bone->getDisplayRenderNode())) {
        skin->setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    }
}

Texture2D* loadIfPresent(const std::string& path)
{
    if (!FileUtils::getInstance()->isFileExist(path)) {
        return nullptr;
    }
    return Director::getInstance()->getTextureCache()->addImage(path);
}
} // namespace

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
        const std::string path = format("%s/%s/%ld.png", root, part, index);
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
