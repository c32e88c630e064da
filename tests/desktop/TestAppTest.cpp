// The app fixture's reset between tests: nothing one test loads is still there in the next.

#include "engine/armature/ArmatureTestFiles.h"

#include "support/TestApp.h"

#include "engine/armature/ArmatureDataManager.h"

using namespace engine;

namespace {

// gtest runs a file's tests in order: the second sees what the first left behind.
class TestAppResetTest : public AppFixture {};

TEST_F(TestAppResetTest, AnArmatureFileLoadedByOneTest)
{
    std::string path = armaturetest::writeFile(tempDir(), "hero.ExportJson",
                                               armaturetest::heroDocument());
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
    EXPECT_NE(ArmatureDataManager::getInstance()->getArmatureData("hero"), nullptr);
}

TEST_F(TestAppResetTest, IsNotLoadedInTheNext)
{
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("hero"), nullptr);
}

} // namespace
