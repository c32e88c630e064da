/*
 * Writes small property lists and PNG sheets to a temporary folder, loads them through the shared
 * sprite frame cache, and checks the frames by their getters and by pixels read back from the
 * screen. The raw-string lists hold the same kind of frame data in three layouts, numbered 0, 2
 * and 3. A list names its texture or relies on its own file name, so the PNG is written before the
 * list is loaded. Probe positions follow from a sprite's corner at (100, 100) and a scale of 10.
 */
#include "RenderTestUtil.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

#include <fstream>

using namespace engine;
using rendertest::near;

namespace {

class SpriteFrameCacheTest : public AppFixture {
protected:
    // The cache is a singleton that outlives the fixture object, so its frames are dropped here by
    // hand; a later test could otherwise find a name such as "red.png" that it did not load. This
    // happens before the base class takes its own state down.
    void TearDown() override
    {
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        AppFixture::TearDown();
    }
    std::string write(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, destroyed at the end of this statement. The text is therefore
        // flushed and the file closed before the path is returned to a caller that loads it at
        // once.
        std::ofstream(tempDir() + name) << text;
        return tempDir() + name;
    }
    // 8 x 4 sheet: left 4 x 4 red, right 4 x 4 green.
    void sheet()
    {
        rendertest::writePng(tempDir() + "sheet.png", 8, 4, [](int x, int) {
            return x < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
        });
    }
};

// The green entry uses values that differ from each other, so a getter returning the wrong field
// would show. Its {2,4} is the upright size; being rotated, it covers 4 x 2 pixels of the sheet, x
// 4 to 7 and y 0 to 1. Its source size of 6 x 8 is larger than the stored rectangle, which makes
// the offset of (1, -1) meaningful.
const char* kFormat2 = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>red.png</key><dict>
      <key>frame</key><string>{{0,0},{4,4}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{4,4}</string>
    </dict>
    <key>green.png</key><dict>
      <key>frame</key><string>{{4,0},{2,4}}</string>
      <key>offset</key><string>{1,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{6,8}</string>
    </dict>
  </dict>
  <key>metadata</key><dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict></plist>)";

// This layout spells out separate numbers instead of brace strings and has no texture name in its
// metadata, so the loader must derive sheet0.png from sheet0.plist.
const char* kFormat0 = R"(<plist><dict>
  <key>frames</key><dict>
    <key>old.png</key><dict>
      <key>x</key><integer>4</integer><key>y</key><integer>0</integer>
      <key>width</key><integer>4</integer><key>height</key><integer>4</integer>
      <key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>4</integer><key>originalHeight</key><integer>4</integer>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>0</integer></dict>
</dict></plist>)";

// Here the frame keys have other names than in format 2, and one frame carries a second name in
// its aliases array.
const char* kFormat3 = R"(<plist><dict>
  <key>frames</key><dict>
    <key>new.png</key><dict>
      <key>aliases</key><array><string>alias.png</string></array>
      <key>spriteOffset</key><string>{0,0}</string>
      <key>spriteSize</key><string>{4,4}</string>
      <key>spriteSourceSize</key><string>{4,4}</string>
      <key>textureRect</key><string>{{0,0},{4,4}}</string>
      <key>textureRotated</key><false/>
    </dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>3</integer>
    <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

// The three lists are loaded into the same cache one after another without clearing it, so the
// removal at the end can show that frames from another list survive.
TEST_F(SpriteFrameCacheTest, ReadsFramesOfEveryFormat)
{
    sheet();
    SpriteFrameCache* c = SpriteFrameCache::getInstance();
    ASSERT_TRUE(c->addSpriteFramesWithFile(write("sheet.plist", kFormat2)));
    SpriteFrame* green = c->getSpriteFrameByName("green.png");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->getRect(), Rect(4, 0, 2, 4));
    EXPECT_TRUE(green->isRotated());
    EXPECT_EQ(green->getOffset(), Vec2(1, -1));
    EXPECT_EQ(green->getOriginalSize(), Size(6, 8));
    EXPECT_EQ(green->getTexture()->getPixelsWide(), 8);

    // Format 0 takes the texture named after the list.
    write("sheet0.plist", kFormat0);
    // The colours do not matter because no pixel of this sheet is read, but the file must exist
    // before the list is loaded.
    rendertest::writePng(tempDir() + "sheet0.png", 8, 4, [](int, int) { return Color4B(); });
    ASSERT_TRUE(c->addSpriteFramesWithFile(tempDir() + "sheet0.plist"));
    EXPECT_EQ(c->getSpriteFrameByName("old.png")->getRect(), Rect(4, 0, 4, 4));

    ASSERT_TRUE(c->addSpriteFramesWithFile(write("sheet3.plist", kFormat3)));
    // Comparing pointers shows that the alias leads to the same frame object, not to an equal
    // copy.
    EXPECT_EQ(c->getSpriteFrameByName("alias.png"), c->getSpriteFrameByName("new.png"));

    // Removal goes by list, not by texture: new.png disappears while red.png stays, although both
    // lists name sheet.png.
    c->removeSpriteFramesFromFile(tempDir() + "sheet3.plist");
    EXPECT_EQ(c->getSpriteFrameByName("new.png"), nullptr);
    EXPECT_NE(c->getSpriteFrameByName("red.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SpriteShowsItsFrame)
{
    sheet();
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        write("sheet.plist", kFormat2)));
    Sprite* s = Sprite::createWithSpriteFrameName("red.png");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("red.png")));
    // Nearest filtering keeps the green half of the sheet from bleeding into the right edge of the
    // enlarged red frame.
    s->getTexture()->setAliasTexParameters();
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(100.f, 100.f);
    s->setScale(10.f);
    rendertest::show(*this, s);
    // The 4 x 4 frame covers 100 to 140 on both axes, so (120, 120) is inside it. The point (145,
    // 120) lies just outside and must be black; had the whole 8-pixel sheet been drawn, it would
    // reach 180 and show green there.
    EXPECT_TRUE(near(readPixel(120, 120), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(145, 120), Color4B(0, 0, 0, 255)));

    s->setSpriteFrame("green.png");
    // The content size is the untrimmed source size, 6 x 8, not the 2 x 4 of the stored rectangle.
    EXPECT_EQ(s->getContentSize(), Size(6, 8));
    // An unknown name logs one line and leaves the sprite as it was, so the rectangle and the
    // rotation checked next are still those of green.png. Creating a sprite from an unknown name
    // gives null instead.
    s->setSpriteFrame("unknown.png");
    EXPECT_EQ(logCount("unknown.png"), 1);
    EXPECT_EQ(s->getTextureRect(), Rect(4, 0, 2, 4));
    SpriteFrame* now = s->getSpriteFrame();
    EXPECT_TRUE(now->isRotated());
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RotatedFrameShowsUpright)
{
    // A 2 x 4 picture (top half blue, bottom half red; top-left pixel white) stored turned 90
    // degrees clockwise as the 4 x 2 sheet: its top lands on the right.
    rendertest::writePng(tempDir() + "rot.png", 4, 2, [](int x, int y) {
        // An upright pixel in column c and row r, counted from the top, is stored at x = 3 - r, y
        // = c. The top-left pixel (0, 0) therefore lands at (3, 0), and rows 0 and 1 fill the
        // columns x = 3 and x = 2, which are blue.
        if (x == 3 && y == 0) return Color4B(255, 255, 255, 255);
        return x >= 2 ? Color4B(0, 0, 255, 255) : Color4B(255, 0, 0, 255);
    });
    const char* list = R"(<plist><dict><key>frames</key><dict>
      <key>turned.png</key><dict>
        <key>frame</key><string>{{0,0},{2,4}}</string>
        <key>offset</key><string>{0,0}</string>
        <key>rotated</key><true/>
        <key>sourceSize</key><string>{2,4}</string></dict></dict>
      <key>metadata</key><dict><key>format</key><integer>2</integer>
        <key>textureFileName</key><string>rot.png</string></dict></dict></plist>)";
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(write("rot.plist", list)));
    Sprite* s = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(s, nullptr);
    // The size is the upright 2 x 4, although the sheet holds the picture as 4 x 2.
    EXPECT_EQ(s->getContentSize(), Size(2, 4));
    s->getTexture()->setAliasTexParameters();
    s->setAnchorPoint(Vec2::ZERO);
    s->setPosition(100.f, 100.f);
    s->setScale(10.f);
    rendertest::show(*this, s);
    // The sprite covers x 100 to 120 and y 100 to 140, with y counted upwards. Point (105, 135) is
    // column 0 of the top row, the white pixel; (115, 125) is column 1 of the second row, stored
    // at (2, 1), so blue. Turning the wrong way would put red at the top.
    EXPECT_TRUE(near(readPixel(105, 135), Color4B(255, 255, 255, 255))); // top-left
    EXPECT_TRUE(near(readPixel(115, 125), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(readPixel(105, 105), Color4B(255, 0, 0, 255)));
    EXPECT_TRUE(near(readPixel(115, 115), Color4B(255, 0, 0, 255)));
}

TEST_F(SpriteFrameCacheTest, MalformedListsLogOneLineAndAddNothing)
{
    // The sheet has to exist so that the two lists with bad frame numbers cannot fail merely for
    // want of a texture.
    sheet();
    // Each row fails for its own reason: cut-off XML, no frames, no XML at all, an unknown format,
    // or an unusable number. Converting NaN or 1e40 to an int is undefined in C++, and 1e99 fits a
    // double but exceeds the float maximum of about 3.4e38. The format rows have an empty frames
    // dictionary, which leaves the format as the cause of the refusal.
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"broken.plist", "<plist><dict><key>frames</key><dict><key>a"},
        {"noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"notxml.plist", "{ \"frames\": 1 }"},
        {"badformat.plist", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                            "<key>format</key><integer>9</integer></dict></dict></plist>"},
        // Numbers that are no int or float: refused, never converted.
        {"nanformat.plist", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                            "<key>format</key><real>nan</real></dict></dict></plist>"},
        {"hugeformat.plist", "<plist><dict><key>frames</key><dict/><key>metadata</key><dict>"
                             "<key>format</key><real>1e40</real></dict></dict></plist>"},
        {"nanframe.plist", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
                           "<key>frame</key><string>{{0,0},{-nan,4}}</string></dict></dict>"
                           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
                           "<key>textureFileName</key><string>sheet.png</string>"
                           "</dict></dict></plist>"},
        {"infframe.plist", "<plist><dict><key>frames</key><dict><key>a.png</key><dict>"
                           "<key>x</key><real>0</real><key>y</key><real>0</real>"
                           "<key>width</key><real>1e99</real><key>height</key><real>4</real>"
                           "</dict></dict><key>metadata</key><dict><key>textureFileName</key>"
                           "<string>sheet.png</string></dict></dict></plist>"},
    };
    for (const Case& c : cases) {
        clearLog();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(write(c.name, c.text)));
        // The log line must contain the file name, and exactly one may do so; the name is also
        // streamed so that a failure tells which row broke.
        EXPECT_EQ(logCount(c.name), 1) << c.name;
    }
    clearLog();
    // A list that does not exist follows the same contract as a malformed one: false and one log
    // line.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(tempDir() + "none.plist"));
    EXPECT_EQ(logCount("none.plist"), 1);
}

} // namespace
