#include "AppDelegate.h"

#include "component/runtimetool/RuntimeFactory.h"
#include "manage/GameData.h"
#include "scene/AdsLayer.h"
#include "scene/HomeScene.h"
#include "scene/LaunchScene.h"
#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"
#include "util/UtilSet.h"

#include "hostbridge/AdsManager.h"
#include "hostbridge/CAndJava.h"
#include "hostbridge/HostReadiness.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionFade.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {
const char* kTag = "AppDelegate";
constexpr int kBannerLayout = 167;
constexpr float kMoreGamesClearDelay = 0.3f;
const char* const kSearchPaths[] = {"content/", "studio/", "animation/", "sounds/"};

void onLaunchEnd()
{
    SingleTon<GameData>::getInstance()->setFirstHome(true);
    Director::getInstance()->replaceScene(TransitionFade::create(0.5f, HomeScene::scene(), Color3B::WHITE));
}
} // namespace

void AppDelegate::initGLContextAttrs()
{
    GLContextAttrs attrs;
    attrs.red = 8;
    attrs.green = 8;
    attrs.blue = 8;
    attrs.alpha = 8;
    attrs.depth = 24;
    attrs.stencil = 8;
    GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    // The launch is once per process: a second one would append the search paths again and
    // run a second first scene.
    if (_launched) {
        LOGW(kTag, "AppDelegate: launch called again; the game is already running");
        return true;
    }
    _launched = true;

    Director* director = Director::getInstance();
    if (!director->getOpenGLView()) {
        GLView* view = GLView::createDefault(kViewName);
        if (!view) {
            LOGE(kTag, "AppDelegate: no GL view \"%s\" could be made", kViewName);
            return false;
        }
        director->setOpenGLView(view);
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    QKVisibleRect::setupVisibleRect(640.f, 960.f);

    FileUtils* files = FileUtils::getInstance();
    for (const char* path : kSearchPaths) {
        files->addSearchPath(path);
    }

    // Every effect and logic class the tool tables name is registered before the first scene.
    RuntimeFactory::getInstance();
    QKAudioUtil::getInstance()->loadAudioConfig();
    // The first frames show neither: both go to the host once it has started.
    AdsManager* ads = AdsManager::getInstance();
    HostReadiness::whenReady([ads] {
        ads->setLayoutBanner(kBannerLayout);
        // Asked once per process; the answer is only logged.
        CAndJava::cGetPlatformCode();
    });
    // Becomes the cover layers' current instance, which keeps it.
    AdsLayer::create();

    Scene* launch = LaunchScene::sceneWithCallBack(onLaunchEnd);
    for (Node* child : launch->getChildren()) {
        if (auto* splash = dynamic_cast<LaunchScene*>(child)) splash->preloadNextScreen("HomeScene");
    }
    director->runWithScene(launch);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    AdsManager::getInstance()->showAds(kTypeInterstitialAds);
    UtilSet::getInstance()->delayInvoked(kMoreGamesClearDelay, [](float) {
        SingleTon<GameData>::getInstance()->setisClockMoreGame(false);
    });
}
