/*
 * Loads the loading layout, fits it to the visible area and loops its timeline as a cover. A
 * missing layout or timeline is logged and tolerated, so a change of scene does not fail for want
 * of a picture.
 */
#include "scene/AdsLayer.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <new>

using namespace engine;

namespace {
const char* kTag = "AdsLayer";
const char* kLayout = "studio/loading.csb";
const char* kArmature = "animation/loading/loading.ExportJson";
} // namespace

AdsLayer* AdsLayer::create()
{
    auto* layer = new (std::nothrow) AdsLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Reached with null when the allocation failed; deleting null does nothing.
    delete layer;
    return nullptr;
}

AdsLayer::~AdsLayer()
{
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kArmature);
}

bool AdsLayer::init()
{
    if (!LoadingLayerBase::init()) {
        return false;
    }
    _rootNode = CSLoader::createNode(kLayout);
    if (!_rootNode) {
        // The change runs as usual, only without its cover picture.
        LOGE(kTag, "AdsLayer: %s could not be loaded; the cover layer stays empty", kLayout);
        // Still a success: create returns a layer whose getRootNode is null.
        return true;
    }
    _rootNode->setContentSize(Director::getInstance()->getVisibleSize());
    // The layout pass works from the root's size, so the size is set first.
    ui::Helper::doLayout(_rootNode);
    _timeline = CSLoader::createTimeline(kLayout);
    if (_timeline) {
        // The timeline is an action and advances only while a node runs it.
        _rootNode->runAction(_timeline);
    }
    addChild(_rootNode, 10);
    if (_timeline) {
        _timeline->play("in", true);
    } else {
        LOGW(kTag, "AdsLayer: %s has no timeline; the cover layer stands still", kLayout);
    }
    return true;
}

void AdsLayer::onEnter() { LoadingLayerBase::onEnter(); }

void AdsLayer::onExit() { LoadingLayerBase::onExit(); }
