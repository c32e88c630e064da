// The keeper of the five nails: loading and clearing, lookups, apply-to-all (polish, sticker,
// decorations and gems copied from one nail to the others) and the nails' pictures.

#include "NailTestSupport.h"

#include "component/scribble/ScribbleShapeNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using namespace nailtest;
using scribbletest::CanvasPixels;
using scribbletest::readCanvas;
using scribbletest::text;

namespace {

// Drives the process-wide nail keeper through its public calls and checks what the nails
// themselves then hold. The fixture empties the keeper before and after each test, so a test
// starts with no nails and either loads all five or lets a lookup make one. Nails belong to the
// keeper whether or not they are on the scene, so a test can detach one and go on using it. Touch
// tests put a nail on the scene first and lift each finger again, because the held-decoration flag
// is shared by the whole game and must end up clear.
class NailControllerTest : public NailFixture {
protected:
    NailController* keeper() { return NailController::getInstance(); }

    // Works for the decoration layer and the gem layer alike. Children of other kinds are skipped
    // and the layer's child order is kept.
    static std::vector<NailDecoSprite*> decorations(LayerColor* layer)
    {
        std::vector<NailDecoSprite*> out;
        for (Node* n : layer->getChildren()) {
            if (auto* d = dynamic_cast<NailDecoSprite*>(n)) out.push_back(d);
        }
        return out;
    }
};

TEST_F(NailControllerTest, LoadKeepsFiveNailsInOrderAndClearLetsThemGo)
{
    keeper()->loadData();
    ASSERT_EQ(keeper()->getFingerLayers().size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(keeper()->getFingerLayers()[i]->getFingerType(), i);
    FingerLayer* first = keeper()->getFingerLayers()[0];
    // The nail needs a parent here, or the reload could not be seen to take it off the scene. The
    // pointer is not read after the reload, which lets the old nails go.
    scene->addChild(first);
    // Loading again starts from an empty keeper: the old nails leave their parents.
    keeper()->loadData();
    EXPECT_EQ(keeper()->getFingerLayers().size(), 5u);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The names count from one and the types from zero, so kFinger3 is type 2 and sits at index 2.
    EXPECT_EQ(keeper()->findFingerLayer(FingerLayer::kFinger3), keeper()->getFingerLayers()[2]);

    scene->addChild(keeper()->getFingerLayers()[1]);
    keeper()->clearData();
    EXPECT_TRUE(keeper()->getFingerLayers().empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NailControllerTest, ALookupMakesAMissingNailAndRefusesTypesThatAreNoFinger)
{
    // The keeper is empty at this point, so the lookup has to make the nail. findFingerLayer below
    // only searches, and a size of 1 shows that no other nails were made along with it.
    FingerLayer* nail = keeper()->getFingerLayerByType(FingerLayer::kFinger4);
    ASSERT_NE(nail, nullptr);
    EXPECT_EQ(nail->getFingerType(), FingerLayer::kFinger4);
    EXPECT_EQ(keeper()->findFingerLayer(FingerLayer::kFinger4), nail);
    EXPECT_EQ(keeper()->getFingerLayers().size(), 1u);

    EXPECT_EQ(keeper()->findFingerLayer(FingerLayer::kFingerNone), nullptr);
    EXPECT_EQ(keeper()->findFingerLayer(FingerLayer::FingerType(-1)), nullptr);
    // A forwarder given a type that is no finger logs the type and does nothing else. The size
    // stays 1, so no nail was made for it.
    keeper()->addFingerGem(FingerLayer::kFingerNone, "content/naildesign/gem/1.png");
    EXPECT_EQ(keeper()->getFingerLayers().size(), 1u);
    EXPECT_TRUE(logContains("no nail of type 5"));
}

TEST_F(NailControllerTest, ForwardersReachTheNamedNail)
{
    keeper()->loadData();
    FingerLayer* nail = keeper()->getFingerLayers()[3];
    keeper()->setPaintEnable(FingerLayer::kFinger4, true);
    keeper()->setFingerUseBrush(FingerLayer::kFinger4, kBrush48);
    keeper()->setFingerStickerSkin(FingerLayer::kFinger4, kSticker);
    EXPECT_TRUE(nail->getPaintEnable());
    EXPECT_EQ(nail->getBrushPath(), kBrush48);
    EXPECT_EQ(nail->getSticker()->getName(), kSticker);
    // The other four nails must keep their starting state: painting off, no brush and no sticker
    // name.
    for (int i : {0, 1, 2, 4}) {
        FingerLayer* other = keeper()->getFingerLayers()[i];
        EXPECT_FALSE(other->getPaintEnable());
        EXPECT_TRUE(other->getBrushPath().empty());
        EXPECT_TRUE(other->getSticker()->getName().empty());
    }
}

TEST_F(NailControllerTest, ApplyToAllCopiesTheSourcesDesignOntoTheOtherNails)
{
    keeper()->loadData();
    // Another nail's sticker is chosen last: the copies must still show the source's.
    keeper()->setFingerStickerSkin(FingerLayer::kFinger3, kSticker);
    FingerLayer* source = nailOnStage(FingerLayer::kFinger3);
    // At y 530 the outline is about 62 wide on each side of x 313 (dy = 45 / 100, and 70 * sqrt(1
    // - 0.2025) is about 62.5). The stroke therefore starts inside the nail at 260 and runs out
    // past its right edge near 375.
    drag(Vec2(260, 530), Vec2(460, 530), 10);
    keeper()->setFingerStickerSkin(FingerLayer::kFinger1, "content/naildesign/sticker/2.png");
    FingerLayer::_bFirstTips = false;
    keeper()->addFingerDecorate(FingerLayer::kFinger3, "content/naildesign/decorate/2.png");
    keeper()->addFingerGem(FingerLayer::kFinger3, "content/naildesign/gem/3.png");
    step(0.3f);
    NailDecoSprite* deco = decorations(source->getDecorateLayer()).at(0);
    // Scale and turn are moved off their defaults, so a copy built afresh from the picture path
    // alone would fail the checks below.
    deco->setScale(1.5f);
    deco->setRotation(30.f);
    // Read before the copying, because the loop below also visits the source: its own polish must
    // come through unchanged.
    const CanvasPixels polish = readCanvas(source->getScribbleShapeNode());

    keeper()->applyToAllNail(FingerLayer::kFinger3);

    for (FingerLayer* nail : keeper()->getFingerLayers()) {
        SCOPED_TRACE(nail->getFingerType());
        const CanvasPixels px = readCanvas(nail->getScribbleShapeNode());
        ASSERT_EQ(px.width, polish.width);
        // Every third pixel in each direction is compared, with a tolerance of 1. The assertion
        // ends the test at the first difference.
        for (int y = 0; y < px.height; y += 3) {
            for (int x = 0; x < px.width; x += 3) {
                ASSERT_TRUE(scribbletest::near(px.at(x, y), polish.at(x, y), 1))
                    << x << "," << y << " " << text(px.at(x, y)) << " vs " << text(polish.at(x, y));
            }
        }
        EXPECT_EQ(nail->getSticker()->getName(), kSticker);
        EXPECT_EQ(nail->getSticker()->getTexture(), source->getSticker()->getTexture());
        const auto decos = decorations(nail->getDecorateLayer());
        const auto gems = decorations(nail->getGemLayer());
        // Exactly one of each, on the source too: applying to all must not add the source's design
        // to itself a second time. The assertions also guard the [0] reads that follow.
        ASSERT_EQ(decos.size(), 1u);
        ASSERT_EQ(gems.size(), 1u);
        EXPECT_EQ(decos[0]->getImagePath(), "content/naildesign/decorate/2.png");
        EXPECT_EQ(gems[0]->getImagePath(), "content/naildesign/gem/3.png");
        EXPECT_EQ(decos[0]->getPosition(), deco->getPosition());
        EXPECT_FLOAT_EQ(decos[0]->getScale(), 1.5f);
        EXPECT_FLOAT_EQ(decos[0]->getRotation(), 30.f);
        EXPECT_FLOAT_EQ(decos[0]->getMaxScale(), 2.f);
        // A node has one parent, so each copy needs a sprite of its own, while the source keeps
        // the very sprite it had.
        if (nail != source) EXPECT_NE(decos[0], deco);
        else EXPECT_EQ(decos[0], deco);
    }
    // The copied sticker toggles off on a copy as it would on the source.
    keeper()->setFingerStickerSkin(FingerLayer::kFinger1, kSticker);
    // This nail had sticker 2 before the copying. Choosing kSticker switches it off only if the
    // copy also took over which sticker is current; otherwise the call would simply have put
    // kSticker on.
    EXPECT_EQ(keeper()->getFingerLayers()[0]->getSticker()->getName(), "content/naildesign/sticker_alpha.png");

    // A copy has its own touch handling: shown instead of the source, it is picked up.
    source->removeFromParent();
    FingerLayer* copy = keeper()->getFingerLayers()[0];
    scene->addChild(copy);
    stepFrames(1);
    // (The gem lies in front of the decoration.)
    NailDecoSprite* copied = decorations(copy->getGemLayer()).at(0);
    // The sprite's position is in its parent's space, while touches are given in world space.
    const Vec2 at = copied->getParent()->convertToWorldSpace(copied->getPosition());
    touchBegan(at);
    EXPECT_EQ(copied->getTouchCount(), 1u);
    touchEnded(at);
}

TEST_F(NailControllerTest, EveryNailsPictureShowsItsOwnDesign)
{
    keeper()->loadData();
    // Only this nail is put on the scene. The other four are drawn into their pictures without
    // ever having had a parent.
    FingerLayer* painted = nailOnStage(FingerLayer::kFinger2);
    drag(Vec2(260, 530), Vec2(460, 530), 10);
    const auto pictures = keeper()->renderAllDesignNail();
    ASSERT_EQ(pictures.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        auto it = pictures.find(FingerLayer::FingerType(i));
        ASSERT_NE(it, pictures.end());
        Image* image = it->second->newImage(true);
        ASSERT_NE(image, nullptr);
        // Nail-layer point (80, 155) is the stroke at y 530 on the painted nail, (80, 60) the
        // bare nail below it.
        auto at = [image](int x, int y) {
            // The image's rows run from the top down and the layer's y runs up, so the row is
            // height - 1 - y. Each pixel takes four bytes.
            const unsigned char* p = image->getData() + (size_t(image->getHeight() - 1 - y) * image->getWidth() + x) * 4;
            return Color4B(p[0], p[1], p[2], p[3]);
        };
        const bool isPainted = keeper()->getFingerLayers()[i] == painted;
        // Adding the clip's corner (233, 375) turns (80, 155) into (313, 530) on screen, in the
        // middle of the stroke. The same point must be bare on the other nails, so a design does
        // not leak between pictures.
        EXPECT_EQ(at(80, 155), isPainted ? Color4B(255, 0, 0, 255) : kNailBase) << i;
        EXPECT_EQ(at(80, 60), kNailBase) << i;
        // (2, 2) is (235, 377) on screen, where outlineDistance is about 2.4. That is outside the
        // nail, so the picture must be transparent there.
        EXPECT_EQ(at(2, 2).a, 0) << i;
    }
}

TEST_F(NailControllerTest, DetachedNailsPauseTheirActionsAndGoOnWhenShownAgain)
{
    keeper()->loadData();
    FingerLayer* nail = nailOnStage(FingerLayer::kFinger1);
    nail->setStickerScribble("content/naildesign/bottle_3/1.png");
    step(0.5f);
    // The hint is cut off partway through its run. Detaching only takes the nails off their
    // parents; the keeper still holds them, so this one can be shown again.
    keeper()->detachFingerLayers();
    EXPECT_EQ(nail->getParent(), nullptr);
    scene->addChild(nail);
    step(4.f);
    // The painting hint finished its run and went, so a new one can show.
    EXPECT_EQ(nail->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag), nullptr);
    nail->showScribbleTips();
    EXPECT_NE(nail->getFinger()->getChildByTag(FingerLayer::kScribbleTipsTag), nullptr);
}

TEST_F(NailControllerTest, AfterAHeldDecorationsNailGoesAnotherCanBePickedUp)
{
    keeper()->loadData();
    FingerLayer* first = nailOnStage(FingerLayer::kFinger1);
    // nailOnStage turns painting on. It is switched off so that the touch below tests picking up
    // and not painting.
    first->setPaintEnable(false);
    FingerLayer::_bFirstTips = false;
    first->addDecorate("content/naildesign/decorate/1.png");
    step(0.3f);
    NailDecoSprite* held = decorations(first->getDecorateLayer()).at(0);
    const Vec2 at = held->getParent()->convertToWorldSpace(held->getPosition());
    touchBegan(at, 0);
    // The rest of the test means nothing unless the decoration is really held at this point.
    ASSERT_TRUE(NailDecoSprite::isHasDecoSelect);
    keeper()->detachFingerLayers(); // the design screen closes under the finger
    stepFrames(1);
    EXPECT_FALSE(NailDecoSprite::isHasDecoSelect);
    // The finger lifts only after its decoration has left the scene, and the hold had to be free
    // before that.
    touchEnded(at, 0);

    FingerLayer* second = nailOnStage(FingerLayer::kFinger2);
    second->setPaintEnable(false);
    second->addGem("content/naildesign/gem/1.png");
    step(0.3f);
    NailDecoSprite* gem = decorations(second->getGemLayer()).at(0);
    const Vec2 gemAt = gem->getParent()->convertToWorldSpace(gem->getPosition());
    // A decoration refuses a touch while another one is held, so a count of 1 shows that the first
    // nail's hold did not outlive it. A different finger id keeps this touch apart from the
    // earlier one.
    touchBegan(gemAt, 1);
    EXPECT_EQ(gem->getTouchCount(), 1u);
    touchEnded(gemAt, 1);
}

} // namespace
