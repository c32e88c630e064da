// Layout files loaded into node trees: names, types, tags, pictures, components, nesting,
// edge placement on two screens, and the bad inputs.
#include "UiTestSupport.h"

#include "support/TestSound.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ActionTimeline.h"
#include "engine/ui/AudioComponent.h"
#include "engine/ui/Button.h"
#include "engine/ui/CSLoader.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Holds the widget types whose loading is checked below, as JSON despite the .csb name. The
// differences matter: "panel" states its size, while "btn_home" takes it from its picture;
// "btn_home" lies one level down, so finding it needs a search through the tree; "bar" pulls in
// another layout file, which the fixture writes as well.
const char* kScreen = R"({
  "root": {"type": "Node", "name": "root", "children": [
    {"type": "Sprite", "name": "bg", "images": {"image": "pics/bg.png"}},
    {"type": "Layout", "name": "panel", "tag": 3, "size": [300, 200], "backgroundColor": [0, 0, 255],
     "children": [
       {"type": "Button", "name": "btn_home", "tag": 11,
        "images": {"normal": "pics/btn.png", "pressed": "pics/btn_on.png"}},
       {"type": "Node", "name": "btn_home_Audio",
        "components": [{"type": "Audio", "name": "btn_home_Audio", "file": "sounds/click.wav"}]}
     ]},
    {"type": "CheckBox", "name": "btn_music", "selected": true,
     "images": {"background": "pics/box.png", "cross": "pics/cross.png"}},
    {"type": "ImageView", "name": "text4", "tag": 4, "images": {"image": "pics/text.png"}},
    {"type": "Text", "name": "text", "text": "Hello", "fontSize": 30},
    {"type": "LoadingBar", "name": "progress_sroll", "percent": 40, "images": {"image": "pics/bar.png"}},
    {"type": "ScrollView", "name": "dress_ScrollView", "size": [200, 300], "innerSize": [200, 900],
     "children": [{"type": "ImageView", "name": "item", "images": {"image": "pics/text.png"}}]},
    {"type": "File", "name": "bar", "file": "studio/bar.csb", "position": [5, 6]}
  ]}
})";

// Its root is called "bar_root", unlike the node "bar" that includes it, so a test can tell which
// of the two names wins.
const char* kBar = R"({"root": {"type": "Node", "name": "bar_root", "children": [
    {"type": "Button", "name": "btn_map", "images": {"normal": "pics/btn.png"}}]}})";

class LayoutLoadTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        uitest::useFolder(tempDir());
        // Most of the sizes differ, so a widget's content size shows which picture it took, for
        // example 64 x 32 for the background and 120 x 20 for the text picture. The two button
        // pictures are equal in size and are told apart by file name.
        uitest::writePng(tempDir(), "pics/bg.png", 64, 32);
        uitest::writePng(tempDir(), "pics/btn.png", 80, 40);
        uitest::writePng(tempDir(), "pics/btn_on.png", 80, 40);
        uitest::writePng(tempDir(), "pics/box.png", 30, 30);
        uitest::writePng(tempDir(), "pics/cross.png", 30, 30);
        uitest::writePng(tempDir(), "pics/text.png", 120, 20);
        uitest::writePng(tempDir(), "pics/bar.png", 100, 10);
        // One second of tone, long enough to be still playing when the audio test inspects it.
        uitest::writeText(tempDir(), "sounds/click.wav", testsound::wavTone(1.f));
        uitest::writeText(tempDir(), "studio/screen.csb", kScreen);
        uitest::writeText(tempDir(), "studio/bar.csb", kBar);
    }
};

TEST_F(LayoutLoadTest, TreeHasTheFilesNamesTypesTagsAndPictures)
{
    Node* root = CSLoader::createNode("studio/screen.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(Helper::seekNodeByName(root, "root"), root);

    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getContentSize(), Size(64, 32));

    auto* panel = Helper::seekByName<Layout>(root, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTag(), 3);
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));

    auto* button = Helper::seekByName<Button>(root, "btn_home");
    ASSERT_NE(button, nullptr);
    // Nesting in the file must turn into parentage in the tree; the search alone would find the
    // button at other depths too.
    EXPECT_EQ(button->getParent(), panel);
    EXPECT_EQ(button->getTag(), 11);
    EXPECT_EQ(button->getNormalFile(), "pics/btn.png");
    EXPECT_EQ(button->getPressedFile(), "pics/btn_on.png");
    // The layout gives no size, so the normal picture's 80 x 40 is used.
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_TRUE(button->isTouchEnabled());
    // A name that exists with another type gives null, not a wrongly cast pointer.
    EXPECT_EQ(Helper::seekByName<CheckBox>(root, "btn_home"), nullptr);

    // The click sound: a node and a component both named after the widget + "_Audio".
    Node* audioNode = Helper::seekNodeByName(root, "btn_home_Audio");
    ASSERT_NE(audioNode, nullptr);
    auto* audio = dynamic_cast<AudioComponent*>(audioNode->getComponent("btn_home_Audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->getFile(), "sounds/click.wav");

    auto* box = Helper::seekByName<CheckBox>(root, "btn_music");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isSelected());
    auto* image = Helper::seekByName<ImageView>(root, "text4");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTag(), 4);
    EXPECT_EQ(image->getTextureFile(), "pics/text.png");
    EXPECT_EQ(image->getContentSize(), Size(120, 20));
    auto* text = Helper::seekByName<Text>(root, "text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Hello");
    EXPECT_FLOAT_EQ(text->getFontSize(), 30.f);
    auto* bar = Helper::seekByName<LoadingBar>(root, "progress_sroll");
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40.f);
    EXPECT_EQ(bar->getContentSize(), Size(100, 10));

    auto* scroll = Helper::seekByName<ScrollView>(root, "dress_ScrollView");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(200, 900));
    Node* item = Helper::seekNodeByName(root, "item");
    ASSERT_NE(item, nullptr);
    // Children listed under a ScrollView are hung on its inner container, the 200 x 900 part, not
    // directly on the 200 x 300 view.
    EXPECT_EQ(item->getParent(), scroll->getInnerContainer());

    // The nested file's root takes the name and place its parent file gives it.
    Node* nested = root->getChildByName("bar");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getPosition(), Vec2(5, 6));
    EXPECT_NE(Helper::seekByName<Button>(nested, "btn_map"), nullptr);
    EXPECT_FALSE(logContains("not found"));
}

TEST_F(LayoutLoadTest, AudioComponentPlaysItsSound)
{
    Node* root = CSLoader::createNode("studio/screen.csb");
    ASSERT_NE(root, nullptr);
    auto* audio = dynamic_cast<AudioComponent*>(
        Helper::seekNodeByName(root, "btn_home_Audio")->getComponent("btn_home_Audio"));
    ASSERT_NE(audio, nullptr);
    const unsigned int id = audio->playEffect();
    // Two failure values are ruled out, 0 and INVALID_ID; 0 is what playEffect gives for a sound
    // it can't play.
    ASSERT_NE(id, 0u) << "the one-second tone did not play";
    ASSERT_NE(id, AudioEngine::INVALID_ID);
    EXPECT_EQ(audio->getSoundId(), id);
    const std::vector<PlayingEffect> effects = AudioEngine::getInstance()->getRecord().effects;
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].id, id);
    // The record holds the path as the layout wrote it, without the test's folder.
    EXPECT_EQ(effects[0].path, "sounds/click.wav");
    EXPECT_FALSE(effects[0].loop);

    audio->stopEffect();
    EXPECT_FALSE(AudioEngine::getInstance()->isEffectPlaying(id));
    EXPECT_EQ(audio->getSoundId(), AudioEngine::INVALID_ID);
}

TEST_F(LayoutLoadTest, AudioComponentWithAnEmptySoundLogsAndPlaysNothing)
{
    uitest::writeText(tempDir(), "sounds/empty.wav", "");
    uitest::writeText(tempDir(), "studio/mute.csb", R"({"root": {"type": "Node", "name": "r", "children": [
        {"type": "Node", "name": "b_Audio", "components": [{"type": "Audio", "name": "b_Audio",
                                                           "file": "sounds/empty.wav"}]}]}})");
    // The layout builds even though its sound can't be played; the fault appears only in
    // playEffect, which returns 0, starts nothing and logs one line.
    Node* root = CSLoader::createNode("studio/mute.csb");
    ASSERT_NE(root, nullptr);
    auto* audio = dynamic_cast<AudioComponent*>(Helper::seekNodeByName(root, "b_Audio")->getComponent("b_Audio"));
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->playEffect(), 0u);
    EXPECT_TRUE(AudioEngine::getInstance()->getRecord().effects.empty());
    EXPECT_EQ(logCount("sounds/empty.wav"), 1);
}

TEST_F(LayoutLoadTest, BadInputsLogOneLineNamingTheFile)
{
    // Cut off in mid-object: with no valid JSON there is nothing to keep, so the result is null.
    uitest::writeText(tempDir(), "studio/broken.csb", "{\"root\": {\"type\": \"Node\",");
    // The root has no type, and one child has a type the loader doesn't know. The root and the
    // known child are still built, and only the other child is dropped.
    uitest::writeText(tempDir(), "studio/odd.csb",
                      R"({"root": {"name": "r", "children": [{"type": "Rocket", "name": "x"},
                                                               {"type": "Node", "name": "kept"}]}})");
    uitest::writeText(tempDir(), "studio/nopic.csb",
                      R"({"root": {"children": [{"type": "Button", "name": "b",
                                                 "images": {"normal": "pics/none.png"}}]}})");
    // Names itself as a child. Following that would never end, so the loader has to notice the
    // cycle; it refuses the child and keeps the root.
    uitest::writeText(tempDir(), "studio/self.csb",
                      R"({"root": {"children": [{"type": "File", "name": "me", "file": "studio/self.csb"}]}})");

    EXPECT_EQ(CSLoader::createNode("studio/missing.csb"), nullptr);
    EXPECT_EQ(logCount("'studio/missing.csb' not found"), 1);
    // Asked for after the count above, so a line it may log doesn't spoil that count.
    EXPECT_EQ(CSLoader::createTimeline("studio/missing.csb"), nullptr);

    EXPECT_EQ(CSLoader::createNode("studio/broken.csb"), nullptr);
    EXPECT_EQ(logCount("'studio/broken.csb': malformed JSON"), 1);

    Node* odd = CSLoader::createNode("studio/odd.csb");
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getChildrenCount(), 1u);
    EXPECT_NE(odd->getChildByName("kept"), nullptr);
    EXPECT_EQ(logCount("'studio/odd.csb': node 'x' has unknown type 'Rocket'"), 1);

    Node* nopic = CSLoader::createNode("studio/nopic.csb");
    ASSERT_NE(nopic, nullptr);
    auto* b = dynamic_cast<Button*>(nopic->getChildByName("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(logCount("'studio/nopic.csb': node 'b': picture 'pics/none.png'"), 1);

    Node* self = CSLoader::createNode("studio/self.csb");
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->getChildrenCount(), 0u);
    EXPECT_TRUE(logContains("includes itself"));
}

TEST_F(LayoutLoadTest, AbsurdTextSizesInALayoutAreRefusedAndTheRestBuilds)
{
    // 1e40 is beyond what a float holds, and the log shows it held at the largest float,
    // 3.40282e+38. The 1000000 does fit and is turned down for its size alone, printed as 1e+06.
    // Refusing a size doesn't drop the node.
    uitest::writeText(tempDir(), "studio/bigtext.csb", R"({"root": {"children": [
        {"type": "Text", "name": "huge", "text": "Hi", "fontSize": 1e40},
        {"type": "Text", "name": "large", "text": "Hi", "fontSize": 1000000},
        {"type": "Text", "name": "plain", "text": "Hi", "fontSize": 30}]}})");
    Node* root = CSLoader::createNode("studio/bigtext.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildrenCount(), 3u);
    // Each refusal says which size (a label renders as its settings arrive, so maybe twice).
    EXPECT_GE(logCount("font size 3.40282e+38 refused"), 1);
    EXPECT_GE(logCount("font size 1e+06 refused"), 1);
    auto* plain = dynamic_cast<Text*>(root->getChildByName("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_GT(plain->getVirtualRenderer()->getContentSize().width, 10.f);
}

// Edge-anchored widgets for two screens, laid out as a screen does: the root takes the
// visible size and the layout pass runs.
struct Screen {
    Size frame;
    // The part of the design expected to be visible in that window. For 768 x 1024 the height sets
    // the scale: 1024 / 960 = 1.0667, and 768 / 1.0667 = 720, giving 720 x 960.
    Size visible;
};

class EdgeLayoutTest : public LayoutLoadTest, public ::testing::WithParamInterface<Screen> {
protected:
    Size frameSize() const override { return GetParam().frame; }
};

TEST_P(EdgeLayoutTest, EdgeAnchoredWidgetsLandAtTheirMargins)
{
    // Comes before anything is placed, because the visible size read below depends on how the
    // design fits the window.
    uitest::fitDesignToFrame();
    // Covers four kinds of rule: margins from the right and top, margins from the left and bottom,
    // a position in fractions of the parent, and a width stretched between two margins. "corner"
    // sits inside the stretched strip.
    uitest::writeText(tempDir(), "studio/edges.csb", R"({"root": {"type": "Node", "children": [
        {"type": "Button", "name": "top_right", "size": [100, 50], "images": {"normal": "pics/btn.png"},
         "layout": {"right": 20, "top": 30}},
        {"type": "Button", "name": "bottom_left", "size": [100, 50], "anchor": [0, 0],
         "images": {"normal": "pics/btn.png"}, "layout": {"left": 10, "bottom": 15}},
        {"type": "ImageView", "name": "middle", "images": {"image": "pics/text.png"},
         "layout": {"percentX": 0.5, "percentY": 0.25}},
        {"type": "Layout", "name": "strip", "size": [10, 80], "anchor": [0, 0],
         "layout": {"left": 5, "right": 5, "stretchWidth": true, "bottom": 0},
         "children": [{"type": "ImageView", "name": "corner", "images": {"image": "pics/text.png"},
                       "anchor": [1, 1], "layout": {"right": 0, "top": 0}}]}
    ]}})");
    Node* root = CSLoader::createNode("studio/edges.csb");
    ASSERT_NE(root, nullptr);
    const Size v = Director::getInstance()->getVisibleSize();
    EXPECT_NEAR(v.width, GetParam().visible.width, 0.01f);
    EXPECT_NEAR(v.height, GetParam().visible.height, 0.01f);
    // Needed before doLayout: the file gives the root no size, and the right, top and percentage
    // rules are worked out from the parent's.
    root->setContentSize(v);
    Helper::doLayout(root);

    const float w = GetParam().visible.width, h = GetParam().visible.height;
    using uitest::near;
    // Margins run to the widget's edge, while the position is its centre: with a width of 640, x
    // is 640 - 20 - 50 = 570; with 720 it is 650. The height of 960 gives 960 - 30 - 25 = 905 on
    // both screens.
    EXPECT_TRUE(near(root->getChildByName("top_right")->getPosition(), Vec2(w - 20 - 50, h - 30 - 25)));
    // With the anchor at (0, 0) the position is the margins themselves.
    EXPECT_TRUE(near(root->getChildByName("bottom_left")->getPosition(), Vec2(10, 15)));
    EXPECT_TRUE(near(root->getChildByName("middle")->getPosition(), Vec2(w * 0.5f, h * 0.25f)));
    Node* strip = root->getChildByName("strip");
    // The width of 10 in the file gives way to w - 5 - 5, so 630 or 710; the height of 80 stays.
    EXPECT_TRUE(near(strip->getContentSize(), Vec2(w - 10, 80)));
    EXPECT_TRUE(near(strip->getPosition(), Vec2(5, 0)));
    // Right only if the children are placed against the stretched strip: with the width from the
    // file the corner would land at x = 10 instead of 630 or 710.
    EXPECT_TRUE(near(strip->getChildByName("corner")->getPosition(), Vec2(w - 10, 80)));
}

// Both screens show a height of 960; the second is wider in proportion and so shows 80 more units
// across.
INSTANTIATE_TEST_SUITE_P(Screens, EdgeLayoutTest,
                         ::testing::Values(Screen{Size(640, 960), Size(640, 960)},
                                           Screen{Size(768, 1024), Size(720, 960)}));

} // namespace

namespace {

TEST_F(LayoutLoadTest, ARemovedScreenWithItsTimelineFreesEverything)
{
    uitest::writeText(tempDir(), "studio/anim.csb", R"({
      "root": {"type": "Node", "children": [{"type": "Button", "name": "b",
                                              "images": {"normal": "pics/btn.png"}}]},
      "timeline": {"animations": [{"name": "in", "start": 0, "end": 10}],
                   "tracks": [{"node": "b", "property": "opacity",
                               "frames": [{"frame": 0, "value": 0}, {"frame": 10, "value": 255}]}]}})");
    Scene* scene = uitest::runScene(*this);
    auto showAndRemove = [&] {
        Node* root = CSLoader::createNode("studio/anim.csb");
        ASSERT_NE(root, nullptr);
        ActionTimeline* timeline = CSLoader::createTimeline("studio/anim.csb");
        ASSERT_NE(timeline, nullptr);
        scene->addChild(root);
        root->runAction(timeline);
        // The timeline is not stopped by hand before the root goes, so removing the root has to be
        // enough to release it.
        timeline->play("in", true);
        stepFrames(5);
        root->removeFromParent();
        // Two frames let objects waiting in the autorelease pool go before they are counted.
        stepFrames(2);
    };
    showAndRemove();  // the picture now sits in the texture cache
    // Taken after a full round, so what stays cached is part of the baseline, and a difference of
    // even one object in the next round is a leak.
    const long before = Ref::liveObjectCount();
    showAndRemove();
    EXPECT_EQ(Ref::liveObjectCount(), before);
}

} // namespace
