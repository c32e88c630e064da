// The nail salon reached through the scene flow, as the map's nail place and the wardrobe's
// next button reach it, and left again for another screen.

#include "game/story/StoryMapFixture.h"

#include "nailsalon/NailController.h"
#include "scene/NailPresetScene.h"

#include "manage/GameController.h"
#include "manage/SceneController.h"

#include "engine/armature/ArmatureDataManager.h"

using namespace engine;

namespace {

class NailSalonFlowTest : public StoryMapFixture {};

TEST_F(NailSalonFlowTest, TheSalonIsEnteredThroughTheLoadingCoverAndLeftForTheMapWithItsNailsLetGo)
{
    GameController::getInstance()->enterMapScene(false);
    stepFrames(2);
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);

    GameController::getInstance()->enterNailPresetScene();
    stepFrames(2);
    NailPresetScene* salon = waitFor<NailPresetScene>("NailPreset");
    ASSERT_NE(salon, nullptr);
    EXPECT_FALSE(loadingCovers.empty()) << "the salon comes through the loading cover";
    EXPECT_EQ(SceneController::getInstance()->getCurrentModule(), kModuleNailPreset);
    EXPECT_EQ(NailController::getInstance()->getFingerLayers().size(), 5u);

    GameController::getInstance()->enterMapScene(false);
    stepFrames(2);
    ASSERT_NE(waitFor<MapScene>("MapScene"), nullptr);
    EXPECT_TRUE(NailController::getInstance()->getFingerLayers().empty());
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isFileLoaded(NailPresetScene::kArmatureFile));
}

} // namespace
