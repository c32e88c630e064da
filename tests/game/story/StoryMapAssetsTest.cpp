// What the intro story, the story map and the module popup rely on in their placeholder
// files, beyond the files being there: the narration panel's timelines (a slide out long
// enough for the next text), the places' looping animation with drawn slots, the hand's
// movement, a tap particle that ends, and the popup's buttons.
#include "support/TestApp.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/director/Director.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/Helper.h"

#include <string>

using namespace engine;

namespace {

class StoryMapAssetsTest : public SceneFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first; the search paths then let files be named relative to these
        // folders.
        SceneFixture::SetUp();
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            FileUtils::getInstance()->addSearchPath(path);
        }
    }
};

// Turns a timeline's frame range into seconds. At 60 frames a second, for example, indices 0 to 36
// would give 0.6 s. The cast comes before the division so that the fraction is kept.
float seconds(const AnimationInfo& info)
{
    return static_cast<float>(info.endIndex - info.startIndex) / ActionTimeline::FRAMES_PER_SECOND;
}

TEST_F(StoryMapAssetsTest, TheStoryLayoutHasItsNodesAndASlideOutLongerThanTheTextSwap)
{
    // The layout is never added to a scene, so the RefPtr is what keeps it alive for the checks
    // below.
    RefPtr<Node> root(CSLoader::createNode("studio/story1.csb"));
    ASSERT_TRUE(root);
    for (const char* name : {"advance", "story_bg", "text4"}) {
        EXPECT_NE(ui::Helper::seekNodeByName(root.get(), name), nullptr) << name;
    }
    Node* panel = ui::Helper::seekNodeByName(root.get(), "story_bg");
    ASSERT_NE(panel, nullptr);
    // Searched from the panel this time, not from the root: the text has to be below story_bg in
    // the tree to slide in and out with it.
    EXPECT_NE(ui::Helper::seekNodeByName(panel, "text4"), nullptr) << "the text sits in the panel";

    RefPtr<ActionTimeline> timeline(CSLoader::createTimeline("studio/story1.csb"));
    ASSERT_TRUE(timeline);
    for (const char* name : {"bg_in", "bg_out", "standby"}) {
        EXPECT_TRUE(timeline->isAnimationInfoExists(name)) << name;
    }
    // The next text is swapped in 0.5 s after the slide out starts.
    EXPECT_GE(seconds(timeline->getAnimationInfo("bg_out")), 0.5f);
}

TEST_F(StoryMapAssetsTest, EveryPlaceLoopsAnimationOneAndDrawsTheSlotsOfItsHitBox)
{
    for (const char* place : {"spa", "makeUp", "dress", "nail", "photo"}) {
        SCOPED_TRACE(place);
        const std::string base = std::string("animation/map/") + place + "/skeleton";
        SkeletonAnimation* skeleton = SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f);
        ASSERT_NE(skeleton->getSkeletonData()->findAnimation("1"), nullptr);
        ASSERT_NE(skeleton->setAnimation(0, "1", true), nullptr);
        scene->addChild(skeleton);
        // One frame has to run with the skeleton in the scene before quadRecorded can tell which
        // slots were drawn.
        stepFrames(1);
        int drawn = 0;
        for (const auto& slot : skeleton->getSkeleton()->slots) drawn += slot->quadRecorded ? 1 : 0;
        EXPECT_GE(drawn, 1);
        // Taken out again so that the next place is drawn in a scene without this one.
        skeleton->removeFromParent();
    }
    for (int n = 1; n <= 3; ++n) {
        const std::string base = "animation/story/spine" + std::to_string(n) + "/skeleton";
        // The three figures are only looked up in their data and not drawn, so a RefPtr holds them
        // instead of the scene.
        RefPtr<SkeletonAnimation> figure(SkeletonAnimation::createWithJsonFile(base + ".json", base + ".atlas", 1.f));
        EXPECT_NE(figure->getSkeletonData()->findAnimation("1"), nullptr) << base;
    }
}

TEST_F(StoryMapAssetsTest, TheHandPlaysMovementOneAndTheTapParticleEndsByItself)
{
    const char* file = "animation/map/hand_motion/hand_motion.ExportJson";
    // The armature is created by name alone, so its data has to be registered first. The same file
    // is unregistered below, after the hand has left the scene, because the manager is shared and
    // would carry the data into later tests.
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(file));
    Armature* hand = Armature::create("hand_motion");
    ASSERT_NE(hand, nullptr);
    scene->addChild(hand);
    hand->getAnimation()->play("1");
    stepFrames(2);
    EXPECT_TRUE(hand->getAnimation()->isPlaying());
    hand->removeFromParent();
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(file);

    ParticleSystemQuad* particle = ParticleSystemQuad::create("particle/mini1_cleaned1.plist");
    ASSERT_NE(particle, nullptr);
    // Makes the end of the effect visible from outside: once the last particle is gone, the node
    // leaves its parent.
    particle->setAutoRemoveOnFinish(true);
    particle->setName("tap_particle");
    scene->addChild(particle);
    stepFrames(1);
    // Present after one frame, so its absence later means that it ended and not that it was never
    // added.
    EXPECT_NE(scene->getChildByName("tap_particle"), nullptr);
    step(5.f);
    // Looked up by name because the scene may have held the last reference; the particle pointer
    // must not be used after the removal. An effect that loops for ever would still be found here.
    EXPECT_EQ(scene->getChildByName("tap_particle"), nullptr);
}

TEST_F(StoryMapAssetsTest, ThePopupLayoutHasItsButtonsAndTimelines)
{
    RefPtr<Node> root(CSLoader::createNode("studio/ballot_screen.csb"));
    ASSERT_TRUE(root);
    for (const char* name : {"story", "spa", "make_up", "dress_up", "show", "btn_close"}) {
        // The cast gives null both for a missing node and for one of another type, so a plain
        // picture with the right name fails too.
        EXPECT_NE(dynamic_cast<ui::Button*>(ui::Helper::seekNodeByName(root.get(), name)), nullptr) << name;
    }
    RefPtr<ActionTimeline> timeline(CSLoader::createTimeline("studio/ballot_screen.csb"));
    ASSERT_TRUE(timeline);
    for (const char* name : {"in", "standby", "out"}) {
        // The timelines are found by name at run time, so a renamed one would show up only when it
        // is played; here it fails at once.
        EXPECT_TRUE(timeline->isAnimationInfoExists(name)) << name;
    }
}

} // namespace
