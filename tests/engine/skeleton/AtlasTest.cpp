/*
 * Checks reading atlas text into pages and regions, first from strings and then from files with
 * their page pictures. Parsing reports failure through its return value and an error string, while
 * loading from a file returns null and logs. The last test follows a page made at run time, from
 * taking a reference on its texture to being freed by the atlas that owns it. The file tests write
 * their input into the fixture's temporary directory first.
 */
#include "SkeletonTestSupport.h"

#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AtlasTest : public AppFixture {};

TEST_F(AtlasTest, ReadsPagesAndRegionsInBothLayouts)
{
    spAtlas atlas;
    std::string error;
    // The first page spells a region out in xy, size, orig and offset lines, the second packs the
    // same facts into bounds and offsets. The blank line ends the first page, which is why
    // "two.png" is read as a new page and not as another region.
    const std::string text = "one.png\n"
                             "size: 64, 32\n"
                             "format: RGB565\n"
                             "filter: Nearest, Linear\n"
                             "repeat: xy\n"
                             "old\n"
                             "  rotate: true\n"
                             "  xy: 8, 4\n"
                             "  size: 10, 6\n"
                             "  orig: 14, 9\n"
                             "  offset: 2, 1\n"
                             "  index: 3\n"
                             "\n"
                             "two.png\n"
                             "size: 16,16\n"
                             "new\n"
                             "  bounds: 4, 0, 8, 16\n"
                             "  offsets: 1, 2, 10, 20\n"
                             "  rotate: 90\n";
    ASSERT_TRUE(atlas.parse(text, "", error)) << error;
    ASSERT_EQ(atlas.getPages().size(), 2u);
    const spAtlasPage& one = *atlas.getPages()[0];
    EXPECT_EQ(one.name, "one.png");
    EXPECT_EQ(one.width, 64);
    EXPECT_EQ(one.height, 32);
    EXPECT_EQ(one.format, spAtlasFormat::RGB565);
    EXPECT_EQ(one.minFilter, spAtlasFilter::Nearest);
    EXPECT_EQ(one.magFilter, spAtlasFilter::Linear);
    EXPECT_EQ(one.uWrap, spAtlasWrap::Repeat);
    EXPECT_EQ(one.vWrap, spAtlasWrap::Repeat);
    // The second page has no repeat line, so it keeps the default of clamping.
    EXPECT_EQ(atlas.getPages()[1]->uWrap, spAtlasWrap::ClampToEdge);

    spAtlasRegion* old = atlas.findRegion("old");
    ASSERT_NE(old, nullptr);
    // Regions point at the page object itself, so the address is compared and not the name.
    EXPECT_EQ(old->page, &one);
    EXPECT_TRUE(old->rotate);
    EXPECT_EQ(old->width, 10);
    EXPECT_EQ(old->height, 6);
    EXPECT_EQ(old->originalWidth, 14);
    EXPECT_EQ(old->originalHeight, 9);
    EXPECT_EQ(old->offsetX, 2);
    EXPECT_EQ(old->offsetY, 1);
    EXPECT_EQ(old->index, 3);
    // Rotated: the packed rectangle is 6 wide and 10 high.
    EXPECT_FLOAT_EQ(old->u, 8.f / 64.f);
    EXPECT_FLOAT_EQ(old->v, 4.f / 32.f);
    // Width and height swap on the page: u2 is (8 + 6) / 64 and v2 is (4 + 10) / 32, while width
    // and height above keep the upright 10 by 6.
    EXPECT_FLOAT_EQ(old->u2, 14.f / 64.f);
    EXPECT_FLOAT_EQ(old->v2, 14.f / 32.f);

    spAtlasRegion* fresh = atlas.findRegion("new");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->page, atlas.getPages()[1].get());
    EXPECT_EQ(fresh->x, 4);
    EXPECT_EQ(fresh->width, 8);
    EXPECT_EQ(fresh->height, 16);
    // In an offsets line the first two numbers are the offset and the last two the original size.
    EXPECT_EQ(fresh->offsetX, 1);
    EXPECT_EQ(fresh->offsetY, 2);
    EXPECT_EQ(fresh->originalWidth, 10);
    EXPECT_EQ(fresh->originalHeight, 20);
    // A rotation of 90 degrees sets the same flag as "true" does in the older layout.
    EXPECT_TRUE(fresh->rotate);
    EXPECT_EQ(atlas.findRegion("nothing"), nullptr);
}

TEST_F(AtlasTest, RegionWithoutOriginalSizeIsUntrimmed)
{
    spAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.parse("p.png\nsize: 10,10\nr\n  xy: 0,0\n  size: 5,4\n", "", error));
    spAtlasRegion* r = atlas.findRegion("r");
    ASSERT_NE(r, nullptr);
    // Without an orig or offsets line the original size falls back to the packed size, here 5 by
    // 4.
    EXPECT_EQ(r->originalWidth, 5);
    EXPECT_EQ(r->originalHeight, 4);
    EXPECT_FLOAT_EQ(r->u2, 0.5f);
    EXPECT_FLOAT_EQ(r->v2, 0.4f);
}

TEST_F(AtlasTest, MalformedTextIsRefusedWithTheReason)
{
    // Each text breaks one rule: a filter line needs two names, xy needs two numbers, sizes may
    // not be negative, and the last height is too large for a 32-bit int.
    struct Case {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "no page"},
        {"size: 4,4\n", "before any page"},
        {"p.png\nsize: four,4\n", "bad page size"},
        {"p.png\nformat: RGB999\n", "unknown format"},
        {"p.png\nfilter: Linear\n", "bad filter"},
        {"p.png\nr\n  xy: 1\n", "bad value"},
        {"p.png\nr\n  size: -3, 4\n", "bad value"},
        {"p.png\nr\n  rotate: sideways\n", "bad value"},
        {"p.png\nr\n  bounds: 1, 2, 3, 99999999999\n", "bad value"},
    };
    for (const Case& c : cases) {
        spAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.parse(c.text, "", error)) << c.text;
        // Only a part of the message is compared, so the text around it may change freely.
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
        // Most of the texts name a page before the bad line, so a failed parse must also drop what
        // it had already read.
        EXPECT_TRUE(atlas.getPages().empty());
    }
}

TEST_F(AtlasTest, FileErrorsLogOneLineNamingTheFile)
{
    EXPECT_EQ(spAtlas::createFromFile(tempDir() + "none.atlas"), nullptr);
    // Exactly one line, so a caller that gets null need not log the failure again.
    EXPECT_EQ(logCount("none.atlas is missing"), 1);
    // A size line ahead of any page name makes the parse fail although the file itself can be
    // read.
    skeletontest::writeFile(tempDir() + "bad.atlas", "size: 1,1\n");
    EXPECT_EQ(spAtlas::createFromFile(tempDir() + "bad.atlas"), nullptr);
    EXPECT_EQ(logCount("bad.atlas is malformed"), 1);
}

TEST_F(AtlasTest, LoadsPagePicturesAndKeepsPagesWithoutOne)
{
    skeletontest::ModelFiles files = skeletontest::writeModel(tempDir());
    auto atlas = spAtlas::createFromFile(files.atlas);
    ASSERT_NE(atlas, nullptr);
    ASSERT_NE(atlas->getFirstPage(), nullptr);
    ASSERT_TRUE(atlas->getFirstPage()->texture);
    EXPECT_EQ(atlas->getFirstPage()->texture->getTexParameters().magFilter, GLuint(GL_NEAREST));

    // This picture is never written. The atlas still loads with its regions, the page just has no
    // texture, and the log names the lost file.
    skeletontest::writeFile(tempDir() + "lost.atlas", "lost.png\nsize: 2,2\nr\n  bounds: 0,0,2,2\n");
    auto lost = spAtlas::createFromFile(tempDir() + "lost.atlas");
    ASSERT_NE(lost, nullptr);
    EXPECT_FALSE(lost->getFirstPage()->texture);
    EXPECT_NE(lost->findRegion("r"), nullptr);
    EXPECT_TRUE(logContains("lost.png"));
}

TEST_F(AtlasTest, RunTimePagesAreOwnedAndFreedSafely)
{
    skeletontest::ModelFiles files = skeletontest::writeModel(tempDir());
    auto atlas = spAtlas::createFromFile(files.atlas);
    ASSERT_NE(atlas, nullptr);
    Texture2D* texture = atlas->getFirstPage()->texture.get();
    // Compared as a difference, because the texture may have other holders as well.
    const int before = int(texture->getReferenceCount());
    spAtlasPage* page = atlas->createPage("SelfAtlasPage");
    // Assigning the texture takes a reference, which is given back when the page is freed.
    page->texture = texture;
    EXPECT_EQ(int(texture->getReferenceCount()), before + 1);
    EXPECT_EQ(page->atlas, atlas.get());
    spAtlasRegion* red = atlas->findRegion("red");
    red->page = page;
    // Ends the page, so the pointer must not be used after this. Regions still pointing at it are
    // set to null, leaving none with a dangling page, and the page read from the file stays.
    atlas->freePage(page);
    EXPECT_EQ(int(texture->getReferenceCount()), before);
    EXPECT_EQ(red->page, nullptr);
    EXPECT_EQ(atlas->getPages().size(), 1u);
}

} // namespace
