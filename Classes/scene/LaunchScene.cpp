/*
 * Plays the splash pictures over a white layer and then calls the function it was given. Setup
 * builds the frame list and the animation, and playAnimation runs them on a sprite, or just waits
 * the same time when no sprite can be made. Both ways end in finish. Meanwhile preloadNextScreen
 * can fill the texture cache for the screen that follows.
 */
#include "scene/LaunchScene.h"

#include "scene/LaunchSceneFrames.h"
#include "scene/LaunchSceneSprite.h"
#include "manage/PreloadList.h"

#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <new>
#include <string>
#include <vector>

using namespace engine;

namespace {
const char* kTag = "LaunchScene";
const char* kFirstFrame = "content/launcher/1.png";
// Together with the next two values this sets the splash length: 49 x 0.1 + 0.4 = 5.3 seconds.
constexpr int kFrameCount = 49;
constexpr float kFrameDelay = 0.1f;
constexpr float kHoldAfter = 0.4f;
// The next screen's pictures are asked for a second in, behind the splash's first pictures.
constexpr float kPreloadDelay = 1.f;
} // namespace

Scene* LaunchScene::sceneWithCallBack(std::function<void()> callback)
{
    Scene* scene = Scene::create();
    LaunchScene* layer = createWithCallBack(callback);
    if (layer) {
        scene->addChild(layer);
    } else if (callback) {
        // Without a splash the run would stay on an empty scene forever: go on at once.
        LOGE(kTag, "LaunchScene: the splash could not be made; skipping it");
        scene->runAction(CallFunc::create(callback));
    }
    return scene;
}

LaunchScene* LaunchScene::createWithCallBack(std::function<void()> callback)
{
    auto* layer = new (std::nothrow) LaunchScene();
    if (layer && layer->initWithCallBack(std::move(callback))) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LaunchScene::~LaunchScene()
{
    if (_animate) {
        _animate->release();
        _animate = nullptr;
    }
    // The sprite and the frame list hold splash textures, so both must let go before the sweep
    // below can free them. _nextScreenPictures is destroyed only after this body, so its pictures
    // still count as used and survive the sweep.
    removeAllChildren();
    _frames.reset();
    // The 49 splash pictures are not needed again.
    Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

bool LaunchScene::initWithCallBack(std::function<void()> callback)
{
    if (!Layer::init()) {
        return false;
    }
    setEndCallBack(std::move(callback));
    Size visible = Director::getInstance()->getVisibleSize();
    LayerColor* white = LayerColor::create(Color4B(255, 255, 255, 255), visible.width, visible.height);
    white->setAnchorPoint(Vec2(0.f, 0.f));
    white->setPosition(Vec2(0.f, 0.f));
    addChild(white);

    // Only the first picture is decoded now; the others stream in while the animation plays.
    std::vector<std::string> paths;
    char path[64];
    for (int i = 1; i <= kFrameCount; ++i) {
        std::snprintf(path, sizeof(path), "content/launcher/%d.png", i);
        paths.emplace_back(path);
    }
    _frames = LaunchSceneFrames::create(std::move(paths));
    Animation* animation = Animation::create();
    animation->setDelayPerUnit(kFrameDelay);
    // Keeps the last picture up during the hold instead of jumping back to the first.
    animation->setRestoreOriginalFrame(false);
    // The frame objects already exist, though most still hold the first picture. When _frames is
    // null the animation stays empty and playAnimation takes its white-only path.
    for (size_t i = 0; _frames && i < _frames->count(); ++i) {
        animation->addSpriteFrame(_frames->frame(i));
    }
    _animate = Animate::create(animation);
    // The destructor releases this reference. Without it the action could be freed when the
    // sprite's sequence ends.
    _animate->retain();
    // Must come last, as it reads both _frames and _animate.
    playAnimation();
    return true;
}

void LaunchScene::onEnter() { Layer::onEnter(); }

void LaunchScene::onExit() { Layer::onExit(); }

void LaunchScene::playAnimation()
{
    Sprite* sprite = LaunchSceneSprite::create(_frames);
    Size visible = Director::getInstance()->getVisibleSize();
    // The splash keeps its full length even when pictures are missing.
    float length = kFrameCount * kFrameDelay + kHoldAfter;
    CallFunc* done = CallFunc::create([this] { finish(); });
    if (!sprite) {
        LOGE(kTag, "LaunchScene: %s is missing; the splash shows white only", kFirstFrame);
        runAction(Sequence::create(DelayTime::create(length), done, nullptr));
        return;
    }
    sprite->setName("launch_frame");
    sprite->setPosition(Vec2(visible.width * 0.5f, visible.height * 0.5f + 100.f));
    addChild(sprite);
    // The animation takes 4.9 seconds for 49 frames, which leaves 0.4 of the 5.3.
    float hold = length - _animate->getDuration();
    sprite->runAction(Sequence::create(_animate, DelayTime::create(hold), done, nullptr));
}

void LaunchScene::preloadNextScreen(const std::string& screen)
{
    std::vector<std::string> paths = PreloadList::forScreen(screen);
    if (paths.empty()) return;
    // The list is captured by value because the local one is gone when the timer fires.
    scheduleOnce(
        [this, paths](float) {
            TextureCache* cache = Director::getInstance()->getTextureCache();
            for (const std::string& path : paths) {
                retain(); // the answer comes later; the splash must still be there
                cache->addImageAsync(path, [this](Texture2D* texture) {
                    // A failed load is skipped, but the release still runs: it pairs with the
                    // retain made for this path, so the layer lives at least until the last
                    // answer.
                    if (texture) _nextScreenPictures.pushBack(texture);
                    release();
                });
            }
        },
        kPreloadDelay, "preload_next_screen");
}

void LaunchScene::finish()
{
    if (_endCallBack) {
        _endCallBack();
    }
}
