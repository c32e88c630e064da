#include "manage/GameController.h"

#include "manage/SceneController.h"
#include "scene/AdsLayer.h"
#include "scene/HomeScene.h"
#include "scene/MapScene.h"
#include "scene/StoryScene.h"
#include "util/QKAudioUtil.h"

#include "engine/base/Log.h"
#include "engine/director/TransitionFade.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

// Screens come in as their own work lands; until then entering one logs and stays.
#if __has_include("scene/SpaScene.h")
#include "scene/SpaScene.h"
#define GAME_HAS_SPA 1
#endif
#if __has_include("scene/MakeUpScene.h")
#include "scene/MakeUpScene.h"
#define GAME_HAS_MAKEUP 1
#endif
#if __has_include("scene/DressUpScene.h")
#include "scene/DressUpScene.h"
#define GAME_HAS_DRESSUP 1
#endif
#if __has_include("scene/NailPresetScene.h")
#include "scene/NailPresetScene.h"
#define GAME_HAS_NAILPRESET 1
#endif
#if __has_include("scene/PhotoScene.h")
#include "scene/PhotoScene.h"
#define GAME_HAS_PHOTO 1
#endif
#if __has_include("scene/MixWaterScene.h")
#include "scene/MixWaterScene.h"
#define GAME_HAS_MIX 1
#endif

#include <functional>

using namespace engine;

namespace {
const char* kTag = "GameController";
constexpr float kFadeSeconds = 0.5f;

// Stores the closure and starts the change through a new cover layer.
void change(const char* music, std::function<Scene*()> build)
{
    std::string track = music;
    SceneController* flow = SceneController::getInstance();
    flow->setNextScene([track, build]() -> Scene* {
        QKAudioUtil::getInstance()->playBackGroundMusic(track);
        Scene* scene = build ? build() : nullptr;
        return scene ? TransitionFade::create(kFadeSeconds, scene, Color3B::WHITE) : nullptr;
    });
    flow->replaceLoaing(AdsLayer::create());
}

void missing(const char* name)
{
    LOGW(kTag, "GameController: the %s scene is not in this build; staying on the current scene", name);
}
} // namespace

void GameController::enterHomeScene(bool) { change("", [] { return HomeScene::scene(); }); }

void GameController::enterMapScene(bool) { change("", [] { return MapScene::scene(); }); }

void GameController::enterStoryScene(bool) { change("", [] { return StoryScene::scene(); }); }

void GameController::enterSpaScene(bool)
{
#ifdef GAME_HAS_SPA
    change("", [] { return SpaScene::scene(); });
#else
    missing("spa");
#endif
}

void GameController::enterMakeUpScene(bool)
{
#ifdef GAME_HAS_MAKEUP
    change("", [] { return MakeUpScene::scene(); });
#else
    missing("make-up");
#endif
}

void GameController::enterDressupScene(bool)
{
#ifdef GAME_HAS_DRESSUP
    change("", [] { return DressUpScene::scene(); });
#else
    missing("dress-up");
#endif
}

void GameController::enterNailPresetScene()
{
#ifdef GAME_HAS_NAILPRESET
    change("sound/bg/necklace.mp3", [] { return NailPresetScene::scene(); });
#else
    missing("nail salon");
#endif
}

void GameController::enterPhotoScene(bool)
{
#ifdef GAME_HAS_PHOTO
    change("", [] { return PhotoScene::scene(); });
#else
    missing("photo");
#endif
}

// No screen of the game opens the mix; the runner's --scene mix does.
void GameController::enterMixScene(bool)
{
#ifdef GAME_HAS_MIX
    change("", [] { return MixWaterScene::scene(); });
#else
    change("", nullptr);
#endif
}

// The screens below are not part of this game: their changes lead nowhere, and the scene flow
// then goes to the home scene.
void GameController::enterMainScene(bool showAd)
{
    change("", nullptr);
    if (showAd && LoadingLayerBase::_adInstance) {
        LoadingLayerBase::_adInstance->showAd(kTypeInterstitialAds, false);
    }
}

void GameController::enterHairStyleScene(bool) { change("", nullptr); }
void GameController::enterHairDyeScene(bool) { change("", nullptr); }
void GameController::enterHairSpaScene(bool) { change("", nullptr); }
void GameController::enterCrownScene(bool) { change("", nullptr); }
