/*
 * Checks how picture files and raw pixels become Image objects and cached textures. The Image
 * tests cover refused files, premultiplied alpha, what is reported about alpha, and pixel buffers
 * taken over by a move. The texture tests cover filter and wrap rules, and sharing and purging in
 * the TextureCache that the fixture gets from the Director. The last four load with
 * `addImageAsync`, whose callbacks run while the main thread steps frames or sits in
 * `waitForAsyncLoads`; between them they check thread, number, order and survival across a purge.
 */
#include "RenderTestUtil.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <fstream>
#include <string>
#include <vector>
#include <thread>

using namespace engine;

namespace {

class ImageTextureCacheTest : public AppFixture {
protected:
    TextureCache* cache() { return Director::getInstance()->getTextureCache(); }
    // Binary mode keeps the `\r\n` in the PNG signature as written. The stream is a temporary that
    // closes at the end of its statement, so the file is complete when the path is returned.
    std::string writeBytes(const std::string& name, const std::string& bytes)
    {
        std::string path = tempDir() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // 4 x 4 is a power of two on both sides, which the mipmap part of the parameter test relies
    // on.
    std::string solid(const std::string& name, Color4B c)
    {
        return rendertest::writePng(tempDir() + name, 4, 4, [c](int, int) { return c; });
    }
};

TEST_F(ImageTextureCacheTest, BadPicturesLogOneLineAndFail)
{
    // The cases fail at different points: no file at all, a right PNG signature or JPEG start with
    // garbage behind it, and a text that has only the extension of a picture.
    struct Case {
        std::string file;
        std::string bytes; // empty: do not create the file
    } cases[] = {
        {"missing.png", ""},
        {"corrupt.png", std::string("\x89PNG\r\n\x1a\n", 8) + "garbage that is not a PNG stream"},
        {"corrupt.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "not really a jpeg at all"},
        {"text.png", "hello"},
    };
    for (const Case& c : cases) {
        std::string path = c.bytes.empty() ? tempDir() + c.file : writeBytes(c.file, c.bytes);
        // The same path goes through Image, the texture cache and Sprite in turn, with the log
        // cleared before each. One line per step means that no layer fails silently, that no two
        // layers report the same failure, and that a path which failed before is reported again.
        clearLog();
        Image* image = Image::create();
        EXPECT_FALSE(image->initWithImageFile(path)) << c.file;
        EXPECT_EQ(logCount(c.file), 1) << c.file;
        clearLog();
        EXPECT_EQ(cache()->addImage(path), nullptr) << c.file;
        EXPECT_EQ(logCount(c.file), 1) << c.file;
        clearLog();
        EXPECT_EQ(Sprite::create(path), nullptr) << c.file;
        EXPECT_EQ(logCount(c.file), 1) << c.file;
    }
}

TEST_F(ImageTextureCacheTest, PngLoadsPremultipliedTopRowFirstAndJpegRoundTrips)
{
    // Premultiplying scales the white pixel by its alpha, 255 * 64 / 255 = 64, so the first four
    // bytes are all 64. The opaque blue of row 1 follows unchanged; with the rows swapped, blue
    // would come first.
    std::string file = rendertest::writePng(tempDir() + "two.png", 1, 2, [](int, int y) {
        return y == 0 ? Color4B(255, 255, 255, 64) : Color4B(0, 0, 255, 255);
    });
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(file));
    EXPECT_TRUE(image->hasPremultipliedAlpha());
    const unsigned char* p = image->getData();
    EXPECT_TRUE(rendertest::near(Color4B(p[0], p[1], p[2], p[3]), Color4B(64, 64, 64, 64)));
    EXPECT_TRUE(rendertest::near(Color4B(p[4], p[5], p[6], p[7]), Color4B(0, 0, 255, 255)));

    // JPEG has no alpha channel, so the reloaded top pixel must be opaque although it was saved
    // from alpha 64. Colours are not compared, since JPEG is lossy.
    ASSERT_TRUE(image->saveToFile(tempDir() + "two.jpg"));
    Image* jpg = Image::create();
    ASSERT_TRUE(jpg->initWithImageFile(tempDir() + "two.jpg"));
    EXPECT_EQ(jpg->getWidth(), 1);
    EXPECT_EQ(jpg->getHeight(), 2);
    EXPECT_EQ(jpg->getData()[3], 255);
}

TEST_F(ImageTextureCacheTest, BitsPerPixelAndAlphaOfEachKindOfSource)
{
    Image* empty = Image::create();
    EXPECT_EQ(empty->getBitsPerPixel(), 0);
    EXPECT_FALSE(empty->hasAlpha());

    Image* source = Image::create();
    ASSERT_TRUE(source->initWithImageFile(solid("half.png", Color4B(200, 100, 50, 128))));
    // The source has alpha 128, yet saved with `true` even the PNG, a format that can hold alpha,
    // must load as opaque.
    ASSERT_TRUE(source->saveToFile(tempDir() + "opaque.png", true));
    ASSERT_TRUE(source->saveToFile(tempDir() + "photo.jpg", true));
    struct Case {
        std::string file;
        bool alpha;
    } cases[] = {{"half.png", true}, {"opaque.png", false}, {"photo.jpg", false}};
    for (const Case& c : cases) {
        Image* image = Image::create();
        ASSERT_TRUE(image->initWithImageFile(tempDir() + c.file)) << c.file;
        // Opaque pictures are held with four bytes per pixel too, so all three cases give 32 and
        // the fourth byte is filled with 255.
        EXPECT_EQ(image->getBitsPerPixel(), 32) << c.file;
        EXPECT_EQ(image->hasAlpha(), c.alpha) << c.file;
        if (!c.alpha) {
            EXPECT_EQ(image->getData()[3], 255) << c.file << ": opaque alpha byte";
        }
    }
    unsigned char raw[4] = {1, 2, 3, 4};
    Image* fromRaw = Image::create();
    ASSERT_TRUE(fromRaw->initWithRawData(raw, 4, 1, 1, 8, false));
    EXPECT_EQ(fromRaw->getBitsPerPixel(), 32);
    EXPECT_TRUE(fromRaw->hasAlpha());
}

TEST_F(ImageTextureCacheTest, TakenOverPixelsAreHeldOnceAndShortOnesRefused)
{
    std::vector<unsigned char> frame = {1, 2, 3, 4, 5, 6, 7, 8};
    // The address has to be taken before the move, because `frame` gives its buffer away there.
    const unsigned char* readBack = frame.data();
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithPixels(std::move(frame), 2, 1, false));
    EXPECT_EQ(image->getData(), readBack) << "the read-back itself, not a copy";
    EXPECT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getData()[7], 8);
    EXPECT_TRUE(image->hasAlpha());

    Image* longer = Image::create();
    // 1 x 2 pixels need 1 * 2 * 4 = 8 bytes. Of the 12 given, the surplus 4 do not count towards
    // the length.
    ASSERT_TRUE(longer->initWithPixels(std::vector<unsigned char>(12, 9), 1, 2, true));
    EXPECT_EQ(longer->getDataLen(), 8u);
    EXPECT_TRUE(longer->hasPremultipliedAlpha());

    Image* refused = Image::create();
    // 2 x 1 pixels need 8 bytes, so 7 are refused and the image stays without data. A 0 x 0
    // picture is refused as well, although an empty buffer matches its size exactly.
    EXPECT_FALSE(refused->initWithPixels(std::vector<unsigned char>(7, 0), 2, 1, false));
    EXPECT_EQ(refused->getData(), nullptr);
    EXPECT_FALSE(refused->initWithPixels(std::vector<unsigned char>(), 0, 0, false));
}

TEST_F(ImageTextureCacheTest, TextureDefaultsAndParameters)
{
    // Neither 3 nor 5 is a power of two. Plain OpenGL ES 2.0 gives such textures no mipmaps and no
    // repeat, so `generateMipmap` must fail and the later request for GL_REPEAT must leave the
    // wrap at clamp to edge.
    Texture2D* npot = cache()->addImage(
        rendertest::writePng(tempDir() + "npot.png", 3, 5, [](int, int) { return Color4B(); }));
    ASSERT_NE(npot, nullptr);
    EXPECT_EQ(npot->getTexParameters().minFilter, GLuint(GL_LINEAR));
    EXPECT_EQ(npot->getTexParameters().wrapS, GLuint(GL_CLAMP_TO_EDGE));
    EXPECT_FALSE(npot->hasMipmaps());
    EXPECT_FALSE(npot->generateMipmap());
    npot->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    EXPECT_EQ(npot->getTexParameters().wrapS, GLuint(GL_CLAMP_TO_EDGE));
    npot->setAliasTexParameters();
    EXPECT_EQ(npot->getTexParameters().magFilter, GLuint(GL_NEAREST));

    Texture2D* pot = cache()->addImage(solid("pot.png", Color4B::WHITE));
    ASSERT_NE(pot, nullptr);
    // The levels are built before a mipmap filter is set: in GL a texture with such a filter but
    // without its full set of levels is incomplete and does not sample its picture.
    EXPECT_TRUE(pot->generateMipmap());
    pot->setTexParameters({GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    EXPECT_EQ(pot->getTexParameters().wrapT, GLuint(GL_REPEAT));
    EXPECT_EQ(pot->getTexParameters().minFilter, GLuint(GL_LINEAR_MIPMAP_LINEAR));
}

TEST_F(ImageTextureCacheTest, SharesTexturesAndDropsOnlyUnusedOnes)
{
    std::string a = solid("a.png", Color4B::RED);
    std::string b = solid("b.png", Color4B::GREEN);
    Texture2D* ta = cache()->addImage(a);
    EXPECT_EQ(cache()->addImage(a), ta);
    EXPECT_EQ(cache()->getTextureForKey(a), ta);
    Texture2D* tb = cache()->addImage(b);
    // From here the sprite uses `ta`, while `tb` has no user besides the cache once temporary
    // references are gone. That is why a frame has to pass before the purge.
    RefPtr<Sprite> holder(Sprite::createWithTexture(ta));
    stepFrames(1); // the autorelease pool drains
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey(a), ta);
    // The purge has dropped the texture behind `tb`, so the pointer must not be followed any more;
    // only the key is looked up.
    EXPECT_EQ(cache()->getTextureForKey(b), nullptr);
    (void)tb;
    // Unlike the purge, removal by key forgets a texture that is still in use.
    cache()->removeTextureForKey(a);
    EXPECT_EQ(cache()->getTextureForKey(a), nullptr);
    EXPECT_EQ(holder->getTexture(), ta); // still alive through the sprite
}

TEST_F(ImageTextureCacheTest, AsyncLoadFinishesOnTheMainThread)
{
    std::string a = solid("async.png", Color4B::BLUE);
    const std::thread::id mainThread = std::this_thread::get_id();
    Texture2D* loaded = nullptr;
    bool missingAnswered = false;
    std::thread::id calledOn;
    cache()->addImageAsync(a, [&](Texture2D* t) {
        loaded = t;
        calledOn = std::this_thread::get_id();
    });
    cache()->addImageAsync(tempDir() + "nothing.png", [&](Texture2D* t) {
        missingAnswered = true;
        EXPECT_EQ(t, nullptr);
    });
    // Answers arrive while frames run, so the loop steps frames and sleeps to give the loads time.
    // It gives up after 200 rounds, about a second of sleep, so a lost answer fails the checks
    // below instead of hanging the test.
    for (int i = 0; i < 200 && !(loaded && missingAnswered); ++i) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(missingAnswered);
    // GL calls belong on the thread that has the context current, so a callback that uses its
    // texture has to run there.
    EXPECT_EQ(calledOn, mainThread);
    EXPECT_EQ(cache()->getTextureForKey(a), loaded);
    EXPECT_EQ(logCount("nothing.png"), 1);
}

TEST_F(ImageTextureCacheTest, WaitingForAsyncLoadsRunsEveryCallbackBeforeItReturns)
{
    std::vector<std::string> paths;
    // Twelve good pictures come first, then a path without a file, then a file with only a PNG
    // signature. The checks at the end find the two failures by counting back from the last slot.
    for (int i = 0; i < 12; ++i) paths.push_back(solid("wait" + std::to_string(i) + ".png", Color4B::RED));
    paths.push_back(tempDir() + "absent.png");
    paths.push_back(writeBytes("torn.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture"));
    std::vector<Texture2D*> answers(paths.size(), nullptr);
    std::vector<int> calls(paths.size(), 0);
    for (size_t i = 0; i < paths.size(); ++i) {
        // `i` is captured by value, so each callback writes to its own slot, and `calls` shows an
        // answer that is missing or given twice.
        cache()->addImageAsync(paths[i], [&answers, &calls, i](Texture2D* t) {
            answers[i] = t;
            ++calls[i];
        });
    }
    // No frame has run: all of it happens inside the wait.
    cache()->waitForAsyncLoads();
    EXPECT_EQ(cache()->getAsyncLoadCount(), 0u);
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i]);
        EXPECT_EQ(calls[i], 1);
        // This holds for the failures too: the callback gets null, and the cache has no entry
        // under that path.
        EXPECT_EQ(answers[i], cache()->getTextureForKey(paths[i]));
    }
    EXPECT_NE(answers[0], nullptr);
    EXPECT_EQ(answers[paths.size() - 2], nullptr);
    EXPECT_EQ(answers[paths.size() - 1], nullptr);
    EXPECT_EQ(logCount("absent.png"), 1);
    EXPECT_EQ(logCount("torn.png"), 1);

    // Nothing is answered twice by the frames after it.
    stepFrames(3);
    for (int n : calls) EXPECT_EQ(n, 1);
}

TEST_F(ImageTextureCacheTest, AsyncLoadOfACachedPictureSurvivesAPurgeBeforeItIsAnswered)
{
    // A scene change purges unused pictures between the request and its answer: a picture
    // asked for while the old screen still showed it must still arrive, and stay cached.
    std::string a = solid("held.png", Color4B::GREEN);
    // A bare pointer, so remembering the texture does not keep it alive and cannot hide a purge
    // that drops it.
    Texture2D* shown = nullptr;
    RefPtr<Texture2D> answered;
    {
        RefPtr<Sprite> oldScreen(Sprite::create(a));
        ASSERT_NE(oldScreen.get(), nullptr);
        shown = oldScreen->getTexture();
        cache()->addImageAsync(a, [&answered](Texture2D* t) { answered.reset(t); });
    }
    // The sprite's RefPtr has just gone out of scope; clearing the pool drops references still
    // waiting there. Apart from the cache, only the pending request can now keep the picture in
    // use during the purge.
    PoolManager::getInstance()->getCurrentPool()->clear();
    cache()->removeUnusedTextures();
    cache()->waitForAsyncLoads();
    ASSERT_NE(answered.get(), nullptr);
    // The same texture is expected, not a second one loaded from the file.
    EXPECT_EQ(answered.get(), shown);
    EXPECT_EQ(cache()->getTextureForKey(a), shown);
}

TEST_F(ImageTextureCacheTest, AsyncLoadsAreAnsweredInTheOrderAsked)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 40; ++i) {
        paths.push_back(rendertest::writePng(tempDir() + "many" + std::to_string(i) + ".png", 256, 256,
                                             [](int x, int y) { return Color4B(x, y, 0, 255); }));
    }
    std::vector<size_t> order;
    // All forty requests are made before the first frame is stepped, so many are pending together.
    // `order` collects request numbers as answers come in and must read 0, 1, 2 up to 39,
    // whichever picture is decoded first.
    for (size_t i = 0; i < paths.size(); ++i) {
        cache()->addImageAsync(paths[i], [&order, i](Texture2D* t) {
            EXPECT_NE(t, nullptr);
            order.push_back(i);
        });
    }
    for (int frame = 0; frame < 400 && order.size() < paths.size(); ++frame) {
        stepFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Checked before the loop, so that a run that timed out stops here and is not mistaken for a
    // correct order of fewer answers.
    ASSERT_EQ(order.size(), paths.size());
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], i);
    EXPECT_EQ(cache()->getAsyncLoadCount(), 0u);
}

} // namespace
