// The texture cache's byte count, which the runner's frame statistics report per screen.

#include "RenderTestUtil.h"

#include "engine/director/Director.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

class TextureCacheBytesTest : public AppFixture {};

TEST_F(TextureCacheBytesTest, CountsFourBytesAPixelOfEveryCachedTextureOnce)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Textures cached earlier would add to the sum, so the count starts from an empty cache.
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTotalBytes(), 0u);
    auto grey = [](int, int) { return Color4B(128, 128, 128, 255); };
    std::string small = rendertest::writePng(tempDir() + "small.png", 4, 4, grey);
    std::string wide = rendertest::writePng(tempDir() + "wide.png", 30, 2, grey);
    ASSERT_NE(cache->addImage(small), nullptr);
    ASSERT_NE(cache->addImage(small), nullptr); // shared, not counted twice
    ASSERT_NE(cache->addImage(wide), nullptr);
    // The pixels are 16 + 60 = 76, so 304 bytes. The width of 30 is no power of two: padding it to
    // 32 would give 320. Removing the small texture takes off its 64 bytes and leaves 240.
    EXPECT_EQ(cache->getTotalBytes(), (4u * 4u + 30u * 2u) * 4u);
    cache->removeTextureForKey(small);
    EXPECT_EQ(cache->getTotalBytes(), 30u * 2u * 4u);
}

} // namespace
