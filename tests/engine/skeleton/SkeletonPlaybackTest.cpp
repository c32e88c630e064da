/*
 * Plays the model's animations by stepping frames and checks bone positions, slots, listener calls
 * and track changes against values worked out by hand. The expected numbers assume 60 frames a
 * second, so stepFrames(30) is 0.5 s. The fixture loads a fresh skeleton into a running scene,
 * which advances it; a test then starts an animation, steps frames and reads the pose.
 * setToSetupPose undoes what earlier animations left, so one test can try several.
 */
#include "SkeletonTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;
using skeletontest::writeModel;

namespace {

class SkeletonPlaybackTest : public AppFixture {
protected:
    SkeletonAnimation* model()
    {
        auto files = writeModel(tempDir());
        SkeletonAnimation* m = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
        // EXPECT, because a fatal ASSERT can't be used in a function that returns a value.
        EXPECT_NE(m, nullptr);
        skeletontest::show(*this, {m});
        return m;
    }
};

TEST_F(SkeletonPlaybackTest, WorldPositionsAfterLoadingAndHalfAnAnimation)
{
    SkeletonAnimation* m = model();
    spBone* body = m->findBone("body");
    spBone* arm = m->findBone("arm");
    EXPECT_FLOAT_EQ(body->worldX, 100.f);
    EXPECT_FLOAT_EQ(body->worldY, 50.f);
    EXPECT_NEAR(arm->worldX, 300.f, 1e-3);
    EXPECT_NEAR(arm->worldY, 50.f, 1e-3);
    EXPECT_NEAR(arm->getWorldRotationX(), 90.f, 1e-3);

    ASSERT_NE(m->setAnimation(0, "move", false), nullptr);
    stepFrames(30);
    const float t = m->getCurrent(0)->time;
    ASSERT_NEAR(t, 0.5f, 1e-4);
    // Halfway: the body has moved 50 and turned 45 degrees; the arm swings with it.
    EXPECT_NEAR(body->worldX, 150.f, 1e-2);
    EXPECT_NEAR(body->getWorldRotationX(), 45.f, 1e-2);
    // 200 * cos 45 = 141.42, so the arm lands at about (291.42, 191.42); its own 90 degrees add to
    // the body's 45.
    const float d = 200.f * std::sqrt(0.5f);
    EXPECT_NEAR(arm->worldX, 150.f + d, 1e-2);
    EXPECT_NEAR(arm->worldY, 50.f + d, 1e-2);
    EXPECT_NEAR(arm->getWorldRotationX(), 135.f, 1e-2);

    stepFrames(60); // held at the end
    EXPECT_NEAR(body->worldX, 200.f, 1e-2);
    m->setToSetupPose();
    EXPECT_FLOAT_EQ(body->worldX, 100.f);
}

TEST_F(SkeletonPlaybackTest, SteppedBezierScaleShearColourAndDrawOrder)
{
    SkeletonAnimation* m = model();
    m->setAnimation(0, "curves", false);
    stepFrames(15); // a quarter
    EXPECT_FLOAT_EQ(m->findBone("body")->x, 100.f);  // stepped: holds the first key
    // 200 is the arm's setup x, onto which the key's offset is added. A linear curve would give 25
    // at a quarter of the way.
    const float eased = m->findBone("arm")->x - 200.f;
    EXPECT_GT(eased, 0.f);
    EXPECT_LT(eased, 25.f); // slow start of an ease-in-out
    stepFrames(15);
    EXPECT_NEAR(m->findBone("arm")->x - 200.f, 50.f, 0.5f); // symmetric curve: half at half

    m->setAnimation(0, "shape", false);
    stepFrames(1);
    spBone* body = m->findBone("body");
    EXPECT_FLOAT_EQ(body->scaleX, 2.f);
    EXPECT_FLOAT_EQ(body->scaleY, 3.f);
    EXPECT_FLOAT_EQ(body->shearX, 10.f);
    EXPECT_NEAR(body->getWorldScaleX(), 2.f, 1e-4);

    m->setToSetupPose();
    m->setAnimation(0, "fade", false);
    stepFrames(30);
    spSlot* slot = m->findSlot("body");
    // From ffffffff to ff000000 the red byte is constant while green, blue and alpha run from 1 to
    // 0, giving 0.5 at half time.
    EXPECT_NEAR(slot->color.a, 0.5f, 0.01f);
    EXPECT_NEAR(slot->color.g, 0.5f, 0.01f);
    spSkeleton* skeleton = m->getSkeleton();
    ASSERT_EQ(skeleton->drawOrder.size(), 3u);
    // The key moves "body" from place 0 by +1, so "arm" slides to the front of the list.
    EXPECT_EQ(skeleton->drawOrder[0]->data->name, "arm");
    EXPECT_EQ(skeleton->drawOrder[1]->data->name, "body");
    m->setToSetupPose();
    EXPECT_EQ(skeleton->drawOrder[0]->data->name, "body");
}

TEST_F(SkeletonPlaybackTest, CompleteListenerCountsLoops)
{
    SkeletonAnimation* m = model();
    std::vector<std::string> heard;
    m->setStartListener([&](int track) { heard.push_back("start " + std::to_string(track)); });
    m->setEndListener([&](int track) { heard.push_back("end " + std::to_string(track)); });
    m->setCompleteListener([&](int track, int loops) {
        heard.push_back("complete " + std::to_string(track) + " " + std::to_string(loops));
    });
    m->setEventListener([&](int track, spEvent* e) {
        heard.push_back("event " + e->data->name + " " + std::to_string(e->intValue) + " " + e->stringValue);
    });
    m->setAnimation(1, "loop", true);
    // The event at 0.5 s of each pass is heard at 0.5, 1.5 and 2.5 s, and the loops end at 1, 2
    // and 3 s. Three extra frames keep rounding from hiding the third completion.
    stepFrames(183); // 3.05 s
    const std::vector<std::string> expected = {
        "start 1", "event step 3 hello", "complete 1 1", "event step 3 hello", "complete 1 2",
        "event step 3 hello", "complete 1 3",
    };
    EXPECT_EQ(heard, expected);
    heard.clear();
    m->setAnimation(1, "move", false);
    stepFrames(120);
    // Replacing a track reports its end before the new start. A non-looping animation completes
    // once, although it is held for another second.
    EXPECT_EQ(heard, (std::vector<std::string>{"end 1", "start 1", "complete 1 1"}));
    heard.clear();
    m->clearTracks();
    EXPECT_EQ(heard, (std::vector<std::string>{"end 1"}));
    EXPECT_EQ(m->getCurrent(1), nullptr);
}

TEST_F(SkeletonPlaybackTest, QueuedAnimationsAndListenersThatRestart)
{
    SkeletonAnimation* m = model();
    m->setAnimation(0, "move", false);
    m->addAnimation(0, "loop", true);
    stepFrames(66); // 1.1 s: "move" played once, "loop" took over
    ASSERT_NE(m->getCurrent(0), nullptr);
    EXPECT_EQ(m->getCurrent(0)->animation->name, "loop");
    EXPECT_NEAR(m->getCurrent(0)->time, 0.1f, 0.02f);

    // A completion that restarts the animation and resets the pose, as the pour bottle does.
    int completions = 0;
    m->setCompleteListener([&](int track, int) {
        ++completions;
        m->setToSetupPose();
        m->setAnimation(track, "move", false);
    });
    m->setAnimation(0, "move", false);
    // 130 frames are 2.17 s: completions fall near 1 s and 2 s, the second only because the
    // listener restarted the track from inside its own callback.
    stepFrames(130);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(m->setAnimation(0, "no such", true), nullptr);
    EXPECT_EQ(logCount("animation \"no such\" not found"), 1);
    EXPECT_EQ(m->getCurrent(0)->animation->name, "move");
}

TEST_F(SkeletonPlaybackTest, TracksPoseOverLowerTracksAndSkinsSwap)
{
    SkeletonAnimation* m = model();
    m->setAnimation(0, "switch", false);
    m->setAnimation(1, "move", false);
    stepFrames(40);
    // Frame 40 is 0.67 s, past the switch key at 0.5 s. Track 1 moves the body without undoing the
    // attachment set by track 0.
    EXPECT_EQ(m->findSlot("body")->attachment->name, "green");
    EXPECT_GT(m->findBone("body")->worldX, 100.f);

    m->setToSetupPose();
    EXPECT_TRUE(m->setSkin("blue"));
    auto* region = static_cast<spRegionAttachment*>(m->findSlot("body")->attachment);
    // The blue skin also calls its attachment "red", but 50 wide instead of 100, so changing the
    // skin swaps the picture under the same name.
    EXPECT_FLOAT_EQ(region->width, 50.f); // the skin's own "red"
    EXPECT_FALSE(m->setSkin("purple"));
    EXPECT_TRUE(m->setAttachment("body", "mesh"));
    EXPECT_FALSE(m->setAttachment("body", "nothing"));
    EXPECT_FALSE(m->setAttachment("nobody", "mesh"));
    EXPECT_TRUE(m->setAttachment("body", ""));
    EXPECT_EQ(m->findSlot("body")->attachment, nullptr);
}

} // namespace
