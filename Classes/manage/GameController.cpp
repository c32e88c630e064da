#include "manage/GameController.h"

#include "manage/PreloadList.h"
#include "manage/SceneController.h"
#include "scene/AdsLayer.h"
#include "scene/DressUpScene.h"
#include "scene/HomeScene.h"
#include "scene/MakeUpScene.h"
#include "scene/MapScene.h"
#include "scene/MixWaterScene.h"
#include "scene/NailPresetScene.h"
#include "scene/PhotoScene.h"
#include "scene/SpaScene.h"
#include "scene/StoryScene.h"
#include "util/QKAudioUtil.h"

#include "engine/director/TransitionFade.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

#include <functional>

using namespace engine;

namespace {
constexpr float kFadeSeconds = 0.5f;

// Stores the closure and starts the change through a new cover layer, which loads the
// pictures of the screen's preload list (none without a screen name) while it plays.
void change(const char* music, std::function<Scene*()> build, const char* screen = nullptr)
{
    std::string track = music;
    SceneController* flow = SceneController::getInstance();
    flow->setNextSceneResources(screen ? PreloadList::forScreen(screen) : std::vector<std::string>());
    flow->setNextScene([track, build]() -> Scene* {
        QKAudioUtil::getInstance()->playBackGroundMusic(track);
        Scene* scene = build ? build() : nullptr;
        return scene ? TransitionFade::create(kFadeSeconds, scene, Color3B::WHITE) : nullptr;
    });
    flow->replaceLoaing(AdsLayer::create());
}
} // namespace

void GameController::enterHomeScene(bool) { change("", [] { return HomeScene::scene(); }); }

void GameController::enterMapScene(bool) { change("", [] { return MapScene::scene(); }, "MapScene"); }

void GameController::enterStoryScene(bool) { change("", [] { return StoryScene::scene(); }, "StoryScene"); }

void GameController::enterSpaScene(bool) { change("", [] { return SpaScene::scene(); }, "SpaScene"); }

void GameController::enterMakeUpScene(bool) { change("", [] { return MakeUpScene::scene(); }, "MakeUpScene"); }

void GameController::enterDressupScene(bool) { change("", [] { return DressUpScene::scene(); }, "DressUpScene"); }

void GameController::enterNailPresetScene()
{
    change("sound/bg/necklace.mp3", [] { return NailPresetScene::scene(); }, "NailPresetScene");
}

void GameController::enterPhotoScene(bool) { change("", [] { return PhotoScene::scene(); }, "PhotoScene"); }

// No screen of the game opens the mix; the runner's --scene mix does.
void GameController::enterMixScene(bool) { change("", [] { return MixWaterScene::scene(); }); }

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
