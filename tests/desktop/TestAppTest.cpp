// The app fixture's reset between tests: nothing one test loads is still there in the next.

#include "engine/armature/ArmatureTestFiles.h"

#include "support/TestApp.h"

#include "engine/armature/ArmatureDataManager.h"
#include "util/SingleTon.h"

using namespace engine;

namespace {

class TestAppResetTest : public AppFixture {};

class RunCounter : public SingleTon<RunCounter> {
public:
    int entries = 0;

private:
    friend class SingleTon<RunCounter>;
    RunCounter() = default;
};

TEST_F(TestAppResetTest, WhatOneTestLoadsIsGoneInTheNext)
{
    std::string path = armaturetest::writeFile(tempDir(), "hero.ExportJson",
                                               armaturetest::heroDocument());
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
    EXPECT_NE(ArmatureDataManager::getInstance()->getArmatureData("hero"), nullptr);
    RunCounter::getInstance()->entries = 3;

    // The next test, as the fixture starts it.
    TestApp::tearDown();
    TestApp::setUp(frameSize());
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("hero"), nullptr);
    EXPECT_EQ(RunCounter::getInstance()->entries, 0) << "the game's run state starts fresh";
}

} // namespace
