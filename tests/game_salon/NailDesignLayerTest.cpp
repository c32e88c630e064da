// The one-nail design screen as a player uses it: its entrance, the categories on the pager and
// what each one switches on, the item panel's refill, the icons' hop, colours, the painting
// hint, the sticker's frame and the praise voice, and how the screen ends.

#include "NailSalonSupport.h"

#include "commonlayer/UIButtonLayer.h"

#include "engine/scene/Sprite.h"

#include "host/jvm/HostControl.h"

#include <gmock/gmock.h>

using namespace engine;
using namespace nailtest;

namespace {

constexpr const char* kSmallBrush = "content/brush_solid/solid_brush_20.png";

// Every test starts in the open salon with no nail chosen. The helpers box, nail and frameOf read
// through design(), so they may be called only while a design screen is open.
class NailDesignLayerTest : public NailSalonFixture {
protected:
    void SetUp() override
    {
        NailSalonFixture::SetUp();
        openSalon();
    }
    // Finds a category button by its node name; null if no category has that name.
    ui::CheckBox* box(const std::string& name) const
    {
        for (ui::CheckBox* b : design()->getCategoryButtons()) {
            if (b->getName() == name) return b;
        }
        return nullptr;
    }
    // Looked up afresh on each call, so it follows the finger of the design screen that is open
    // now. The finger layer belongs to the controller's set and keeps its design after the screen
    // has closed.
    FingerLayer* nail() const { return NailController::getInstance()->getFingerLayerByType(design()->getFinger()); }
    // Items count from 1. The result is null when the cell doesn't exist or has no sprite under
    // the frame tag, so callers use it only for items they know to be shown.
    Sprite* frameOf(long index) const
    {
        Node* cell = design()->getAdapter()->getItem(index);
        return cell ? dynamic_cast<Sprite*>(cell->getChildByTag(IAPAdapter::kFrameTag)) : nullptr;
    }
    // The colour painted at the middle of the nail on the design screen.
    Color4B nailMiddle() { return readDesignPixel(kNailCentre + Vec2(0.f, -50.f)); }
};

TEST_F(NailDesignLayerTest, TheEntranceSlidesTheTableUpAndRunsThePagerBackToTheFirstPolish)
{
    ASSERT_TRUE(tapNode("f_nail_2"));
    NailDesignLayer* layer = design();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getFinger(), FingerLayer::kFinger2);
    EXPECT_THAT(host::records(), ::testing::Contains("BannerAdsJni.show()"));
    Sprite* table = layer->getTable();
    const float height = table->getContentSize().height;
    EXPECT_NEAR(table->getPositionY(), -height, 5.f) << "just below the screen (one frame of its slide)";
    // getCurPageIndex counts from 0, so 2 is the third and last page, while getItem below counts
    // both pages and items from 1.
    EXPECT_EQ(layer->getPager()->getCurPageIndex(), 2) << "the entrance starts on the last page";
    EXPECT_FALSE(layer->getItemPanel()->isVisible());
    EXPECT_FALSE(layer->getButtonBar()->findViewByName<Node*>(layer->getButtonBar()->getRootNode(), "btn_map")
                     ->isVisible());

    // The six categories on their pages, in order.
    const std::vector<std::vector<std::string>> pages = {{"bottle_1", "bottle_2", "bottle_3"}, {"sticker"},
                                                         {"gem", "decorate"}};
    ASSERT_EQ(layer->getPager()->getPageCount(), 3);
    for (size_t p = 0; p < pages.size(); ++p) {
        for (size_t i = 0; i < pages[p].size(); ++i) {
            Node* item = layer->getPager()->getItem(int(p + 1), int(i + 1));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->getName(), pages[p][i]);
        }
    }

    step(0.7f);
    EXPECT_NEAR(table->getPositionY(), 0.f, 1.f);
    EXPECT_TRUE(layer->getItemPanel()->isVisible());
    step(1.2f);
    // By now 1.9 s have passed since the entrance was first checked: the table was up after 0.7 s,
    // and the pager has had 1.2 s more to get from page 2 to page 0.
    EXPECT_EQ(layer->getPager()->getCurPageIndex(), 0);
    EXPECT_TRUE(layer->getItemPanel()->isVisible()) << "the pager's own run back is no page turn";
    EXPECT_EQ(layer->getAdapter()->getType(), "bottle_1");
    EXPECT_EQ(layer->getAdapter()->getCount(), 36);
    // The chosen category looks unmarked, the others marked, as on the other screens.
    EXPECT_FALSE(box("bottle_1")->isSelected());
    for (const char* other : {"bottle_2", "bottle_3", "sticker", "gem", "decorate"}) EXPECT_TRUE(box(other)->isSelected());

    backKey();
    EXPECT_EQ(design(), layer) << "the back key does nothing here";
}

TEST_F(NailDesignLayerTest, EachCategorySwitchesPaintingAndTheBrushAndRefillsThePanel)
{
    ASSERT_NE(openNail(3), nullptr);
    struct Case {
        // The order of the cases matters at the end: bottle_1 comes last, so the refill check
        // after the loop starts from a known list with the panel up.
        const char* category;
        bool paints;
        const char* brush; // after the tap; null where it stays as it was
    } cases[] = {{"bottle_2", true, kSmallBrush}, {"bottle_3", true, kBrush48}, {"sticker", false, nullptr},
                 {"gem", false, nullptr},         {"decorate", false, nullptr}, {"bottle_1", true, kBrush48}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        chooseDesignCategory(c.category);
        EXPECT_EQ(nail()->getPaintEnable(), c.paints);
        // A null brush marks the categories that don't paint; the path isn't compared there.
        if (c.brush) {
            EXPECT_EQ(nail()->getBrushPath(), c.brush);
        }
        EXPECT_EQ(design()->getAdapter()->getType(), c.category);
        EXPECT_FALSE(box(c.category)->isSelected());
        EXPECT_TRUE(design()->getItemPanel()->isVisible());
    }

    // A category chosen while the panel is up: out for a quarter second, then refilled.
    ASSERT_TRUE(tapNode("bottle_2"));
    step(0.15f);
    // 0.15 s is still inside the quarter second, so the old list remains. The next 0.2 s bring the
    // total to 0.35 s, past the refill.
    EXPECT_EQ(design()->getAdapter()->getType(), "bottle_1");
    step(0.2f);
    EXPECT_EQ(design()->getAdapter()->getType(), "bottle_2");

    // A page the player turns puts the panel away and stops painting.
    step(2.5f);
    // A drag of 360 units to the left along the pager's row, enough to turn to the next page.
    drag(Vec2(560.f, kPagerRowY), Vec2(200.f, kPagerRowY));
    step(0.5f);
    EXPECT_FALSE(design()->getItemPanel()->isVisible());
    // Turning the page chooses no category, so painting stays off until one of its buttons is
    // tapped.
    EXPECT_FALSE(nail()->getPaintEnable());
}

TEST_F(NailDesignLayerTest, PolishSevenPaintsItsColourAGemStopsPaintingAndTheColourStartsItAgain)
{
    ASSERT_NE(openNail(3), nullptr);
    const Color4B seven(199, 223, 142, 255);
    tapItem(design()->getAdapter(), 7);
    EXPECT_TRUE(nail()->getPaintEnable());
    // Checked straight after the tap, before any time is stepped, because the hint removes itself
    // when its run ends.
    EXPECT_NE(nail()->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag), nullptr) << "the painting hint";
    step(3.6f); // the hint's run over the finger
    EXPECT_EQ(nail()->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag), nullptr);
    paintAcross(60.f);
    EXPECT_TRUE(near(nailMiddle(), seven)) << text(nailMiddle());

    chooseDesignCategory("gem");
    tapItem(design()->getAdapter(), 1);
    EXPECT_FALSE(nail()->getPaintEnable());
    // Back to polish after the gem: the category and then a colour are chosen, and the stroke
    // below has to cover polish 7 with polish 2.
    chooseDesignCategory("bottle_1");
    tapItem(design()->getAdapter(), 2);
    EXPECT_TRUE(nail()->getPaintEnable());
    paintAcross(60.f);
    EXPECT_TRUE(near(nailMiddle(), Color4B(245, 77, 65, 255))) << text(nailMiddle());

    // The hint showed once on this screen: no later polish brings it back.
    tapItem(design()->getAdapter(), 7);
    EXPECT_EQ(nail()->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag), nullptr);
    // Choosing a colour changes nothing on the nail by itself: the middle keeps polish 2 until the
    // next stroke.
    EXPECT_TRUE(near(nailMiddle(), Color4B(245, 77, 65, 255)));
    paintAcross(60.f);
    EXPECT_TRUE(near(nailMiddle(), seven)) << text(nailMiddle());

    // An item past the 36 colours has none: it is ignored.
    design()->itemClick(design()->getGrid(), 37);
    // The polish list has 36 cells, so item 37 can't be tapped and the click is handed in
    // directly. The log line is the visible sign that it was turned away.
    EXPECT_TRUE(logContains("has no palette colour"));
}

TEST_F(NailDesignLayerTest, TheStickersFrameFollowsWhatTheNailWearsAcrossDesignScreens)
{
    ASSERT_NE(openNail(1), nullptr);
    chooseDesignCategory("sticker");
    EXPECT_FALSE(frameOf(1)->isVisible()) << "a bare nail frames no sticker";
    const std::string sticker = "content/naildesign/sticker/1.png";
    tapItem(design()->getAdapter(), 1);
    EXPECT_TRUE(frameOf(1)->isVisible());
    EXPECT_EQ(nail()->getSticker()->getName(), sticker);
    tapItem(design()->getAdapter(), 1);
    EXPECT_FALSE(frameOf(1)->isVisible());
    // Taking a sticker off doesn't remove the sprite; it goes on under the name of another
    // picture. That is why the name is compared and not a null pointer.
    EXPECT_EQ(nail()->getSticker()->getName(), "content/naildesign/sticker_alpha.png");
    tapItem(design()->getAdapter(), 1);
    EXPECT_TRUE(frameOf(1)->isVisible());
    EXPECT_EQ(nail()->getSticker()->getName(), sticker);
    // Left after the third tap, with the sticker on, so the second visit has something to read
    // back from the nail.
    finishDesign();

    // Opened again, the frame shows the sticker the nail wears; a tap takes both off.
    ASSERT_NE(openNail(1), nullptr);
    chooseDesignCategory("sticker");
    EXPECT_TRUE(frameOf(1)->isVisible());
    tapItem(design()->getAdapter(), 1);
    EXPECT_FALSE(frameOf(1)->isVisible());
    EXPECT_EQ(nail()->getSticker()->getName(), "content/naildesign/sticker_alpha.png");
}

TEST_F(NailDesignLayerTest, TheLastSixIconsHopFromTheFarEndAndTheListRunsBack)
{
    ASSERT_NE(openNail(3), nullptr);
    chooseDesignCategory("sticker");
    GridView* grid = design()->getGrid();
    EXPECT_EQ(design()->getAdapter()->getCount(), 5);
    // Five icons are fewer than the six that would hop. The offset already equals the maximum
    // here, which is why the wait for the gems below needs more than that one comparison.
    EXPECT_FLOAT_EQ(grid->getContentOffset(), grid->getMaxOffset()) << "five icons: no hop, no run back";

    // Gems: eight icons. Frame by frame from the tap until the grid jumps to its far end.
    drag(Vec2(560.f, kPagerRowY), Vec2(200.f, kPagerRowY));
    step(0.5f);
    ASSERT_TRUE(tapNode("gem"));
    // Fetches the cell anew each time, as a refill may replace it. It must not be called before
    // the gems are in the grid.
    auto icon = [&](long i) { return design()->getAdapter()->getItem(i)->getChildByTag(IAPAdapterExt::kItemTag); };
    int frames = 0;
    // Offset and maximum can be equal without a jump, as with the stickers, so the gem list and a
    // maximum other than 0 are required too. The 60 frames keep a jump that never comes from
    // hanging the test.
    while (frames < 60 && !(design()->getAdapter()->getType() == "gem" && grid->getMaxOffset() != 0.f &&
                            grid->getContentOffset() == grid->getMaxOffset())) {
        stepFrames(1);
        ++frames;
    }
    ASSERT_LT(frames, 60);
    // Read at the moment of the jump, before the first hop begins. The icons stand at one height,
    // so this value serves for icons 1, 2 and 3 as well.
    const float rest = icon(8)->getPositionY();
    // The hops start 0.1 s apart from the far end: icon 8 at 0.1 s, icon 7 at 0.2 s, down to icon
    // 3 at 0.6 s. The three extra frames put the check inside a hop instead of on its start.
    step(0.1f + 3 * kFrame);
    EXPECT_GT(icon(8)->getPositionY(), rest) << "icon 8 hops 0.1 s after the jump";
    EXPECT_FLOAT_EQ(icon(3)->getPositionY(), rest);
    step(0.5f);
    EXPECT_GT(icon(3)->getPositionY(), rest) << "icon 3 hops 0.6 s after the jump";
    // Icon 3 starts at 0.6 s, lands 0.15 s later and the list waits 0.2 s, so the run back begins
    // at 0.95 s. Of the six frames taken off, three cancel the earlier extra ones and three keep
    // this check just before that moment.
    step(0.15f + 0.2f - 6 * kFrame);
    EXPECT_FLOAT_EQ(grid->getContentOffset(), grid->getMaxOffset()) << "the run back waits 0.2 s after the landing";
    step(0.25f);
    EXPECT_NE(grid->getContentOffset(), grid->getMaxOffset());
    for (long i : {1, 2}) EXPECT_FLOAT_EQ(icon(i)->getPositionY(), rest) << "icon " << i << " stays";
    step(1.f);
    // One second more is enough for the whole run back to the first icon.
    EXPECT_NEAR(grid->getContentOffset(), 0.f, 1.f);
}

TEST_F(NailDesignLayerTest, OnePraiseLineIn5Seconds)
{
    ASSERT_NE(openNail(3), nullptr);
    const std::vector<std::string>& praise = NailDesignLayer::praiseLines();
    // Counted as a difference, since praise may already have been started before this tap.
    const int before = effectsStarted(praise);
    tapItem(design()->getAdapter(), 1);
    EXPECT_EQ(effectsStarted(praise), before + 1);
    step(1.f);
    tapItem(design()->getAdapter(), 2);
    // The second polish comes about 1 s after the first line, inside the 5 s, so it starts no
    // voice.
    EXPECT_EQ(effectsStarted(praise), before + 1);
    step(3.8f);
    // About 1 + 3.8 = 4.8 s after the first line; 0.3 s more make 5.1 s. Had the second tap
    // restarted the wait, the voice would not be ready until about 6 s.
    EXPECT_FALSE(design()->isVoiceReady());
    step(0.3f);
    EXPECT_TRUE(design()->isVoiceReady());
}

TEST_F(NailDesignLayerTest, ApplyAllCopiesTheDesignBeforeTheHandHearsOfIt)
{
    ASSERT_NE(openNail(5), nullptr);
    chooseDesignCategory("sticker");
    tapItem(design()->getAdapter(), 2);
    NailDesignLayer* layer = design();
    const std::string sticker = "content/naildesign/sticker/2.png";
    bool called = false;
    // The salon's own handler, called at the end of the replacement below so that the hand still
    // receives the result.
    NailDesignLayer::Delegate handOn = [this](FingerLayer::FingerType f, RenderTexture* p, bool all) {
        salon->nailDesignCallBack(f, p, all);
    };
    // Captures the test's locals by reference, so it has to be called before the test ends;
    // finishDesign below brings that about.
    layer->setDelegate([&](FingerLayer::FingerType finger, RenderTexture* picture, bool all) {
        called = true;
        EXPECT_EQ(finger, FingerLayer::kFinger5);
        EXPECT_NE(picture, nullptr);
        EXPECT_TRUE(all);
        // Checked inside the callback because the order is the point: all nails must wear the
        // sticker before the hand is told. After finishDesign the same check couldn't tell which
        // came first.
        for (FingerLayer* other : NailController::getInstance()->getFingerLayers()) {
            EXPECT_EQ(other->getSticker()->getName(), sticker) << "nail " << other->getFingerType();
        }
        handOn(finger, picture, all);
    });
    finishDesign(NailDesignLayer::kApplyAllName);
    // Without this the test would pass if the delegate were never called, as the checks inside it
    // would not run.
    EXPECT_TRUE(called);
    EXPECT_EQ(design(), nullptr);
}

} // namespace
