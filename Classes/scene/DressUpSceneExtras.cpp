// Parts of the wardrobe kept for a later thumbnail panel and score picture; no screen calls them.
#include "scene/DressUpScene.h"

#include "manage/GameData.h"
#include "util/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <string>

using namespace engine;

namespace {
const char* kTag = "DressUpScene";
const char* kThumbnails = "studio/ui_2/thumbnails.csb";
} // namespace

// Builds the panel at most once. _thumbnails is set only after a successful load, so a failed load
// can be tried again by a later call.
void DressUpScene::initThumbnails()
{
    if (_thumbnails) return;
    Node* panel = CSLoader::createNode(kThumbnails);
    if (!panel) {
        LOGE(kTag, "DressUpScene: thumbnail panel %s could not be loaded", kThumbnails);
        return;
    }
    // The size has to be set before doLayout, which arranges the children to fit it.
    panel->setContentSize(Director::getInstance()->getVisibleSize());
    ui::Helper::doLayout(panel);
    setClickForBtns(panel, nullptr);
    setClickForCheckBoxs(panel, nullptr);
    if (ActionTimeline* timeline = CSLoader::createTimeline(kThumbnails)) {
        // The member keeps its own reference, so the pointer stays valid even if the panel drops
        // the action.
        timeline->retain();
        _thumbnailTimeline = timeline;
        panel->runAction(timeline);
    }
    addToUILayer(panel, 90);
    _thumbnails = panel;
    // Hides makeup1 to makeup4 and dress1 to dress4, then shows the dress of the current model: id
    // 2 shows dress2. An id without a matching node leaves them all hidden.
    for (int i = 1; i <= 4; ++i) {
        for (const char* prefix : {"makeup", "dress"}) {
            if (Node* node = ui::Helper::seekNodeByName(panel, prefix + std::to_string(i))) node->setVisible(false);
        }
    }
    _modelId = GameData::getInstance()->getModelId();
    if (Node* shown = ui::Helper::seekNodeByName(panel, "dress" + std::to_string(_modelId))) shown->setVisible(true);
}

void DressUpScene::onNextbtnCallBack(Ref* sender, TouchEventType type)
{
    if (type != TouchEventType::ENDED) return;
    auto* node = dynamic_cast<Node*>(sender);
    if (node && node->getName() == "btn_next") QKAudioUtil::getInstance()->playEffect("sounds/ui/button_next.mp3", false);
}

// The caller gets a borrowed texture: _scoreTexture owns it, and the next successful call releases
// it. Retain the texture to keep it longer.
Texture2D* DressUpScene::scoreAfterImg()
{
    const Size window = Director::getInstance()->getWinSize();
    RenderTexture* rt = RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height));
    if (!rt) {
        LOGE(kTag, "DressUpScene: no render texture of %.0f x %.0f for the score picture", window.width,
             window.height);
        return nullptr;
    }
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    if (_bgSprite) _bgSprite->visit();
    if (getContentLayer()) getContentLayer()->visit();
    rt->end();
    // Carries out the drawing queued by the visits now, so the texture is filled before it is
    // returned.
    Director::getInstance()->getRenderer()->render();
    // The texture lives with its render texture: the screen holds the newest one.
    rt->retain();
    if (_scoreTexture) _scoreTexture->release();
    _scoreTexture = rt;
    return rt->getTexture();
}
