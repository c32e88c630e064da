/*
 * Draws skeletons for real and compares single pixels of the result with expected colours. Most
 * tests write a small model to the temporary directory, place it at a known spot, show it, step
 * frames after a change and read the screen, whose y axis points up. One test draws into a render
 * texture instead and reads its image. The expected values follow from the picture colours and
 * blending over black, so positions and blend arithmetic matter more here than the object state.
 */
#include "SkeletonTestSupport.h"

#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace engine;
using skeletontest::writeModel;

namespace {

::testing::AssertionResult near(const Color4B& a, const Color4B& e, int tol = 3)
{
    auto d = [](int x, int y) { return std::abs(x - y); };
    // Alpha is left out of the comparison, though the failure text below does not show that. The
    // tolerance takes up rounding in blending, such as half of 255 becoming 127 or 128.
    if (d(a.r, e.r) <= tol && d(a.g, e.g) <= tol && d(a.b, e.b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(a.r) << "," << int(a.g) << "," << int(a.b)
                                         << ") expected (" << int(e.r) << "," << int(e.g) << "," << int(e.b) << ")";
}

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kYellow(255, 255, 0, 255), kBlack(0, 0, 0, 255);

// Adds helpers to the application fixture for placing a model, swapping a slot's picture and
// making a two-colour test picture.
class SkeletonDrawTest : public AppFixture {
protected:
    // The body slot covers (250..350, 300..400) on screen with the node at (200, 300).
    SkeletonAnimation* placed(const skeletontest::ModelFiles& files, float x = 200.f)
    {
        SkeletonAnimation* m = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
        EXPECT_NE(m, nullptr);
        m->setPosition(x, 300.f);
        return m;
    }
    // What a caller does to show a whole picture in a slot: a page of its own for the texture.
    void retexture(SkeletonAnimation* m, const std::string& slotName, Texture2D* texture)
    {
        spAtlas* atlas = m->getAtlas();
        // The atlas owns this page, so it lives as long as the atlas unless freed earlier.
        spAtlasPage* page = atlas->createPage("SelfAtlasPage");
        const spAtlasPage* first = atlas->getFirstPage();
        page->format = first->format;
        page->minFilter = first->minFilter;
        page->magFilter = first->magFilter;
        // The page holds a reference from here on, so the caller may let go of the texture.
        page->texture = texture;
        page->width = int(texture->getContentSize().width);
        page->height = int(texture->getContentSize().height);
        // The cast is unchecked: the slot must currently show a region attachment, not a mesh or
        // nothing.
        auto* attachment = static_cast<spRegionAttachment*>(m->findSlot(slotName)->attachment);
        spAtlasRegion* region = attachment->region;
        region->page = page;
        // Packed and original size are made equal and the offset zero, so no trimming is left over
        // from the old picture. A stale offset or rotation would shift or turn the new one.
        region->width = region->originalWidth = page->width;
        region->height = region->originalHeight = page->height;
        region->offsetX = region->offsetY = 0;
        region->rotate = false;
        region->u = region->v = 0.f;
        region->u2 = region->v2 = 1.f;
        // The attachment is given its texture corners separately from the region: the whole
        // picture, not rotated.
        attachment->setUVs(0.f, 0.f, 1.f, 1.f, false);
    }
    Texture2D* blueOverYellow()
    {
        // One pixel wide and two high, blue in the top row and yellow below, so a flipped or
        // turned picture shows up.
        std::string file = skeletontest::writePng(tempDir() + "by.png", 1, 2, {kBlue, kYellow});
        Texture2D* t = Director::getInstance()->getTextureCache()->addImage(file);
        // Nearest sampling keeps a hard edge between the two pixels when stretched. Smooth
        // filtering would mix them over much of the slot.
        if (t) t->setAliasTexParameters();
        return t;
    }
};

TEST_F(SkeletonDrawTest, DrawsRegionsWithTheirPictures)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* m = placed(files);
    skeletontest::show(*this, {m});
    EXPECT_TRUE(near(readPixel(300, 350), kRed));
    // Five pixels inside the corner, while the next two checks lie five pixels outside the left
    // and top edges. Together they pin the size as well as the colour.
    EXPECT_TRUE(near(readPixel(255, 305), kRed));
    EXPECT_TRUE(near(readPixel(245, 350), kBlack));
    EXPECT_TRUE(near(readPixel(300, 405), kBlack));
    // The arm: green at half alpha, additive, 20 wide and 40 high (turned 90) around (500, 350).
    EXPECT_TRUE(near(readPixel(500, 365), Color4B(0, 128, 0, 255)));
    EXPECT_TRUE(near(readPixel(515, 350), kBlack));
    // Over the body the additive arm adds its green to the red.
    m->findBone("arm")->x = 0.f;
    // Only the bone's local x was changed, so the world transforms have to be worked out again
    // before drawing.
    m->updateWorldTransform();
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(300, 350), Color4B(255, 128, 0, 255)));
    // Normal blending weakens the red below instead of adding to it: half of 255 red stays, and
    // half of 255 green comes on top, giving (128, 128, 0).
    m->getSkeletonData()->slots[1]->blendMode = spBlendMode::Normal;
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(300, 350), Color4B(128, 128, 0, 255)));
}

TEST_F(SkeletonDrawTest, AttachmentTimelineSwitchesThePictureAtItsKey)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* m = placed(files);
    skeletontest::show(*this, {m});
    m->setAnimation(0, "switch", false);
    // The two checks enclose the key: at 27 frames the old picture must still show and at 33 the
    // new one. The gap leaves room for a frame of rounding.
    stepFrames(27);
    EXPECT_TRUE(near(readPixel(300, 350), kRed));
    stepFrames(6);
    EXPECT_TRUE(near(readPixel(300, 350), kGreen));
}

TEST_F(SkeletonDrawTest, RetexturedSlotShowsTheWholePictureOnThatInstanceOnly)
{
    // Also when the slot's region was trimmed and stored turned in its page.
    const std::string trimmed = "page.png\nsize: 4,2\nfilter: Nearest,Nearest\n"
                                "red\n  bounds: 0, 0, 2, 2\n  offsets: 1, 1, 4, 4\n  rotate: 90\n"
                                "green\n  bounds: 2, 0, 2, 2\n";
    // The second atlas stores the body picture trimmed, offset and rotated, which catches any of
    // these values surviving the swap. The trace tells which atlas a failure belongs to.
    for (const std::string& atlasText : {skeletontest::modelAtlasText(), trimmed}) {
    SCOPED_TRACE(atlasText);
    auto files = writeModel(tempDir(), skeletontest::modelJsonText(), atlasText);
    SkeletonAnimation* a = placed(files, 100.f);
    SkeletonAnimation* b = placed(files, 300.f);
    Texture2D* picture = blueOverYellow();
    ASSERT_NE(picture, nullptr);
    // Only the first instance is changed. Both come from the same files, so the second shows
    // whether their regions are really separate.
    retexture(a, "body", picture);
    skeletontest::show(*this, {a, b});
    // a's body covers (150..250, 300..400): blue on top, yellow below.
    EXPECT_TRUE(near(readPixel(200, 390), kBlue));
    EXPECT_TRUE(near(readPixel(200, 310), kYellow));
    EXPECT_TRUE(near(readPixel(155, 395), kBlue));
    EXPECT_TRUE(near(readPixel(245, 305), kYellow));
    // b still shows the red picture of the shared files.
    EXPECT_TRUE(near(readPixel(400, 350), kRed));
    }
}

TEST_F(SkeletonDrawTest, PagesKeepTheirPictureAlive)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* m = placed(files);
    RenderTexture* rt = RenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    // Keeps the render texture alive until the explicit release below, whatever else holds it.
    rt->retain();
    rt->beginWithClear(0.f, 0.f, 1.f, 1.f);
    rt->end();
    Texture2D* texture = rt->getTexture();
    // Must come before the release, because the texture is a bare pointer here until the page
    // takes its reference.
    retexture(m, "body", texture);
    rt->release(); // the page alone holds the render texture's picture now
    skeletontest::show(*this, {m});
    EXPECT_TRUE(near(readPixel(300, 350), kBlue));
}

TEST_F(SkeletonDrawTest, OpacityAndColourCascadeIntoSlotsAndChildren)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* m = placed(files);
    LayerColor* child = LayerColor::create(Color4B(255, 255, 255, 255), 20.f, 20.f);
    child->setPosition(0.f, 0.f); // (200..220, 300..320), outside the body
    m->addChild(child);
    skeletontest::show(*this, {m});
    // Over black, 128 of 255 opacity turns red 255 into 128. The child node is not a slot, but its
    // white becomes grey by the same factor.
    m->setOpacity(128);
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(300, 350), Color4B(128, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(210, 310), Color4B(128, 128, 128, 255)));
    // Full opacity again, so that the next check sees the effect of the colour alone.
    m->setOpacity(255);
    m->setColor(Color3B(128, 255, 255));
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(300, 350), Color4B(128, 0, 0, 255)));
    // Slot colours above 1 are kept but clamp in the vertex colour.
    m->setColor(Color3B::WHITE);
    // Alpha 2.5 would be 637 as a byte value. Cut down to 8 bits without clamping it would wrap to
    // 125 and draw a dark red, while the clamped value draws full red.
    m->findSlot("body")->color = {1.f, 1.f, 1.f, 2.5f};
    stepFrames(1);
    EXPECT_FLOAT_EQ(m->findSlot("body")->color.a, 2.5f);
    EXPECT_TRUE(near(readPixel(300, 350), kRed));
    m->findSlot("body")->color.a = 0.f;
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(300, 350), kBlack));
}

TEST_F(SkeletonDrawTest, MeshesDrawTheirRegion)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* m = placed(files);
    // The mesh takes the green region where the body slot normally shows red, so red here would
    // mean the attachment had not changed.
    ASSERT_TRUE(m->setAttachment("body", "mesh"));
    skeletontest::show(*this, {m});
    EXPECT_TRUE(near(readPixel(300, 350), kGreen));
    EXPECT_TRUE(near(readPixel(245, 350), kBlack));
    ASSERT_TRUE(m->setAttachment("body", "weighted"));
    stepFrames(1);
    EXPECT_TRUE(near(readPixel(280, 330), kGreen));
}

TEST_F(SkeletonDrawTest, RotatedRegionsDrawUpright)
{
    // A 1 x 2 picture (blue over yellow) stored turned counter-clockwise: blue left, yellow right.
    skeletontest::writePng(tempDir() + "turned.png", 2, 1, {kBlue, kYellow});
    // The bounds give the upright size of 1 by 2, although the region fills 2 by 1 on the page.
    const std::string atlas = "turned.png\nsize: 2,1\nfilter: Nearest,Nearest\n"
                              "pic\n  bounds: 0, 0, 1, 2\n  rotate: 90\n";
    // Shows the picture twice, as a region left of the root and as a mesh right of it. The mesh
    // texture coordinates describe the upright picture with v growing downwards, so the rotation
    // has to be applied to them as well as to the region's corners.
    const std::string json = R"({"bones": [{"name": "root"}],
      "slots": [{"name": "s", "bone": "root", "attachment": "pic"},
                {"name": "m", "bone": "root", "attachment": "mesh"}],
      "skins": {"default": {
        "s": {"pic": {"x": -100, "width": 100, "height": 200}},
        "m": {"mesh": {"type": "mesh", "path": "pic", "uvs": [0, 1, 0, 0, 1, 0, 1, 1],
              "vertices": [50, -100, 50, 100, 150, 100, 150, -100], "triangles": [0, 1, 2, 2, 3, 0]}}}}})";
    auto files = writeModel(tempDir(), json, atlas);
    SkeletonAnimation* m = SkeletonAnimation::createWithJsonFile(files.json, files.atlas, 1.f);
    // The region now covers (150..250, 300..500) and the mesh (350..450, 300..500). The probes sit
    // 20 pixels inside their top and bottom edges.
    m->setPosition(300.f, 400.f);
    skeletontest::show(*this, {m});
    EXPECT_TRUE(near(readPixel(200, 480), kBlue));   // region
    EXPECT_TRUE(near(readPixel(200, 320), kYellow));
    EXPECT_TRUE(near(readPixel(400, 480), kBlue));   // mesh
    EXPECT_TRUE(near(readPixel(400, 320), kYellow));
}

TEST_F(SkeletonDrawTest, DrawsIntoARenderTexture)
{
    auto files = writeModel(tempDir());
    SkeletonAnimation* m = placed(files);
    m->setPosition(-50.f, 0.f); // body covers (0..100, 0..100) of the texture
    RenderTexture* rt = RenderTexture::create(128, 128);
    ASSERT_NE(rt, nullptr);
    rt->beginWithClear(0.f, 0.f, 0.f, 1.f);
    // The model belongs to no scene here. Visiting it between begin and end is what sends its
    // drawing into the texture.
    m->visit();
    rt->end();
    Image* image = rt->newImage(false); // bottom-up
    ASSERT_NE(image, nullptr);
    auto pixel = [&](int x, int y) {
        // Four bytes a pixel and 128 pixels a row. Row 0 is the bottom one, so y can be used as in
        // the scene without flipping.
        const unsigned char* p = image->getData() + (size_t(y) * 128 + x) * 4;
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_TRUE(near(pixel(50, 50), kRed));
    // Ten pixels beyond the right edge of the body, where just the clear colour may show.
    EXPECT_TRUE(near(pixel(110, 50), kBlack));
}

} // namespace
