/*
 * Gives the screens one shared helper object. Photos and e-mail pictures take the same route:
 * nodes are shifted into a render texture's frame, visited, flushed through the renderer and read
 * back as an image, which the host bridge then saves or sends. The screen lock is a tagged layer
 * on the running scene, so locking and unlocking find it by tag and keep no pointer. The title set
 * here names both the album and the e-mailed file.
 */
#include "manage/GameHelper.h"

#include "commonlayer/PopLayer.h"
#include "hostbridge/QVTInternalLibManager.h"
#include "util/FileUtility.h"
#include "util/QKVisibleRect.h"
#include "util/ScaledDraw.h"

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/platform/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"

#include <algorithm>
#include <cstdio>
#include <limits>

using namespace engine;

namespace {
constexpr const char* kTag = "GameHelper";
long g_delayCounter = 0;
} // namespace

GameHelper* GameHelper::getInstance()
{
    // Only a pointer is static, so no destructor runs at exit. The save callback captures this and
    // relies on the object still being there.
    static GameHelper* instance = new GameHelper();
    return instance;
}

namespace {
std::string& appTitleSetting()
{
    static std::string title = GameHelper::kDefaultAppTitle;
    return title;
}
} // namespace

const std::string& GameHelper::appTitle() { return appTitleSetting(); }

void GameHelper::setAppTitle(const std::string& title)
{
    // The title is a folder and a file name: it must name exactly one.
    if (title.empty() || title.find('/') != std::string::npos || title == "." || title == "..") {
        LOGW(kTag, "GameHelper: app title \"%s\" cannot name a folder; pictures keep the title \"%s\"",
             title.c_str(), appTitleSetting().c_str());
        return;
    }
    appTitleSetting() = title;
}

int GameHelper::getRandNum(int n)
{
    // No numbers to draw from (the modulo by zero would crash).
    if (n < 1) return 0;
    int r = static_cast<int>(Random::nextLong() % n);
    // A repeat moves up by one and the top value wraps to 1: for n = 5, 2 becomes 2 % 4 + 1 = 3
    // and 4 becomes 1. n = 1 is left out because the modulus would be zero.
    if (r == _lastRandom && n > 1) r = r % (n - 1) + 1;
    _lastRandom = r;
    return r;
}

int GameHelper::getRandNum(int low, int high)
{
    if (high < low) return low;
    // For 3 to 5 the modulus is 5 - 3 + 1 = 3. The cast widens the sum before it is formed, so a
    // very wide range does not overflow int where long is larger.
    return static_cast<int>(low + Random::nextLong() % (static_cast<long>(high) - low + 1));
}

std::tm GameHelper::getCurrentTime()
{
    const std::time_t now = static_cast<std::time_t>(Clock::epochSeconds());
    std::tm local {};
    localtime_r(&now, &local);
    return local;
}

void GameHelper::lockScreen()
{
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene->getChildByTag(kLockTag)) return;
    // A transparent pop layer: it swallows every touch while it is there.
    PopLayer* lock = PopLayer::create(Color4B(0, 0, 0, 0));
    if (!lock) return;
    scene->addChild(lock, std::numeric_limits<int>::max(), kLockTag);
}

void GameHelper::unLockScreen()
{
    // Looks only in the scene running now; a lock put on an earlier scene is not found.
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (Node* lock = scene->getChildByTag(kLockTag)) lock->removeFromParentAndCleanup(true);
}

std::string GameHelper::delayToDo(float delay, std::function<void(float)> call)
{
    char key[48];
    // Every call schedules on the same target, so the counter gives each one its own key and two
    // waiting calls cannot be taken for one another.
    std::snprintf(key, sizeof(key), "delayToDo_key%ld", g_delayCounter++);
    Director* director = Director::getInstance();
    director->getScheduler()->schedule(std::move(call), this, 0.f, 0, delay, director->isPaused(), key);
    return key;
}

float GameHelper::getScale()
{
    GLView* view = Director::getInstance()->getOpenGLView();
    if (!view) return 1.f;
    return view->getFrameSize().height / 1136.f * QKVisibleRect::getRealDesignScale();
}

Sprite* GameHelper::takePhoto(std::vector<Node*> nodes, Size size, bool fit, Node* parent)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    if (size.width <= 0.f || size.height <= 0.f) {
        LOGE(kTag, "GameHelper: takePhoto with an empty size");
        return nullptr;
    }
    // For a visible 640 x 1136 and a size of 320 x 320, fit gives min(2, 3.55) = 2, so the texture
    // is 640 x 640 and the offset (0, 248).
    const float scale = fit ? std::min(visible.width / size.width, visible.height / size.height) : 1.f;
    const Vec2 offset((visible.width - size.width * scale) / 2.f, (visible.height - size.height * scale) / 2.f);
    RenderTexture* rt = RenderTexture::create(static_cast<int>(size.width * scale), static_cast<int>(size.height * scale));
    if (!rt) return nullptr;
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    for (Node* n : nodes) {
        if (!n) continue;
        // Brings the centred area of the screen to the texture's origin. The shift is taken back
        // right after the visit, so the node stays where the screen had it.
        n->setPosition(n->getPosition() - offset);
        n->visit();
        n->setPosition(n->getPosition() + offset);
    }
    rt->end();
    // The queued drawing has to run before the texture is read back below, or the image would miss
    // it.
    Director::getInstance()->getRenderer()->render();

    Texture2D* texture = rt->getSprite()->getTexture();
    texture->setAntiAliasTexParameters();
    Sprite* photo = Sprite::createWithTexture(texture);
    // Undoes the fit scale and adds one percent: at scale 2, a width of 640 shows as 640 x 0.505 =
    // 323.2.
    photo->setScale(1.01f / scale);
    photo->setFlippedY(true);
    photo->setAnchorPoint(Vec2(0.5f, 0.5f));
    photo->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);

    if (Image* image = rt->newImage(true)) {
        QVTInternalLibManager::getInstance()->saveToAlbum(image, [this](bool ok) { saveDone(ok); }, appTitle());
    }
    if (parent) {
        const Size ps = parent->getContentSize();
        photo->setPosition(Vec2(ps.width / 2.f, ps.height / 2.f));
        parent->addChild(photo);
    }
    return photo;
}

void GameHelper::saveDone(bool ok)
{
    QVTInternalLibManager::getInstance()->popAlertDialog(ok ? "Save Successfully!" : "Save Failed!");
}

void GameHelper::sendEmail(Node* node, Size size)
{
    if (!node) return;
    RenderTexture* rt = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!rt) return;
    const Vec2 pos = node->getPosition();
    const Size visible = Director::getInstance()->getVisibleSize();
    // Moves the screen centre to the picture centre: visible 640 x 1136 and size 640 x 960 give a
    // shift of (0, -88), and 568 - 88 = 480.
    node->setPosition(pos + Vec2((size.width - visible.width) / 2.f, (size.height - visible.height) / 2.f));
    rt->beginWithClear(0.f, 0.f, 0.f, 0.f);
    node->visit();
    rt->end();
    Director::getInstance()->getRenderer()->render();
    node->setPosition(pos);

    const std::string path = FileUtility::getFilePath(FileUtility::getStoragePath(), appTitle() + ".png");
    Image* image = rt->newImage(true);
    if (!image || !image->saveToFile(path, true)) {
        LOGE(kTag, "GameHelper: could not write the e-mail picture %s", path.c_str());
        return;
    }
    QVTInternalLibManager::getInstance()->sendEmailAndFilePic("My new look", "", path.c_str());
}

Sprite* GameHelper::getScaleSprite(Sprite* sprite, float scale)
{
    if (!sprite) return nullptr;
    RenderTexture* rt = drawScaled(sprite, scale);
    return rt ? rt->getSprite() : nullptr;
}
