// A nail designed on the design screen, seen where the player sees it afterwards: on that nail
// of the hand. Each kind of item on its own, then all of them on one nail; and opening and
// closing the design screen again and again holds no more memory than the first time.

#include "NailSalonSupport.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

using namespace engine;
using namespace nailtest;

namespace {

const Color4B kGemColour(0x60, 0xd0, 0xff, 255);
const Color4B kDecorationColour(0xff, 0x60, 0xa0, 255);
const Color4B kStickerBlue(0x30, 0x50, 0xe0, 255);
const Color4B kPatternLeft(0x20, 0xc0, 0x60, 255);
const Color4B kPatternRight(0xe0, 0x20, 0x80, 255);

class NailSalonHandDesignTest : public NailSalonFixture {
protected:
    FingerLayer* nailOf(int d) const
    {
        return NailController::getInstance()->getFingerLayerByType(FingerLayer::FingerType(d - 1));
    }
    // The centre of the newest gem or decoration of nail d, in its picture's units.
    static Vec2 newest(engine::Node* layer)
    {
        NailDecoSprite* last = nullptr;
        for (Node* child : layer->getChildren()) {
            if (auto* deco = dynamic_cast<NailDecoSprite*>(child)) last = deco;
        }
        if (!last) ADD_FAILURE() << "no decoration";
        return last ? last->getPosition() : Vec2::ZERO;
    }
    void pickItem(const char* category, long index)
    {
        chooseDesignCategory(category);
        tapItem(design()->getAdapter(), index);
        step(0.5f); // a drop lands in 0.2 s
    }
};

struct ItemCase {
    const char* category;
    long item;
    float paintY;      // a stroke across the nail at this height, or 0 for none
    Vec2 point;        // where to look (picture units); gems and decorations: at the item
    Color4B colour;
    Color4B second;    // a pattern's other half, at point + (80, 0); alpha 0 when unused
};

TEST_F(NailSalonHandDesignTest, EachKindOfItemShowsOnThatNailOfTheHand)
{
    const ItemCase cases[] = {
        {"bottle_1", 2, 60.f, Vec2(80.f, 60.f), Color4B(245, 77, 65, 255), Color4B(0, 0, 0, 0)},
        {"bottle_2", 3, 60.f, Vec2(80.f, 60.f), Color4B(255, 49, 121, 255), Color4B(0, 0, 0, 0)},
        {"bottle_3", 1, 60.f, Vec2(40.f, 60.f), kPatternLeft, kPatternRight},
        {"sticker", 1, 0.f, Vec2(80.f, 60.f), kStickerBlue, Color4B(0, 0, 0, 0)},
        {"gem", 1, 0.f, Vec2::ZERO, kGemColour, Color4B(0, 0, 0, 0)},
    };
    openSalon();
    int d = 1;
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.category);
        ASSERT_NE(openNail(d), nullptr);
        pickItem(c.category, c.item);
        if (c.paintY > 0.f) paintAcross(c.paintY);
        Vec2 point = c.point;
        if (std::string(c.category) == "gem") point = newest(nailOf(d)->getGemLayer());
        finishDesign();
        const Color4B seen = handNailPixel(d, point);
        EXPECT_TRUE(near(seen, c.colour, 20)) << "nail " << d << " shows " << text(seen);
        if (c.second.a) {
            const Color4B other = handNailPixel(d, point + Vec2(80.f, 0.f));
            EXPECT_TRUE(near(other, c.second, 20)) << "nail " << d << " shows " << text(other);
        }
        ++d;
    }
}

TEST_F(NailSalonHandDesignTest, PolishPatternStickerGemAndDecorationAllShowOnOneNail)
{
    openSalon();
    ASSERT_NE(openNail(3), nullptr);
    pickItem("bottle_1", 2);
    paintAcross(40.f);
    pickItem("bottle_3", 1);
    paintAcross(120.f);
    // Before the sticker covers them, the polish and the pattern are on the nail's picture.
    finishDesign();
    EXPECT_TRUE(near(handNailPixel(3, Vec2(80.f, 40.f)), Color4B(245, 77, 65, 255), 20));
    EXPECT_TRUE(near(handNailPixel(3, Vec2(40.f, 120.f)), kPatternLeft, 20));
    EXPECT_TRUE(near(handNailPixel(3, Vec2(120.f, 120.f)), kPatternRight, 20));

    ASSERT_NE(openNail(3), nullptr);
    pickItem("sticker", 1);
    pickItem("gem", 1);
    // The gem is moved down the nail, as a finger drags it, to make room for the decoration.
    FingerLayer* nail = nailOf(3);
    const Vec2 origin(kClipRect.getMinX(), kClipRect.getMinY());
    const Vec2 gem = newest(nail->getGemLayer());
    // The first drop of the process shows the zoom hint over it; a tap there takes the hint off.
    tap(origin + gem);
    drag(origin + gem, origin + Vec2(80.f, 70.f), 8);
    step(0.3f);
    const Vec2 gemNow = newest(nail->getGemLayer());
    EXPECT_NEAR(gemNow.y, 70.f, 3.f);
    pickItem("decorate", 1);
    const Vec2 decoration = newest(nail->getDecorateLayer());
    finishDesign();

    EXPECT_TRUE(near(handNailPixel(3, Vec2(40.f, 130.f)), kStickerBlue, 20)) << text(handNailPixel(3, Vec2(40.f, 130.f)));
    EXPECT_TRUE(near(handNailPixel(3, gemNow), kGemColour, 20)) << text(handNailPixel(3, gemNow));
    // The decoration stands at the top of the nail, partly outside its outline: its lower part.
    const Vec2 lower = decoration + Vec2(0.f, -14.f);
    EXPECT_TRUE(near(handNailPixel(3, lower), kDecorationColour, 20)) << text(handNailPixel(3, lower));
}

TEST_F(NailSalonHandDesignTest, OpeningAndClosingTheDesignScreenTenTimesHoldsNoMore)
{
    openSalon();
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Closed while its entrance still runs, as a hurried player would.
    auto cycle = [&] {
        ASSERT_TRUE(tapNode("f_nail_2"));
        step(1.f);
        ASSERT_NE(design(), nullptr);
        finishDesign();
        step(0.5f); // the closed screen is let go with the frame's pool
    };
    cycle();
    const long objects = Ref::liveObjectCount();
    const size_t bytes = cache->getTotalBytes();
    for (int i = 0; i < 9; ++i) cycle();
    EXPECT_LE(Ref::liveObjectCount(), objects);
    EXPECT_LE(cache->getTotalBytes(), bytes);
}

} // namespace
