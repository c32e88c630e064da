// The mipmap levels built on the CPU: the box filter's rounding, sides that stop halving, and
// the same levels as the GL's own mipmap build, so a picture samples the same either way.

#include "RenderTestUtil.h"

#include "engine/render/GL.h"
#include "engine/render/MipmapLevels.h"
#include "engine/render/Texture2D.h"

#include <cstdlib>
#include <vector>

using namespace engine;

namespace {

// Takes ints so that the tables can hold plain numbers. Each is narrowed to a byte, so values have
// to lie in 0 to 255.
std::vector<unsigned char> pixels(std::initializer_list<int> values)
{
    return std::vector<unsigned char>(values.begin(), values.end());
}

// Level `level` of a texture, read through a framebuffer.
std::vector<unsigned char> readLevel(Texture2D* texture, int level, int w, int h)
{
    // `w` and `h` have to be the size of that level, not of the whole texture.
    std::vector<unsigned char> out(size_t(w) * h * 4);
    GLint previous = 0;
    // The framebuffer bound at this point is put back at the end, so a read in the middle of a
    // test does not redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), level);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE)) << "level " << level;
    // RGBA rows are a multiple of four bytes long, so this alignment adds no padding and the
    // pixels fill `out` exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    glDeleteFramebuffers(1, &fbo);
    // The raw calls above bypass the engine's record of GL state, which must not be relied on
    // afterwards.
    gl::invalidateStateCache();
    return out;
}

class MipmapLevelsTest : public AppFixture {};

TEST(MipmapHalving, EachPixelAveragesItsRowPairThenTheRowsRoundingHalvesUp)
{
    struct Case {
        const char* what;
        int width, height;
        std::vector<unsigned char> src;
        std::vector<unsigned char> expected;
    };
    const Case cases[] = {
        {"equal pixels stay", 2, 2, pixels({9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}), pixels({9, 9, 9, 9})},
        // (0+1+1)/2 = 1 and (0+0+1)/2 = 0, then (1+0+1)/2 = 1: rows first, each rounded.
        {"row pairs round before the rows", 2, 2, pixels({0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
         pixels({1, 0, 0, 0})},
        {"255 and 0 give 128", 2, 2, pixels({255, 0, 0, 255, 0, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255}),
         pixels({128, 0, 0, 255})},
        // A 4x1 row: only its pairs are averaged; the single row pairs with itself.
        {"a side of one stays one", 4, 1, pixels({10, 0, 0, 0, 20, 0, 0, 0, 30, 0, 0, 0, 41, 0, 0, 0}),
         pixels({15, 0, 0, 0, 36, 0, 0, 0})},
        {"a column of two", 1, 2, pixels({0, 1, 2, 3, 100, 101, 102, 103}), pixels({50, 51, 52, 53})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> out;
        // Each average is (a + b + 1) / 2 per channel. In the 4 x 1 case 10 and 20 give 15, while
        // 30 and 41 give 72 / 2 = 36; pairing that row with itself changes nothing.
        halveRgba(c.src.data(), c.width, c.height, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(MipmapLevelsTest, LevelsFromPixelsMatchTheGlBuild)
{
    const int side = 64;
    std::vector<unsigned char> level0(size_t(side) * side * 4);
    // A fixed seed repeats the same pixels on each run with the same library, so a mismatch can be
    // reproduced.
    std::srand(17);
    for (size_t i = 0; i < level0.size(); i += 4) {
        const int a = std::rand() & 255;
        // Scaling by alpha keeps each colour at or below it, as premultiplied pixels require: 200
        // at alpha 128 becomes 100.
        for (int c = 0; c < 3; ++c) level0[i + c] = static_cast<unsigned char>((std::rand() & 255) * a / 255);
        level0[i + 3] = static_cast<unsigned char>(a);
    }
    // Both textures start from the same bytes, so only the way the smaller levels are built can
    // make them differ.
    RefPtr<Texture2D> byGl(Texture2D::createWithData(level0.data(), level0.size(), side, side, true));
    RefPtr<Texture2D> byCpu(Texture2D::createWithData(level0.data(), level0.size(), side, side, true));
    ASSERT_TRUE(byGl && byCpu);
    ASSERT_TRUE(byGl->generateMipmap());
    ASSERT_TRUE(byCpu->generateMipmapFromPixels(level0.data(), level0.size()));
    EXPECT_TRUE(byCpu->hasMipmaps());
    // From 64 the loop visits levels 1 to 6 with sides 32, 16, 8, 4, 2 and 1, and ends when
    // halving gives 0. Bytes must match exactly, without tolerance.
    for (int level = 1, s = side / 2; s >= 1; ++level, s /= 2) {
        SCOPED_TRACE(level);
        EXPECT_EQ(readLevel(byCpu.get(), level, s, s), readLevel(byGl.get(), level, s, s));
    }
}

TEST_F(MipmapLevelsTest, RefusesOtherSizesAndShortData)
{
    // 6 * 4 * 4 = 96 bytes fill a 6 x 4 picture completely, so the refusal is due to the side of
    // 6, which is not a power of two.
    std::vector<unsigned char> data(size_t(6) * 4 * 4, 200);
    RefPtr<Texture2D> npot(Texture2D::createWithData(data.data(), data.size(), 6, 4, true));
    ASSERT_TRUE(npot);
    EXPECT_FALSE(npot->generateMipmapFromPixels(data.data(), data.size()));
    EXPECT_FALSE(npot->hasMipmaps());

    RefPtr<Texture2D> pot(Texture2D::createWithData(data.data(), data.size(), 4, 4, true));
    ASSERT_TRUE(pot);
    // A 4 x 4 picture needs 64 bytes: 10 are too few, and a null pointer is refused even with a
    // sufficient length.
    EXPECT_FALSE(pot->generateMipmapFromPixels(data.data(), 10));
    EXPECT_FALSE(pot->generateMipmapFromPixels(nullptr, data.size()));
    EXPECT_FALSE(pot->hasMipmaps());
    // Only the two refusals for missing data log this line; the one for the 6 x 4 size does not.
    EXPECT_EQ(logCount("mipmap source too short"), 2);
}

} // namespace
