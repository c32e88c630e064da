// One nail driven by real touches: polish stays inside the outline, the cotton wipes it and the
// next stroke paints again, the sticker toggles through the outline, dropped decorations and the
// zoom hint, and the nail's picture.

#include "NailTestSupport.h"

#include "component/scribble/ScribbleShapeNode.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nailtest;
using scribbletest::CanvasPixels;
using scribbletest::readCanvas;
using scribbletest::text;

namespace {

// Puts a nail on stage, drives it with touches and drags, and reads the result back from two
// places: the scribble canvas, which tells what was painted, and the screen, which tells what
// shows through the nail's outline. Strokes run past the nail, so one pass gives points both
// inside and outside. Decorations and gems land within 0.3 s at a spot that varies, so tests read
// the position before dragging. FingerLayer::_bFirstTips is static and outlives a nail; while it
// is true, the first drop shows the zoom hint, so several tests clear it first.
const Color4B kRed(255, 0, 0, 255);

class FingerLayerTest : public NailFixture {
protected:
    // The canvas pixel under a screen point (the canvas covers the clip rectangle).
    static Color4B canvasAt(const CanvasPixels& px, const Vec2& screen)
    {
        // The canvas starts at the lower left corner of the clip rectangle: a screen point 5 right
        // of and 8 above that corner is pixel (5, 8). The point must therefore lie inside the
        // rectangle.
        return px.at(int(screen.x - kClipRect.getMinX()), int(screen.y - kClipRect.getMinY()));
    }
    void stroke(float y, float fromX = 260.f, float toX = 460.f) { drag(Vec2(fromX, y), Vec2(toX, y), 10); }
};

TEST_F(FingerLayerTest, TheNailIsBuiltInItsDrawingOrder)
{
    FingerLayer* nail = nailOnStage();
    ClippingNode* clip = nail->getClipingNode();
    ASSERT_NE(clip, nullptr);
    const auto& children = clip->getChildren();
    // Children draw in this order, so the sticker covers the polish, decorations cover the sticker
    // and gems lie on top.
    ASSERT_EQ(children.size(), 6u);
    EXPECT_EQ(children.at(0)->getTag(), FingerLayer::kStencilTag);
    // The outline is used twice: as the clip's stencil and, under the same tag, as its first
    // child, beneath the polish.
    EXPECT_EQ(clip->getStencil()->getTag(), FingerLayer::kStencilTag);
    EXPECT_EQ(children.at(1), nail->getScribbleShapeNode());
    EXPECT_EQ(children.at(2), nail->getSticker());
    EXPECT_EQ(children.at(4), nail->getDecorateLayer());
    EXPECT_EQ(children.at(5), nail->getGemLayer());
    // Stencil pixels at or under this alpha are cut, so the outline's picture sets the shape, not
    // its rectangle.
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.1f);
    ASSERT_NE(nail->getTouchParticle(), nullptr);
    EXPECT_EQ(nail->getTouchParticle()->getLocalZOrder(), FingerLayer::kTopZOrder);
    EXPECT_EQ(nail->getTouchParticle()->getPosition(), Vec2(-500, -500));
    const Rect area = nail->getActiveRect();
    EXPECT_NEAR(area.origin.x, kClipRect.origin.x, 1e-3);
    EXPECT_NEAR(area.origin.y, kClipRect.origin.y, 1e-3);
    EXPECT_EQ(area.size, kClipRect.size);
    // A second skin only changes the picture.
    Sprite* finger = nail->getFinger();
    nail->setFingerSkin("content/naildesign/fingers/finger_2.png");
    EXPECT_EQ(nail->getFinger(), finger);
}

TEST_F(FingerLayerTest, PolishPaintsOnlyInsideTheNailOutline)
{
    FingerLayer* nail = nailOnStage();
    // The stroke at y 530 crosses x 388 and 420 and the one at y 380 crosses x 238, so the brush
    // really passes each of the three points and they stay clear only because of the clip.
    const Vec2 offNail(420, 530), clipCorner(238, 380), besideOutline(388, 530);
    const Color4B offBefore = readDesignPixel(offNail);
    const Color4B cornerBefore = readDesignPixel(clipCorner);

    // A touch-down alone paints nothing; the particle follows the finger.
    touchBegan(Vec2(300, 530));
    EXPECT_EQ(nail->getTouchParticle()->getPosition(), Vec2(300, 530));
    const CanvasPixels before = readCanvas(nail->getScribbleShapeNode());
    for (int y = 0; y < before.height; y += 4) {
        for (int x = 0; x < before.width; x += 4) ASSERT_EQ(before.at(x, y).a, 0) << x << "," << y;
    }
    for (float x = 300; x <= 460; x += 16) touchMoved(Vec2(x, 530));
    touchEnded(Vec2(460, 530));
    EXPECT_EQ(nail->getTouchParticle()->getPosition(), Vec2(-500, -500));
    // A stroke across the clip corner too.
    drag(Vec2(200, 380), Vec2(300, 380), 10);
    settle();

    EXPECT_EQ(readDesignPixel(Vec2(320, 530)), kRed);
    EXPECT_EQ(readDesignPixel(Vec2(360, 530)), kRed);
    EXPECT_EQ(readDesignPixel(offNail), offBefore);
    EXPECT_EQ(readDesignPixel(clipCorner), cornerBefore);
    EXPECT_NE(readDesignPixel(besideOutline), kRed);
    EXPECT_EQ(readDesignPixel(Vec2(313, 430)), kNailBase); // off the strokes
}

TEST_F(FingerLayerTest, NothingIsPaintedWhilePaintingIsOff)
{
    FingerLayer* nail = nailOnStage();
    nail->setPaintEnable(false);
    stroke(530);
    const CanvasPixels px = readCanvas(nail->getScribbleShapeNode());
    EXPECT_EQ(canvasAt(px, Vec2(320, 530)).a, 0);
    EXPECT_EQ(nail->getTouchParticle()->getPosition(), Vec2(-500, -500));
}

TEST_F(FingerLayerTest, TheCottonWipesAndTheNextStrokePaintsAgain)
{
    struct Case {
        const char* name;
        bool pattern;
    };
    for (const Case& c : {Case{"colour", false}, Case{"pattern", true}}) {
        SCOPED_TRACE(c.name);
        // Each round starts from a new nail with an empty canvas, which the check of the brush
        // mode below needs as well.
        NailController::getInstance()->clearData();
        FingerLayer* nail = nailOnStage();
        if (c.pattern) nail->setStickerScribble("content/naildesign/bottle_3/1.png");
        stroke(530);
        stroke(440);
        // Read, not assumed: in the pattern round the stroke's colour comes from the picture. The
        // later stroke has to bring back this same colour.
        const Color4B painted = canvasAt(readCanvas(nail->getScribbleShapeNode()), Vec2(300, 530));
        ASSERT_EQ(painted.a, 255) << text(painted);
        // Until the cotton is first used the polish brush replaces pixels; from its release on
        // it paints over them, weighted by the brush.
        EXPECT_FALSE(nail->getScribbleShapeNode()->getScribble()->isAntiAliasingBrush());
        // Wiping works with painting switched off.
        nail->setPaintEnable(false);
        touchBegan(kCottonCentre);
        touchMoved(Vec2(260, 530));
        // Eleven moves along y 530 pass over x 300, the pixel that is checked; the stroke at y 440
        // lies 90 units lower and must survive.
        for (float x = 260; x <= 380; x += 12) touchMoved(Vec2(x, 530));
        touchEnded(Vec2(380, 530));
        CanvasPixels px = readCanvas(nail->getScribbleShapeNode());
        EXPECT_EQ(canvasAt(px, Vec2(300, 530)).a, 0);
        EXPECT_EQ(canvasAt(px, Vec2(300, 440)).a, 255); // off the wipe
        EXPECT_TRUE(nail->getScribbleShapeNode()->getScribble()->isAntiAliasingBrush());
        step(0.2f);
        EXPECT_EQ(nail->getCotton()->getPosition(), Vec2(nail->getRemover()->getContentSize().width * 0.5f, 0));

        nail->setPaintEnable(true);
        stroke(530);
        px = readCanvas(nail->getScribbleShapeNode());
        // Blending over the wiped canvas may round a little, hence the tolerance of 2 a channel.
        EXPECT_TRUE(scribbletest::near(canvasAt(px, Vec2(300, 530)), painted, 2)) << text(canvasAt(px, Vec2(300, 530)));
        nail->removeFromParent();
    }
}

TEST_F(FingerLayerTest, TheStickerShowsThroughTheOutlineAndTogglesOff)
{
    FingerLayer* nail = nailOnStage();
    const Vec2 clipCorner(238, 380);
    const Color4B cornerBefore = readDesignPixel(clipCorner);
    const char* const alpha = "content/naildesign/sticker_alpha.png";
    struct Pick {
        const char* path;
        const char* shownName;
        Color4B centre;
    };
    // The same path twice switches the sticker off, which shows as the transparent picture taking
    // its place; a third time puts it on again, and another path replaces it directly.
    const Pick picks[] = {
        {kSticker, kSticker, kStickerColour},
        {kSticker, alpha, kNailBase},
        {kSticker, kSticker, kStickerColour},
        {"content/naildesign/sticker/2.png", "content/naildesign/sticker/2.png", kStickerColour},
    };
    for (const Pick& p : picks) {
        nail->setStickerSkin(p.path);
        stepFrames(1);
        EXPECT_EQ(nail->getSticker()->getName(), p.shownName);
        EXPECT_EQ(readDesignPixel(Vec2(313, 530)), p.centre) << p.shownName;
        EXPECT_EQ(readDesignPixel(clipCorner), cornerBefore);
        // The chosen file stays recorded even in the second round, where the sticker is switched
        // off.
        EXPECT_EQ(NailController::getInstance()->getCurFile(), p.path);
    }
}

TEST_F(FingerLayerTest, ADroppedDecorationLandsOnTheNailAndTheFirstShowsTheZoomHint)
{
    FingerLayer* nail = nailOnStage();
    nail->setPaintEnable(false);
    nail->addDecorate("content/naildesign/decorate/1.png");
    nail->addGem("content/naildesign/gem/1.png");
    step(0.3f);
    // Targets around the middle of the nail layer (80, 210) in the layer's space.
    auto* deco = dynamic_cast<NailDecoSprite*>(nail->getDecorateLayer()->getChildren().at(0));
    ASSERT_NE(deco, nullptr);
    // The landing spot varies, so ranges are checked: a decoration within 10 units of the middle,
    // a gem within 20 across and up to 40 below it.
    EXPECT_NEAR(deco->getPositionX(), 80.f, 10.f);
    EXPECT_NEAR(deco->getPositionY(), 210.f, 10.f);
    NailDecoSprite* gem = nullptr;
    // Looked up by type because a layer can also hold the sparkles of the drop.
    for (Node* n : nail->getGemLayer()->getChildren()) {
        if (auto* d = dynamic_cast<NailDecoSprite*>(n)) gem = d;
    }
    ASSERT_NE(gem, nullptr);
    EXPECT_NEAR(gem->getPositionX(), 80.f, 20.f);
    EXPECT_GE(gem->getPositionY(), 170.f);
    EXPECT_LE(gem->getPositionY(), 210.f);
    EXPECT_FLOAT_EQ(gem->getMaxScale(), 2.f);
    EXPECT_FLOAT_EQ(gem->getMinScale(), 0.5f);

    // One zoom hint for the process; a tap on it takes it away.
    int hints = 0;
    Armature* zoom = nullptr;
    for (Node* n : nail->getChildren()) {
        if (auto* a = dynamic_cast<Armature*>(n)) {
            ++hints;
            zoom = a;
        }
    }
    ASSERT_EQ(hints, 1);
    EXPECT_FALSE(FingerLayer::_bFirstTips);
    EXPECT_EQ(zoom->getLocalZOrder(), FingerLayer::kTopZOrder);
    tap(zoom->getParent()->convertToWorldSpace(zoom->getPosition()));
    for (Node* n : nail->getChildren()) EXPECT_EQ(dynamic_cast<Armature*>(n), nullptr);
    settle();
    // The drop sparkles removed themselves.
    for (Node* n : nail->getDecorateLayer()->getChildren()) EXPECT_EQ(dynamic_cast<ParticleSystem*>(n), nullptr);
}

TEST_F(FingerLayerTest, ADecorationDroppedOffTheNailShrinksAwayAndOnItStays)
{
    FingerLayer* nail = nailOnStage();
    nail->setPaintEnable(false);
    // Keeps the zoom hint away, which lies on top and takes a tap for itself, so the drags reach
    // the decoration.
    FingerLayer::_bFirstTips = false;
    nail->addDecorate("content/naildesign/decorate/1.png");
    step(0.3f);
    auto* deco = dynamic_cast<NailDecoSprite*>(nail->getDecorateLayer()->getChildren().at(0));
    ASSERT_NE(deco, nullptr);
    const Vec2 at = deco->getParent()->convertToWorldSpace(deco->getPosition());
    // The first drag ends 20 units right and down, still on the nail; the next one ends far off it
    // and takes the decoration away.
    drag(at, at + Vec2(20, -20), 4);
    EXPECT_EQ(deco->getParent(), nail->getDecorateLayer());
    const Vec2 now = at + Vec2(20, -20);
    drag(now, Vec2(560, 100), 6);
    step(0.3f);
    // Searched through the layer, not through deco, which may be gone from memory once it was
    // removed.
    for (Node* n : nail->getDecorateLayer()->getChildren()) EXPECT_EQ(dynamic_cast<NailDecoSprite*>(n), nullptr);
}

TEST_F(FingerLayerTest, TheAreaFollowsTheNailWhereverItIsShown)
{
    // The nail shown 300 units higher than where it was made: a decoration moved on the nail
    // stays.
    FingerLayer* nail = NailController::getInstance()->getFingerLayerByType(FingerLayer::kFinger1);
    FingerLayer::_bFirstTips = false;
    // Added while the nail is not in a scene yet; its drop runs only after the nail hangs in the
    // holder and time is stepped.
    nail->addDecorate("content/naildesign/decorate/1.png");
    Node* holder = Node::create();
    holder->setPosition(Vec2(0, 300));
    scene->addChild(holder);
    holder->addChild(nail);
    step(0.3f);
    auto* deco = dynamic_cast<NailDecoSprite*>(nail->getDecorateLayer()->getChildren().at(0));
    ASSERT_NE(deco, nullptr);
    const Vec2 at = deco->getParent()->convertToWorldSpace(deco->getPosition());
    ASSERT_GT(at.y, 600.f);
    // Off the nail as it was made, on the nail as it is shown.
    drag(at, at + Vec2(0, -100), 4);
    step(0.3f);
    EXPECT_EQ(deco->getParent(), nail->getDecorateLayer());
    // The area is worked out from where the nail stands now, so it moves up by the holder's 300
    // units.
    EXPECT_NEAR(nail->getActiveRect().origin.y, kClipRect.origin.y + 300.f, 1e-3);
}

TEST_F(FingerLayerTest, ThePictureMatchesWhatTheNailShows)
{
    FingerLayer* nail = nailOnStage();
    stroke(530);
    nail->setStickerSkin(kSticker);
    nail->setStickerSkin(kSticker); // off again
    FingerLayer::_bFirstTips = false;
    nail->addGem("content/naildesign/gem/1.png");
    settle();
    const Vec2 layerPos = nail->getNailLayer()->getPosition();
    RenderTexture* picture = nail->renderDesignNail();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 160);
    EXPECT_EQ(picture->getPixelsHigh(), 420);
    EXPECT_EQ(nail->getNailLayer()->getPosition(), layerPos);
    EXPECT_EQ(nail->getNailLayer()->getAnchorPoint(), Vec2(0.5f, 0.f));
    // Kept across the frame that shows the nail again on screen.
    RefPtr<Image> image(picture->newImage(true));
    ASSERT_NE(image.get(), nullptr);
    stepFrames(1);
    auto pictureAt = [&](int x, int y) {
        // Image rows run from the top and y counts from the bottom: in a picture 420 high, y 155
        // is row 420 - 1 - 155 = 264. Four bytes make a pixel.
        const unsigned char* p = image->getData() + (size_t(image->getHeight() - 1 - y) * image->getWidth() + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    int compared = 0;
    for (int y = 0; y < 420; y += 7) {
        for (int x = 0; x < 160; x += 7) {
            // Half a unit is added to reach the middle of the pixel; the picture's lower left
            // corner matches that of the clip rectangle.
            const Vec2 screen(kClipRect.getMinX() + x + 0.5f, kClipRect.getMinY() + y + 0.5f);
            const Color4B got = pictureAt(x, y);
            if (!kClipRect.containsPoint(screen)) {
                ASSERT_EQ(got.a, 0) << x << "," << y; // above the nail: nothing
                continue;
            }
            // A distance relative to the outline, which lies at 1: above 1.1 is outside, below 0.9
            // inside.
            const float r = outlineDistance(screen);
            if (r > 1.1f) {
                ASSERT_EQ(got.a, 0) << x << "," << y << " " << text(got);
                continue;
            }
            if (r > 0.9f) continue; // the outline's edge pixels
            ASSERT_TRUE(scribbletest::near(got, readDesignPixel(screen), 1))
                << x << "," << y << " " << text(got) << " vs " << text(readDesignPixel(screen));
            ++compared;
        }
    }
    // Of the 60 x 23 = 1380 sampled points many are skipped, so this makes sure that the
    // comparison took place at all.
    EXPECT_GT(compared, 100);
    EXPECT_EQ(pictureAt(80, 155), kRed); // the stroke at y 530
}

TEST_F(FingerLayerTest, ThePaintingHintRunsThreeTimesThenGoes)
{
    FingerLayer* nail = nailOnStage();
    nail->setStickerScribble("content/naildesign/bottle_3/1.png");
    Node* tips = nail->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag);
    ASSERT_NE(tips, nullptr);
    const Vec2 start = tips->getPosition();
    nail->setStickerScribble("content/naildesign/bottle_3/2.png"); // the running hint stays alone
    int count = 0;
    for (Node* n : nail->getFinger()->getChildren()) count += n->getTag() == FingerLayer::kScribbleTipsTag;
    EXPECT_EQ(count, 1);
    step(1.15f);
    EXPECT_NEAR(tips->getPositionY(), start.y - 70.f, 1.f);
    // 1.15 + 2.5 = 3.65 s lie past the third run. The hint has been removed by then, so it is
    // looked up by tag and not through tips.
    step(2.5f);
    EXPECT_EQ(nail->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag), nullptr);
}

} // namespace

namespace {

TEST_F(FingerLayerTest, TheZoomHintsFileIsLetGoOnlyAsOftenAsANailTookIt)
{
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    const char* const file = "animation/nail/nailzoom/zoom_motion.ExportJson";
    // Someone else holds the file too.
    ASSERT_TRUE(armatures->addArmatureFileInfo(file));
    NailController::getInstance()->loadData();
    FingerLayer* nail = NailController::getInstance()->getFingerLayers()[1];
    scene->addChild(nail);
    nail->addGem("content/naildesign/gem/1.png");
    step(0.3f);
    ASSERT_FALSE(FingerLayer::_bFirstTips);
    // Five nails go, one of which took the file: its other holder still has it.
    NailController::getInstance()->clearData();
    // The file has two holds, one from this test and one from the nail. clearData() lets go of
    // one, which leaves the file loaded; if each of the five nails let go, it would be gone here.
    // The last removal gives up the test's own hold.
    EXPECT_TRUE(armatures->isFileLoaded(file));
    armatures->removeArmatureFileInfo(file);
    EXPECT_FALSE(armatures->isFileLoaded(file));
}

} // namespace

namespace {

TEST_F(FingerLayerTest, ADecorationIsKeptOrDroppedByTheNailFormShownAtRelease)
{
    FingerLayer* nail = nailOnStage();
    nail->setPaintEnable(false);
    FingerLayer::_bFirstTips = false;
    nail->addDecorate("content/naildesign/decorate/1.png");
    step(0.3f);
    auto* deco = dynamic_cast<NailDecoSprite*>(nail->getDecorateLayer()->getChildren().at(0));
    ASSERT_NE(deco, nullptr);
    // A small form, 40 x 40 around the nail's centre, after the decoration was dropped.
    nail->setFingerStencil("content/naildesign/gem/1.png");
    EXPECT_EQ(nail->getActiveRect().size, Size(40, 40));
    const Vec2 at = deco->getParent()->convertToWorldSpace(deco->getPosition());
    const Vec2 to(kNailCentre.x, kNailCentre.y + 60.f); // on the old form, off the new one
    // The form reaches only 20 units from the centre, so 60 above it is off. The form at release
    // decides, not the one at the time of the drop.
    drag(at, to, 4);
    step(0.3f);
    for (Node* n : nail->getDecorateLayer()->getChildren()) EXPECT_EQ(dynamic_cast<NailDecoSprite*>(n), nullptr);
}

} // namespace
