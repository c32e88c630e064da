// The canned animations, the game helper and the model's voice lines.
#include "commonlayer/PopLayer.h"
#include "manage/GameHelper.h"
#include "manage/QKActionManager.h"
#include "manage/VoiceLines.h"
#include "util/FileUtility.h"

#include "support/TestApp.h"
#include "support/TestHost.h"

#include "host/jvm/HostControl.h"

#include "engine/action/ActionInterval.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <filesystem>
#include <set>

using namespace engine;

namespace {

class CannedActionsTest : public SceneFixture {};

} // namespace

TEST_F(CannedActionsTest, JellyEndsAtItsLastScaleAfterFiftyEightHundredths)
{
    auto* node = Node::create();
    scene->addChild(node);
    auto* jelly = QKActionManager::getJellyAction();
    // Allows a small tolerance because the total is a sum of float durations.
    EXPECT_NEAR(jelly->getDuration(), 0.58f, 1e-4);
    node->runAction(jelly);
    step(0.3f);
    // At 0.3 s the action is about halfway, so the node must not yet have both final scales;
    // otherwise the end check would prove nothing.
    EXPECT_FALSE(node->getScaleX() == 0.99f && node->getScaleY() == 1.f);
    // 0.65 s in all, past the 0.58 s, so the node rests at the last scale.
    step(0.35f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.f);
}

TEST_F(CannedActionsTest, LoopingAnimationsRepeatTheirPeriod)
{
    auto* beating = Node::create();
    auto* zooming = Node::create();
    // The breathing effect changes opacity, so it runs on a coloured layer, while the two scaling
    // effects need only plain nodes.
    auto* breathing = LayerColor::create(Color4B(255, 255, 255, 255), 10, 10);
    scene->addChild(beating);
    scene->addChild(zooming);
    scene->addChild(breathing);
    beating->runAction(QKActionManager::getHeartBeats());
    // 0.5 is the time for one direction: out and back make a period of 1 s.
    zooming->runAction(QKActionManager::getZoomInAndOut(0.5f));
    breathing->runAction(QKActionManager::getBreathingEffect(0.5f));

    // Each period ends at its low point and starts again.
    for (int period = 1; period <= 3; ++period) {
        step(period == 1 ? 0.7f : 0.7f);
        // Read at 0.7, 1.4 and 2.1 s, each the end of a 0.7 s beat. The tolerance covers whole
        // frames that do not land exactly on it.
        EXPECT_NEAR(beating->getScaleX(), 0.9f, 0.03f) << period;
    }
    step(0.9f); // zoom: 3.0 s in all = three periods of 1 s
    EXPECT_NEAR(zooming->getScaleX(), 0.9f, 0.03f);
    EXPECT_NEAR(breathing->getOpacity(), 255, 20); // three breaths of 1 s each, back to full
    // A looping action never finishes, so the node must still hold it after more than four beats.
    EXPECT_GT(beating->getNumberOfRunningActions(), 0u);
}

TEST(GameHelperNumbers, RandomNeverRepeatsTheLastDrawAndSurvivesEmptyRanges)
{
    GameHelper* helper = GameHelper::getInstance();
    // -1 lies outside the range, so the first draw cannot be mistaken for a repeat.
    int last = -1;
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        // One argument is a count, not a top value: 5 gives 0 to 4.
        const int r = helper->getRandNum(5);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 4);
        ASSERT_NE(r, last);
        last = r;
        seen.insert(r);
    }
    // Avoiding the last draw must not shut out a value for good: 1000 draws have to reach all
    // five.
    EXPECT_EQ(seen.size(), 5u);
    // With a single possible value the no-repeat rule has to give way, or the draw could never
    // end.
    EXPECT_EQ(helper->getRandNum(1), 0);
    EXPECT_EQ(helper->getRandNum(0), 0);
    // A range whose end lies below its start gives the start, here 4.
    EXPECT_EQ(helper->getRandNum(4, 3), 4);
    for (int i = 0; i < 100; ++i) {
        // Two arguments are a range with both ends included, so 2, 3 and 4 may come. Repeats are
        // not checked here.
        const int r = helper->getRandNum(2, 4);
        ASSERT_GE(r, 2);
        ASSERT_LE(r, 4);
    }
}

TEST_F(CannedActionsTest, LockTwiceAddsOneLayerThatSwallowsTouches)
{
    GameHelper* helper = GameHelper::getInstance();
    helper->unLockScreen(); // nothing to remove
    int touches = 0;
    auto* target = LayerColor::create(Color4B(0, 0, 0, 255));
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts only the touches that get through to the layer; a working lock keeps the count at 0.
    listener->onTouchBegan = [&touches](Touch*, Event*) { ++touches; return true; };
    target->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, target);
    scene->addChild(target);

    helper->lockScreen();
    helper->lockScreen();
    int locks = 0;
    // Each comparison adds 0 or 1, giving the number of children with the lock's tag.
    for (Node* c : scene->getChildren()) locks += c->getTag() == GameHelper::kLockTag;
    EXPECT_EQ(locks, 1);
    stepFrames(1);
    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 0);
    // Locks are not counted: one unlock undoes both lock calls, and the next tap reaches the
    // target.
    helper->unLockScreen();
    stepFrames(1);
    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 1);
}

TEST_F(CannedActionsTest, LockIsATransparentPopLayerOverEverything)
{
    GameHelper::getInstance()->lockScreen();
    auto* lock = dynamic_cast<PopLayer*>(scene->getChildByTag(GameHelper::kLockTag));
    ASSERT_NE(lock, nullptr);
    // The largest 32-bit int, so no sibling can have a higher z-order than the lock.
    EXPECT_EQ(lock->getLocalZOrder(), 2147483647);
    // Invisible yet still active: the layer takes touches at opacity 0.
    EXPECT_EQ(lock->getOpacity(), 0);
    EXPECT_EQ(lock->getContentSize(), Size(640, 960));
    stepFrames(1);
    // A point near the corner shows that the lock covers the whole 640 by 960 screen, not just its
    // middle.
    tap(Vec2(20, 20));
    EXPECT_TRUE(logContains("popLayer touch began")) << "the pop layer's own listener takes the touch";
    GameHelper::getInstance()->unLockScreen();
    EXPECT_EQ(scene->getChildByTag(GameHelper::kLockTag), nullptr);
}

TEST_F(CannedActionsTest, DelayedCallsRunOnceUnderNumberedKeys)
{
    int a = 0, b = 0;
    const std::string k1 = GameHelper::getInstance()->delayToDo(0.2f, [&](float) { ++a; });
    const std::string k2 = GameHelper::getInstance()->delayToDo(0.2f, [&](float) { ++b; });
    // rfind() from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(k1.rfind("delayToDo_key", 0), 0u);
    EXPECT_NE(k1, k2);
    // Covers 0.2 s more than twice, so a call that repeated would have counted to 2.
    step(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(CannedActionsTest, PhotoIsAddedToTheParentAndSavedToTheAlbum)
{
    ASSERT_TRUE(testhost::start(assetRoot(), tempDir())) << "the stand-in host did not start";
    // Drops the records of the host's start, so the alert found below comes from this photo.
    host::clearRecords();
    auto* model = LayerColor::create(Color4B(255, 0, 0, 255));
    scene->addChild(model);
    auto* frame = Node::create();
    frame->setContentSize(Size(200, 100));
    scene->addChild(frame);

    Sprite* photo = GameHelper::getInstance()->takePhoto({model}, Size(320, 480), false, frame);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getParent(), frame);
    // The middle of the 200 by 100 frame.
    EXPECT_EQ(photo->getPosition(), Vec2(100, 50));
    // A render texture holds its rows bottom-up, so the sprite is flipped to show the photo
    // upright.
    EXPECT_TRUE(photo->isFlippedY());
    // The photo is returned at once; these frames give the save and its alert time to reach the
    // host.
    stepFrames(2);

    bool alerted = false;
    for (const std::string& r : host::records()) alerted |= r.find("Save Successfully!") != std::string::npos;
    EXPECT_TRUE(alerted);
}

TEST(VoiceLinesData, SevenListsOfModelSoundsWithNoStrayCharacters)
{
    // Lists are numbered from 1, the array from 0, hence the n - 1 below.
    const size_t sizes[] = {3, 5, 4, 4, 4, 4, 4};
    for (int n = 1; n <= VoiceLines::kListCount; ++n) {
        const auto& list = VoiceLines::modelList(n);
        EXPECT_EQ(list.size(), sizes[n - 1]) << n;
        for (const std::string& path : list) EXPECT_EQ(path.rfind("sounds/model/", 0), 0u) << path;
    }
    EXPECT_EQ(VoiceLines::modelList(5)[1], "sounds/model/love_it.mp3");
    // Numbers on either side of 1 to 7 give an empty list rather than reading past the data.
    EXPECT_TRUE(VoiceLines::modelList(0).empty());
    EXPECT_TRUE(VoiceLines::modelList(8).empty());
}

TEST_F(CannedActionsTest, VoiceLinesAreInThePack)
{
    // With an empty root the paths below would start at "/", and each voice line would be reported
    // missing instead of the pack.
    ASSERT_FALSE(assetRoot().empty()) << "no asset pack";
    for (int n = 1; n <= VoiceLines::kListCount; ++n) {
        for (const std::string& path : VoiceLines::modelList(n))
            EXPECT_TRUE(std::filesystem::exists(assetRoot() + "/" + path)) << path;
    }
}

TEST_F(CannedActionsTest, EmailedPictureIsWrittenToTheStorageRootAndAttached)
{
    ASSERT_TRUE(testhost::start(assetRoot(), tempDir())) << "the stand-in host did not start";
    host::clearRecords();
    auto* model = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
    scene->addChild(model);
    GameHelper::getInstance()->sendEmail(model, Size(200, 200));
    const std::string storage = FileUtility::getStoragePath();
    ASSERT_FALSE(storage.empty());
    // The picture is named after the app title, and the same name is then looked for in the host's
    // records as the attachment.
    EXPECT_TRUE(std::filesystem::exists(storage + "/" + GameHelper::appTitle() + ".png"));
    bool sent = false;
    for (const std::string& r : host::records()) sent |= r.find(GameHelper::appTitle() + ".png") != std::string::npos;
    EXPECT_TRUE(sent);
}
