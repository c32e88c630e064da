/*
 * Puts pictures on the slots of a small skeleton model and checks the result from both the atlas
 * data and the pixels drawn. Each test starts with a freshly written and loaded model in a running
 * scene, with two-coloured pictures beside it, so that a picture shown upside down or turned gives
 * the wrong colours. Slots are changed through SpineUtils, then a frame is stepped and two points
 * of the slot are read back. SpineUtils also keeps a list of the textures it was given, which
 * outlives a single call; the tests follow it through reference counts, and it is emptied after
 * every test.
 */
#include "support/TestApp.h"

#include "SpineTestModel.h"
#include "util/SpineUtils.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

using namespace engine;
using spinetest::sameColour;

namespace {
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255),
    kYellow(255, 255, 0, 255), kWhite(255, 255, 255, 255);

class SpineUtilsTest : public AppFixture {
protected:
    // The base fixture goes first because the model needs its temp folder and a running app to
    // load textures. The model is then held by the scene, so the raw pointer stays valid while
    // that scene runs.
    void SetUp() override
    {
        AppFixture::SetUp();
        model = spinetest::loadModel(tempDir());
        ASSERT_NE(model->findSlot("dress"), nullptr);
        Scene* scene = Scene::create();
        scene->addChild(model);
        Director::getInstance()->runWithScene(scene);
        // Blue over green, and yellow over white.
        spinetest::writePicture(tempDir() + "blue_green.png", kBlue, kGreen);
        spinetest::writePicture(tempDir() + "yellow_white.png", kYellow, kWhite);
    }
    void TearDown() override
    {
        // The kept list belongs to SpineUtils and not to the model, so it is emptied while the app
        // still exists; otherwise its textures would carry over into the next test and upset the
        // reference counts there.
        SpineUtils::clearDisplayTexs();
        AppFixture::TearDown();
    }
    Texture2D* picture(const std::string& name)
    {
        return Director::getInstance()->getTextureCache()->addImage(tempDir() + name);
    }
    // The colours drawn in the upper and lower part of a slot, after one frame.
    std::pair<Color4B, Color4B> shown(const std::string& slot)
    {
        // A changed slot reaches the screen only when it is drawn, so a frame has to pass before
        // the pixels are read.
        stepFrames(1);
        const Vec2 at = spinetest::slotCentres().at(slot);
        // Slots are 60 x 60 around their centre, so 15 up and 15 down falls in the middle of each
        // half. For dress at (80, 800) the points are (80, 815) and (80, 785).
        return {readDesignPixel(at + Vec2(0, 15)), readDesignPixel(at - Vec2(0, 15))};
    }
    // Counts the pages made for replaced pictures, which are told from the file's own page by
    // their name alone.
    int selfPages() const
    {
        int count = 0;
        for (const auto& page : model->getAtlas()->getPages()) count += page->name == "SelfAtlasPage";
        return count;
    }
    SkeletonAnimation* model = nullptr;
};
} // namespace

TEST_F(SpineUtilsTest, EveryTexturedKindShowsTheWholePictureUpright)
{
    // "rotated" is a mesh over a region stored turned in its page: the new picture is not.
    for (const char* slot : {"dress", "mesh", "weighted", "rotated"}) {
        SCOPED_TRACE(slot);
        // Red is the atlas page's colour, which proves that the slot was drawn before the change
        // and that the blue and green come from it.
        EXPECT_TRUE(sameColour(shown(slot).first, kRed));
        SpineUtils::changeDisplay(model, slot, tempDir() + "blue_green.png");
        auto [upper, lower] = shown(slot);
        EXPECT_TRUE(sameColour(upper, kBlue)) << int(upper.r) << "," << int(upper.g) << "," << int(upper.b);
        EXPECT_TRUE(sameColour(lower, kGreen)) << int(lower.r) << "," << int(lower.g) << "," << int(lower.b);
    }
    EXPECT_TRUE(sameColour(shown("jacket").first, kRed)) << "other slots keep their pictures";
}

TEST_F(SpineUtilsTest, NewPageIsSampledLikeTheFilesPagesAndSizedToThePicture)
{
    Texture2D* texture = picture("blue_green.png");
    SpineUtils::changeDisplay(model, "dress", texture);
    // The cast holds because dress is written without a type in the model's JSON, which makes it a
    // plain region attachment; the mesh slots would need another type.
    const spAtlasRegion* region = static_cast<spRegionAttachment*>(model->findSlot("dress")->attachment)->region;
    ASSERT_NE(region->page, nullptr);
    const spAtlasPage* file = model->getAtlas()->getFirstPage();
    EXPECT_EQ(region->page->name, "SelfAtlasPage");
    EXPECT_EQ(region->page->texture.get(), texture);
    EXPECT_EQ(region->page->minFilter, file->minFilter);
    // Nearest is what the atlas text asks for, so a page left with some other default filter would
    // show here.
    EXPECT_EQ(region->page->magFilter, spAtlasFilter::Nearest);
    EXPECT_EQ(region->page->uWrap, file->uWrap);
    EXPECT_EQ(region->page->format, file->format);
    // The picture is 20 x 20 while the file's page is 2 x 2, so sizes copied from the old page or
    // region would fail.
    EXPECT_EQ(region->page->width, 20);
    EXPECT_EQ(region->width, 20);
    EXPECT_EQ(region->originalHeight, 20);
    EXPECT_FALSE(region->rotate);
}

TEST_F(SpineUtilsTest, SecondPictureReplacesTheFirstAndBothStayLoadedOnce)
{
    Texture2D* first = picture("blue_green.png");
    Texture2D* second = picture("yellow_white.png");
    stepFrames(1); // new textures leave the autorelease pool
    // The counts are taken as a baseline after the pool has let go, so that later differences come
    // only from SpineUtils.
    const auto firstRefs = first->getReferenceCount(), secondRefs = second->getReferenceCount();
    const size_t pages = model->getAtlas()->getPages().size();

    SpineUtils::changeDisplay(model, "dress", first);
    EXPECT_EQ(first->getReferenceCount(), firstRefs + 2) << "the page and the kept list";
    SpineUtils::changeDisplay(model, "dress", second);
    EXPECT_EQ(selfPages(), 1) << "the first picture's page is freed";
    EXPECT_EQ(model->getAtlas()->getPages().size(), pages + 1) << "the file's page stays";
    EXPECT_EQ(first->getReferenceCount(), firstRefs + 1) << "still kept";
    EXPECT_EQ(second->getReferenceCount(), secondRefs + 2);
    EXPECT_TRUE(sameColour(shown("dress").first, kYellow));

    // Dress now shows the second picture, so jacket's new page adds the only extra reference: the
    // list's one plus this page's one makes firstRefs + 2.
    SpineUtils::changeDisplay(model, "jacket", first);
    EXPECT_EQ(first->getReferenceCount(), firstRefs + 2) << "kept once however often it is given";
    EXPECT_EQ(selfPages(), 2);

    // Emptying the list gives up its own reference to each texture, while the pages on the slots
    // keep theirs, so the pictures stay on show.
    SpineUtils::clearDisplayTexs();
    EXPECT_EQ(first->getReferenceCount(), firstRefs + 1) << "only the jacket's page holds it now";
    EXPECT_EQ(second->getReferenceCount(), secondRefs + 1);
}

TEST_F(SpineUtilsTest, SlotsThatCannotShowAPictureAreLeftAlone)
{
    const size_t pages = model->getAtlas()->getPages().size();
    Texture2D* texture = picture("blue_green.png");
    stepFrames(1);
    const auto refs = texture->getReferenceCount();

    SpineUtils::changeDisplay(model, "box", texture); // a bounding box draws nothing
    EXPECT_EQ(model->getAtlas()->getPages().size(), pages);
    EXPECT_EQ(texture->getReferenceCount(), refs + 1) << "kept all the same";

    SpineUtils::changeDisplay(model, "empty", texture);
    EXPECT_EQ(logCount("==== attachment is nullptr ===="), 1);
    SpineUtils::changeDisplay(model, "no_such_slot", texture);
    // The log count is cumulative: one line from the empty slot and one from the unknown name,
    // which ends in the same message.
    EXPECT_EQ(logCount("==== attachment is nullptr ===="), 2);

    SpineUtils::changeDisplay(model, "dress", tempDir() + "missing.png");
    EXPECT_TRUE(logContains("missing.png"));
    // A null model must be ignored; the page count and dress's red colour below cover this call
    // and the missing file before it.
    SpineUtils::changeDisplay(nullptr, "dress", texture);
    EXPECT_EQ(model->getAtlas()->getPages().size(), pages);
    EXPECT_TRUE(sameColour(shown("dress").first, kRed));
}

TEST_F(SpineUtilsTest, ChangeSkinReportsWhatItCannotFind)
{
    // The three cases fail at successive stages: the skin, the slot, then the attachment. In the
    // last one the skin and slot both exist, but the attachment is stored under r_dress and not
    // under dress.
    struct Case { const char* skin; const char* slot; const char* log; };
    const Case cases[] = {
        {"gala", "dress", "not found skin named : gala!"},
        {"default", "cape", "not found slot named : cape!"},
        {"default", "dress", "not found attachment in skin named : default!"},
    };
    spAttachment* before = model->findSlot("dress")->attachment;
    for (const Case& c : cases) {
        SpineUtils::changeSkin(model, c.skin, c.slot);
        EXPECT_TRUE(logContains(c.log)) << c.log;
    }
    // Comparing the pointer shows that a failed change keeps the very same attachment and does not
    // clear the slot.
    EXPECT_EQ(model->findSlot("dress")->attachment, before);
}

TEST_F(SpineUtilsTest, ARenderTexturePictureIsShownTheRightWayUp)
{
    SpineUtils::changeDisplayByRendertextrure(model, "dress", picture("blue_green.png"));
    // The turn is made by a flag on the slot, not by altering the picture, which is why an
    // ordinary file picture comes out upside down here.
    EXPECT_NE(model->findSlot("dress")->flipY, 0);
    const auto [upper, lower] = shown("dress");
    // The picture's lower half (green) is drawn on top, as a bottom-up render texture needs.
    EXPECT_TRUE(sameColour(upper, kGreen));
    EXPECT_TRUE(sameColour(lower, kBlue));
}
