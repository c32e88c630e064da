// Layout timelines played on their root: frames at 60 per second of game time, named
// animations, last-frame callbacks set, cleared and replaced from inside themselves.
#include "UiTestSupport.h"

#include "engine/scene/Scene.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/ImageView.h"

#include <string>
#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

// Tracks find their node in three ways: "panel/star" is a path, "star" a bare name for the same
// node, and "" the root that owns the timeline. 'ghost' matches nothing on purpose. The two
// animations share frame 30, where "in" ends and "out" begins, so a change to the keys there
// affects both.
const char* kLayout = R"({
  "root": {"type": "Node", "name": "root", "children": [
    {"type": "Node", "name": "panel", "children": [
      {"type": "ImageView", "name": "star", "images": {"image": "a.png"}}]}]},
  "timeline": {
    "animations": [{"name": "in", "start": 0, "end": 30}, {"name": "out", "start": 30, "end": 40}],
    "tracks": [
      {"node": "panel/star", "property": "position",
       "frames": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [300, 60]},
                  {"frame": 40, "value": [300, 160]}]},
      {"node": "star", "property": "opacity",
       "frames": [{"frame": 0, "value": 0}, {"frame": 30, "value": 255, "tween": false}]},
      {"node": "star", "property": "visible",
       "frames": [{"frame": 0, "value": true}, {"frame": 35, "value": false}]},
      {"node": "star", "property": "image",
       "frames": [{"frame": 0, "value": "a.png"}, {"frame": 30, "value": "b.png"}]},
      {"node": "", "property": "scale", "frames": [{"frame": 0, "value": 1}, {"frame": 40, "value": [2, 3]}]},
      {"node": "ghost", "property": "rotation", "frames": [{"frame": 0, "value": 10}]}
    ]}
})";

class TimelineTest : public AppFixture {
protected:
    // The files must exist before CSLoader reads them. The node tree and the timeline are loaded
    // separately from the same file, and runAction ties them together, so that stepping frames
    // moves the star. A failed ASSERT here keeps the test body from running with null pointers.
    void SetUp() override
    {
        AppFixture::SetUp();
        uitest::useFolder(tempDir());
        uitest::writePng(tempDir(), "a.png", 10, 10);
        uitest::writePng(tempDir(), "b.png", 20, 20);
        uitest::writeText(tempDir(), "studio/anim.csb", kLayout);
        Scene* scene = uitest::runScene(*this);
        root = CSLoader::createNode("studio/anim.csb");
        timeline = CSLoader::createTimeline("studio/anim.csb");
        ASSERT_NE(root, nullptr);
        ASSERT_NE(timeline, nullptr);
        scene->addChild(root);
        root->runAction(timeline);
        star = dynamic_cast<ImageView*>(root->findNodeByName("star"));
        ASSERT_NE(star, nullptr);
    }

    // Borrowed pointers: the fixture neither retains nor releases them, so a test that takes root
    // out of the scene should not use them afterwards.
    Node* root = nullptr;
    ActionTimeline* timeline = nullptr;
    ImageView* star = nullptr;
};

TEST_F(TimelineTest, InRunsItsFramesAndCallsTheLastFrameCallbackOnce)
{
    // This line was logged during SetUp, so the log must not be cleared before it is checked.
    EXPECT_TRUE(logContains("'ghost'"));  // a track of a missing node is dropped, with a line
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->play("in", false);
    EXPECT_TRUE(timeline->isPlaying());
    // play puts the first frame on the node at once, before a step is taken.
    EXPECT_TRUE(uitest::near(star->getPosition(), Vec2(0, 0)));
    stepFrames(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // Frame 15 is half of the 30 frames between the keys, so (0, 0) to (300, 60) gives (150, 30).
    EXPECT_TRUE(uitest::near(star->getPosition(), Vec2(150, 30)));
    // Half of 255 is 127.5, which rounds to 128. The "tween": false sits on the later key and so
    // does not stop the fade leading up to it.
    EXPECT_EQ(star->getOpacity(), 128);
    // Pictures are not blended: "a.png" holds until the key at frame 30 is reached.
    EXPECT_EQ(star->getTextureFile(), "a.png");
    EXPECT_EQ(calls, 0);
    stepFrames(15);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(uitest::near(star->getPosition(), Vec2(300, 60)));
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_EQ(star->getTextureFile(), "b.png");
    // Another 30 frames after the end neither repeat the callback nor move the current frame past
    // 30.
    stepFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, ACallbackThatStartsOutGetsOutsCallbackNext)
{
    std::vector<std::string> order;
    timeline->play("in", false);
    // The callback replaces itself while it is running. The new one must wait for the end of "out"
    // and not be called for the frame that "in" has just finished.
    timeline->setLastFrameCallFunc([&] {
        order.push_back("in");
        timeline->play("out", false);
        timeline->setLastFrameCallFunc([&] {
            order.push_back("out");
            timeline->clearLastFrameCallFunc();
        });
    });
    stepFrames(30);
    EXPECT_EQ(order, (std::vector<std::string>{"in"}));
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 30);
    // Frame 30 plus 5 is 35, the key that hides the star.
    stepFrames(5);
    EXPECT_FALSE(star->isVisible());
    // Five more frames reach 40, the end of "out", where the root's scale has also grown from 1 to
    // (2, 3).
    stepFrames(5);
    EXPECT_EQ(order, (std::vector<std::string>{"in", "out"}));
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(uitest::near(Vec2(root->getScaleX(), root->getScaleY()), Vec2(2, 3)));
    timeline->play("in", false);
    // 40 steps are more than the 30 that "in" needs, so a callback that was still set would have
    // added a third entry.
    stepFrames(40);
    EXPECT_EQ(order.size(), 2u);  // cleared from inside itself
}

TEST_F(TimelineTest, LoopingCallsBackEveryLoopAndPauseHoldsAFrame)
{
    int calls = 0;
    timeline->setLastFrameCallFunc([&] { ++calls; });
    timeline->play("out", true);
    // "out" is 10 frames long, so 35 steps pass its end at 10, 20 and 30, which makes three calls
    // with five frames left over.
    stepFrames(35);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(timeline->isPlaying());

    // Frame 0 lies outside the 30 to 40 range of "out". The jump still applies the keys of frame 0
    // immediately, and the steps that follow neither move the star nor call back.
    timeline->gotoFrameAndPause(0);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(uitest::near(star->getPosition(), Vec2(0, 0)));
    stepFrames(10);
    EXPECT_TRUE(uitest::near(star->getPosition(), Vec2(0, 0)));
    EXPECT_EQ(calls, 3);
}

TEST_F(TimelineTest, UnknownAnimationChangesNothing)
{
    timeline->play("standby", true);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_TRUE(logContains("no animation named 'standby'"));
    EXPECT_TRUE(timeline->isAnimationInfoExists("out"));
    EXPECT_EQ(timeline->getAnimationInfo("out").endIndex, 40);
}

TEST_F(TimelineTest, CallbackThatRemovesTheRootIsSafe)
{
    // The root that runs the timeline is removed from within the timeline's own callback at step
    // 30, and ten more steps follow. There is no value to compare: the test passes by reaching its
    // end.
    timeline->play("in", false);
    timeline->setLastFrameCallFunc([&] { root->removeFromParent(); });
    stepFrames(40);
    SUCCEED();
}

} // namespace
