/*
 * Runs a make-up screen in which the tool in hand decides what the item grid shows. ToolManager's
 * callbacks, set in onEnter(), lead to toolBegin() and toolClick(), which keep the grid's owner in
 * _currentTool and load that tool's category. itemClick() then passes the picked index to the
 * tool's make-up logic or, for another kind of tool, changes the model's slots directly. The
 * capture methods wrap the painted canvases in sprites, one per name in _saveBoneNames. The model
 * must exist before tools are loaded or clothes changed.
 */
#include "module/MakeUpLayer.h"

#include "component/gridview/GridView.h"
#include "component/runtimetool/Logic_MakeUp.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "component/runtimetool/ToolTableLoader.h"
#include "component/scribble/ScribbleNode.h"
#include "myComponent/IAPAdapter.h"
#include "util/FileUtility.h"
#include "util/ScribbleSpineNode.h"
#include "util/SpineUtils.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <cstdio>

using namespace engine;

namespace {
const char* kTag = "MakeUpLayer";

// A power of two has a single set bit, which n - 1 clears: 512 & 511 is 0, while 600 & 599 is 592.
// Zero would pass the bit test, hence n > 0.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

TextureCache* textureCache() { return Director::getInstance()->getTextureCache(); }

// A sprite of a render texture's picture: flipped (its rows are bottom-up), blended as the
// premultiplied picture it is.
Sprite* canvasSprite(Texture2D* texture)
{
    Sprite* sprite = Sprite::createWithTexture(texture);
    // An empty sprite stands in for null, as callers such as saveMakeUpInMap() use the result
    // without a test.
    if (!sprite) return Sprite::create();
    sprite->setFlippedY(true);
    sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    return sprite;
}
} // namespace

bool MakeUpLayer::initWithFile(const std::string& file) { return StudioLayer::initWithFile(file) && finishInit(); }

bool MakeUpLayer::initWithCSBFile(const std::string& file)
{
    return StudioLayer::initWithCSBFile(file) && finishInit();
}

bool MakeUpLayer::initWithNoFile() { return StudioLayer::init() && finishInit(); }

bool MakeUpLayer::finishInit()
{
    initModel();
    replaceModel();
    // Filled after the model hooks, so an override can go by the model that is in place;
    // saveMakeUpInMap() walks these names later.
    initSaveBoneNames(&_saveBoneNames);
    initGridAndAdapter();
    return true;
}

void MakeUpLayer::onEnter()
{
    StudioLayer::onEnter();
    // Set on each entry and not once at init, so a layer that comes back on stage installs its own
    // handlers again.
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback([this](Tool* tool) { toolBegin(tool); });
    manager->setToolMoveCallback([this](Tool* tool) { toolMove(tool); });
    manager->setToolEndCallback([this](Tool* tool) { toolEnd(tool); });
    manager->setToolClickCallback([this](Tool* tool) { toolClick(tool); });
    manager->setTouchToolCallback([this](Tool* tool) { return touchTool(tool); });
    manager->setToolNotUseCallback([this](Tool* tool) { toolCanNotUse(tool); });
}

void MakeUpLayer::onExit() { StudioLayer::onExit(); }

ToolPageControl* MakeUpLayer::loadTools(const std::string& csvPath, float pagerHeight, float marginBottom)
{
    // _model is passed as it stands now, so initModel() must have run for the tools to receive the
    // model.
    ToolPageControl* pager = ToolTableLoader::loadTools(
        csvPath, pagerHeight, marginBottom, _model, [this](long page) { pageChange(page); },
        [this](Tool* tool) { toolAdded(tool); });
    if (pager) _curPage = pager->getCurPageIndex();
    return pager;
}

void MakeUpLayer::changeBoneSkin(const std::string& slot, const std::string& imagePath)
{
    if (!_model) {
        LOGE(kTag, "模特未初始化...");
        return;
    }
    SpineUtils::changeDisplay(_model, slot, imagePath);
}

// --- Grid ownership --------------------------------------------------------------------------

void MakeUpLayer::toolBegin(Tool* tool)
{
    // touchTool() is asked before the null test below, so an override has to accept a null tool. A
    // refusal ends the tool's use at once and leaves the grid as it was.
    if (!touchTool(tool)) {
        ToolManager::getInstance()->toolExitUse();
        return;
    }
    if (!tool) return;
    const std::string type = tool->getToolBean().targetPath;
    // A tool without a target path has no category, so there is nothing for the grid to show.
    if (type.empty()) {
        hideGrid();
        return;
    }
    // The grid already belongs to this tool. Loading it again would call defaultChoose() and lose
    // the item picked earlier.
    if (tool == _currentTool) return;
    _currentTool = tool;
    changeGridData(type);
    showGrid();
}

void MakeUpLayer::toolClick(Tool* tool)
{
    if (!tool) return;
    const std::string type = tool->getToolBean().targetPath;
    if (type.empty()) {
        hideGrid();
        return;
    }
    // Unlike toolBegin(), a click on the owner works as a switch: the first click on a tool opens
    // its grid, the second closes it, the third opens it again. Clearing _currentTool is what lets
    // that third click count as a new owner.
    if (tool == _currentTool) {
        hideGrid();
        _currentTool = nullptr;
        return;
    }
    _currentTool = tool;
    changeGridData(type);
    showGrid();
}

void MakeUpLayer::pageChange(long)
{
    // The owner is dropped along with the grid, so touching the same tool after a page change
    // fills and shows the grid again.
    _currentTool = nullptr;
    hideGrid();
}

void MakeUpLayer::itemClick(GridView*, long index)
{
    if (!_currentTool) return;
    const std::string type = _currentTool->getToolBean().targetPath;
    if (auto* logic = dynamic_cast<Logic_MakeUp*>(_currentTool->getLogic())) {
        // The index is stored before the effect starts, so the logic already holds the picked item
        // when the effect runs. While the tool's action is locked the index is still updated, but
        // no effect is started from here.
        logic->updateIndex(index);
        if (!_currentTool->isActionLock()) {
            ToolManager* manager = ToolManager::getInstance();
            manager->executeEffect(_currentTool, _currentTool->getClickState(), manager->getClickNames(), true);
        }
    } else {
        // A tool without make-up logic has no effect to run, so the item goes straight onto the
        // slots named after its target path.
        changeClothes(type, index);
    }
    // The make-up table keeps an adapter of its own; a layer without one has nothing to mark.
    if (_adapter) _adapter->setChoose(index);
}

// --- Icons ---------------------------------------------------------------------------------

std::string MakeUpLayer::getIconPath(const std::string& type) { return getMakeUpRootPath() + "/" + type + "/icon"; }

Vector<Node*> MakeUpLayer::getIconData(const std::string& type)
{
    return isIconLoaded(type) ? getIconDataInMap(type) : loadIconData(type);
}

Vector<Node*> MakeUpLayer::getIconDataInMap(const std::string& type)
{
    auto found = _iconCache.find(type);
    return found != _iconCache.end() ? found->second : Vector<Node*>();
}

bool MakeUpLayer::isIconLoaded(const std::string& type) { return _iconCache.count(type) != 0; }

Vector<Node*> MakeUpLayer::loadIconData(const std::string& type)
{
    const std::string folder = getIconPath(type);
    const int count = FileUtility::getImgFileCount(folder);
    LOGD(kTag, "icon count = %d", count);
    Vector<Node*> icons;
    for (int i = 1; i <= count; ++i) {
        // A picture that fails to load adds nothing, so the list holds no null entries but may be
        // shorter than count.
        if (Sprite* icon = Sprite::create(folder + "/" + std::to_string(i) + ".png")) icons.pushBack(icon);
    }
    _iconCache.emplace(type, icons); // an entry already there stays
    return icons;
}

void MakeUpLayer::changeGridData(const std::string& type)
{
    Vector<Node*> icons = getIconData(type);
    if (!_adapter) {
        ENGINE_ASSERT(false, "数据适配器Apdapter未初始化");
        return;
    }
    _adapter->setData(icons, type);
    _adapter->defaultChoose();
}

// --- Captures and dressing ----------------------------------------------------------------

void MakeUpLayer::setMakeUpSizeAndScale(const Size& size, float scale)
{
    // saveMakeUpSprite() truncates this size to whole pixels and expects each side to be a power
    // of two, such as 512 by 1024.
    _makeUpSize = size;
    _makeUpScale = scale;
}

void MakeUpLayer::smoothSampling(Texture2D* texture)
{
    if (!texture) return;
    Texture2D::TexParams params;
    // The mipmap filter is chosen only once the levels exist: OpenGL treats a texture with that
    // filter and no complete set of levels as incomplete, and it would not draw properly. In the
    // other cases the default filter of TexParams is applied.
    if (texture->isPowerOfTwo() && texture->generateMipmap()) params.minFilter = GL_LINEAR_MIPMAP_LINEAR;
    texture->setTexParameters(params);
}

void MakeUpLayer::smoothSampling(RenderTexture* rt)
{
    Texture2D* texture = rt ? rt->getTexture() : nullptr;
    if (!texture) return;
    Texture2D::TexParams params;
    // The levels are built from pixels read back from the render texture. If the sides are not
    // powers of two, or the read or the build fails, params keeps its defaults, and setting them
    // below still replaces whatever filter the texture had.
    if (texture->isPowerOfTwo()) {
        // Unflipped: the rows in the texture's own order, as its levels keep them.
        Image* pixels = rt->newImage(false);
        if (pixels && texture->generateMipmapFromPixels(pixels->getData(), pixels->getDataLen())) {
            params.minFilter = GL_LINEAR_MIPMAP_LINEAR;
        }
    }
    texture->setTexParameters(params);
}

Sprite* MakeUpLayer::saveMakeUpSprite(float, float)
{
    const int width = static_cast<int>(_makeUpSize.width);
    const int height = static_cast<int>(_makeUpSize.height);
    if (!isPowerOfTwo(width) || !isPowerOfTwo(height)) {
        ENGINE_ASSERT(false, "Mipmap texture only works in POT textures");
    }
    RenderTexture* rt = RenderTexture::create(width, height);
    if (!rt) return Sprite::create();
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    // The pass over the painted parts draws none of them: the picture stays transparent.
    rt->end();
    // Carries out the queued clear now, because smoothSampling() reads the texture's pixels back
    // on the next line.
    Director::getInstance()->getRenderer()->render();
    smoothSampling(rt);
    return canvasSprite(rt->getTexture());
}

Sprite* MakeUpLayer::getMakeUpSprite(const std::string& name)
{
    if (!_model) {
        LOGE(kTag, "makeup model 未初始化...");
        return Sprite::create();
    }
    ScribbleSpineNode* canvas = ScribbleSpineNode::getScribbleNodeIncache(name);
    if (!canvas || !canvas->getCanvas()) return Sprite::create();
    // The sprite shares the canvas's texture and copies no pixels, so later painting on that
    // canvas shows in it too.
    return canvasSprite(canvas->getCanvas()->getTexture());
}

void MakeUpLayer::saveMakeUpInMap(Map<std::string, Sprite*>* sprites, bool mipmap)
{
    if (!sprites) return;
    sprites->clear();
    for (const std::string& name : _saveBoneNames) {
        // A name without a canvas still gets an entry, holding an empty sprite, so the map's keys
        // follow _saveBoneNames. smoothSampling() accepts a null texture.
        Sprite* sprite = getMakeUpSprite(name);
        // The texture is the live canvas's: a canvas of another size keeps plain linear sampling.
        if (mipmap) smoothSampling(sprite->getTexture());
        sprites->insert(name, sprite);
    }
}

// The result tells whether the model has a slot "<type>_1", not whether a picture was found: true
// can also mean that the slots kept their old pictures.
bool MakeUpLayer::changeClothes(const std::string& type, long index)
{
    if (!_model) {
        LOGE(kTag, "没有初始化MakeUp界面的模特...");
        return false;
    }
    const std::string root = getMakeUpRootPath();
    bool found = false;
    char path[512];
    for (int part = 1;; ++part) {
        const std::string slot = type + "_" + std::to_string(part);
        // The first missing number ends the search, so a type's slots must run 1, 2, 3 without a
        // gap.
        if (!_model->findSlot(slot)) break;
        found = true;
        std::snprintf(path, sizeof(path), "%s/%s/%ld_%d.png", root.c_str(), type.c_str(), index, part);
        Texture2D* picture = textureCache()->addImage(path);
        // Part 1 may use the unnumbered name: item 4 of "lip" tries lip/4_1.png, then lip/4.png.
        if (!picture && part == 1) {
            std::snprintf(path, sizeof(path), "%s/%s/%ld.png", root.c_str(), type.c_str(), index);
            picture = textureCache()->addImage(path);
        }
        if (picture) SpineUtils::changeDisplay(_model, slot, picture);
    }
    // Kept outside the loop, so the cache is swept once, after the new pictures are in use and the
    // replaced ones have been let go.
    textureCache()->removeUnusedTextures();
    return found;
}
