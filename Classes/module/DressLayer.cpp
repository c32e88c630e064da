/*
 * Builds a dress-up screen and puts the item picked in its grid onto the model. After the base
 * initialisation, finishInit() runs the subclass hooks that supply the model and the adapter.
 * changeGridData() takes a category's icons from _iconCache or from the picture folder and gives
 * them to the adapter; itemClick() later reads the category back from the adapter, swaps the slot
 * pictures through changeClothes() and marks the choice.
 */
#include "module/DressLayer.h"

#include "component/gridview/GridView.h"
#include "myComponent/IAPAdapter.h"
#include "util/FileUtility.h"
#include "util/ScaledDraw.h"
#include "util/SpineUtils.h"

#include "engine/armature/Skin.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "DressLayer";

} // namespace

bool DressLayer::initWithFile(const std::string& file) { return StudioLayer::initWithFile(file) && finishInit(); }

bool DressLayer::initWithCSBFile(const std::string& file)
{
    return StudioLayer::initWithCSBFile(file) && finishInit();
}

bool DressLayer::initWithNoFile() { return WBLayer::init() && finishInit(); }

// Called from the init methods and not from the constructor, because virtual calls reach the
// subclass's hooks only once the object is fully built. The model comes first so that the later
// hooks can use it.
bool DressLayer::finishInit()
{
    initModel();
    replaceModel();
    initGridAndAdapter();
    return true;
}

void DressLayer::itemClick(GridView*, long index)
{
    // The wardrobe leaves the adapter unset and overrides this; without one there is no category.
    if (!_adapter) {
        ENGINE_ASSERT(false, "数据适配器Apdapter未初始化");
        return;
    }
    // The empty fallback means that a part with no picture for this item keeps what it was
    // showing.
    changeClothes(_adapter->getType(), index, "");
    _adapter->setChoose(index);
}

void DressLayer::changeGridData(const std::string& category)
{
    IconList icons = getIconData(category);
    if (!_adapter) {
        ENGINE_ASSERT(false, "数据适配器Apdapter未初始化");
        return;
    }
    _adapter->setData(icons, category);
    // The default choice follows setData(), so it is made among the new category's icons.
    _adapter->defaultChoose();
}

std::string DressLayer::getIconPath(const std::string& category)
{
    return getDressRootPath() + "/" + category + "/icon";
}

std::string DressLayer::getDressRootPath() { return "content/dress"; }

DressLayer::IconList DressLayer::getIconData(const std::string& category)
{
    return isIconLoaded(category) ? getIconDataInMap(category) : loadIconData(category);
}

DressLayer::IconList DressLayer::getIconDataInMap(const std::string& category)
{
    auto found = _iconCache.find(category);
    return found == _iconCache.end() ? IconList() : found->second;
}

bool DressLayer::isIconLoaded(const std::string& category) { return _iconCache.count(category) != 0; }

DressLayer::IconList DressLayer::loadIconData(const std::string& category)
{
    const std::string folder = getIconPath(category);
    const int count = FileUtility::getImgFileCount(folder);
    LOGD(kTag, "icon count = %d", count);
    IconList icons;
    for (int i = 1; i <= count; ++i) {
        char path[512];
        std::snprintf(path, sizeof(path), "%s/%d.png", folder.c_str(), i);
        if (Sprite* icon = Sprite::create(path)) icons.pushBack(icon);
    }
    // An entry already there is kept.
    _iconCache.emplace(category, icons);
    return icons;
}

void DressLayer::changeMakeUps(const std::map<std::string, Sprite*>& sprites, float scale)
{
    if (!_model) {
        LOGW(kTag, "dress model 未初始化...");
        return;
    }
    for (const auto& [name, sprite] : sprites) changeSkinWithScale(name, sprite, scale);
}

void DressLayer::changeClothes(const std::string& category, long index, std::string fallback)
{
    if (!_model) {
        ENGINE_ASSERT(false, "没有初始化dress界面的模特...");
        return;
    }
    // The slots themselves tell how many parts a category has. They must be numbered without gaps:
    // with top_1, top_2 and top_4 the loop stops at 3 and top_4 is not touched.
    for (int part = 1;; ++part) {
        char slot[256];
        std::snprintf(slot, sizeof(slot), "%s_%d", category.c_str(), part);
        if (!_model->findSlot(slot)) break;
        Texture2D* picture = loadPicture(itemPartPath(category, index, part));
        // An item made of one picture may leave out the part number: item 3 of "shoes" tries
        // shoes/3_1.png, then shoes/3.png. Later parts have no such second name.
        if (!picture && part == 1) picture = loadPicture(itemPath(category, index));
        if (picture) {
            SpineUtils::changeDisplay(_model, slot, picture);
        } else if (!fallback.empty()) {
            SpineUtils::changeDisplay(_model, slot, fallback);
        }
    }
    // Run after the loop, when the new pictures are on their slots and count as used; the ones
    // they replaced can then leave the cache.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

std::string DressLayer::itemPartPath(const std::string& category, long index, int part)
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%s/%s/%ld_%d.png", getDressRootPath().c_str(), category.c_str(), index,
                  part);
    return buffer;
}

std::string DressLayer::itemPath(const std::string& category, long index)
{
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "%s/%s/%ld.png", getDressRootPath().c_str(), category.c_str(), index);
    return buffer;
}

Texture2D* DressLayer::loadPicture(const std::string& path)
{
    if (!FileUtils::getInstance()->isFileExist(path)) return nullptr;
    return Director::getInstance()->getTextureCache()->addImage(path);
}

std::string DressLayer::getIconName(const std::string& category, int number)
{
    // The prefix is fixed here, so overriding getDressRootPath() does not change this name.
    char buffer[512];
    std::snprintf(buffer, sizeof(buffer), "dress/%s/icon/%d.png", category.c_str(), number);
    return buffer;
}

Sprite* DressLayer::getScaleSprite(const std::string& path, float scale)
{
    Sprite* sprite = Sprite::create(path);
    if (!sprite) {
        ENGINE_ASSERT(false, "");
        return nullptr;
    }
    const Size size = sprite->getContentSize();
    // The product is truncated as a pixel count would be: a side of 30 at scale 0.03 is 0.9, which
    // becomes 0, and a render texture cannot have an empty side.
    if (static_cast<int>(size.width * scale) <= 0 || static_cast<int>(size.height * scale) <= 0) {
        LOGW(kTag, "DressLayer: %s at scale %.3f has no pixels; nothing is drawn", path.c_str(), scale);
        return nullptr;
    }
    RenderTexture* rt = drawScaled(sprite, scale);
    return rt ? rt->getSprite() : nullptr;
}

Skin* DressLayer::getScaleSkin(const std::string& path, float scale)
{
    Sprite* drawn = getScaleSprite(path, scale);
    if (!drawn) return nullptr;
    Skin* skin = Skin::createWithSpriteFrame(drawn->getSpriteFrame());
    // The skin is made from the frame alone, so it needs a flip of its own to turn the render
    // texture's bottom-up rows upright.
    if (skin) skin->setFlippedY(true);
    return skin;
}

void DressLayer::changeSkinWithScale(const std::string&, Node*, float)
{
    if (!_model) LOGW(kTag, "dress model 未初始化...");
}
