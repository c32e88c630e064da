// Pictures from a pack anyone can change: paths that are not files, headers that claim more
// than the file holds, files cut short. Each is refused with one line, and nothing big is
// allocated on a header's word.
#include "RenderTestUtil.h"

#include "engine/render/Image.h"

#include <zlib.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

using namespace engine;

namespace {

std::string bigEndian32(uint32_t v)
{
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}

std::string pngChunk(const std::string& type, const std::string& data)
{
    std::string body = type + data;
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return bigEndian32(uint32_t(data.size())) + body + bigEndian32(uint32_t(crc));
}

// A PNG whose header says w x h, 8-bit RGBA, followed by `idat` as its only data.
std::string pngClaiming(uint32_t w, uint32_t h, const std::string& idat)
{
    std::string header = bigEndian32(w) + bigEndian32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", idat) + pngChunk("IEND", "");
}

class HostileImageTest : public AppFixture {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        std::string path = tempDir() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The bytes of a w x h JPEG as Image saves it (noise, so it does not compress to nothing).
    std::string jpeg(int w, int h, bool noise)
    {
        std::string path = rendertest::writePng(tempDir() + "source.png", w, h, [&](int x, int y) {
            unsigned v = noise ? (unsigned(x) * 2654435761u ^ unsigned(y) * 40503u) : 90u;
            return Color4B(v & 255, (v >> 8) & 255, (v >> 16) & 255, 255);
        });
        Image* image = Image::create();
        EXPECT_TRUE(image->initWithImageFile(path));
        EXPECT_TRUE(image->saveToFile(tempDir() + "source.jpg"));
        return read(tempDir() + "source.jpg");
    }
    // `bytes` with the first frame header's size set to w x h.
    static std::string withJpegSize(std::string bytes, unsigned w, unsigned h)
    {
        size_t sof = bytes.find("\xFF\xC0");
        EXPECT_NE(sof, std::string::npos);
        bytes[sof + 5] = char(h >> 8);
        bytes[sof + 6] = char(h);
        bytes[sof + 7] = char(w >> 8);
        bytes[sof + 8] = char(w);
        return bytes;
    }
    // Loads the file, expecting a refusal: one log line naming it and saying `why`.
    void expectRefused(const std::string& path, const std::string& why)
    {
        SCOPED_TRACE(path);
        clearLog();
        Image* image = Image::create();
        EXPECT_FALSE(image->initWithImageFile(path));
        EXPECT_EQ(image->getData(), nullptr);
        EXPECT_EQ(logCount(path), 1);
        EXPECT_EQ(logCount(why), 1);
    }
};

TEST_F(HostileImageTest, APathThatIsNotARegularFileIsRefusedWithoutWaiting)
{
    std::string folder = tempDir() + "folder.png";
    std::string pipe = tempDir() + "pipe.png";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    expectRefused(folder, "a folder, not a file");
    expectRefused(pipe, "not a regular file"); // opening it for reading would wait for a writer
}

TEST_F(HostileImageTest, HeadersClaimingMoreThanATextureOrTheFileHoldsAreRefusedBeforeDecoding)
{
    uLongf packedSize = compressBound(64);
    std::string packed(packedSize, '\0');
    std::string zeros(64, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(zeros.data()), zeros.size());
    packed.resize(packedSize);
    std::string hugePng = pngClaiming(16384, 16384, packed);
    ASSERT_LT(hugePng.size(), 100u);
    expectRefused(write("huge.png", hugePng), "claims more pixels than its data can hold");
    expectRefused(write("wide.png", pngClaiming(20000, 1, packed)), "Invalid IHDR data");

    std::string small = jpeg(16, 16, true);
    expectRefused(write("huge.jpg", withJpegSize(small, 9232, 63461)), "unsupported size");
    expectRefused(write("big.jpg", withJpegSize(small, 4000, 4000)),
                  "claims more pixels (4000x4000) than its data can hold");
}

TEST_F(HostileImageTest, TheLimitsLeaveRealPicturesAlone)
{
    // Flat colours pack as tightly as their encoders can: the limits must still let them in.
    rendertest::writePng(tempDir() + "flat.png", 2048, 2048,
                         [](int, int) { return Color4B(10, 20, 30, 255); });
    Image* png = Image::create();
    ASSERT_TRUE(png->initWithImageFile(tempDir() + "flat.png"));
    EXPECT_EQ(png->getWidth(), 2048);

    std::string flat = jpeg(1024, 1024, false);
    Image* jpg = Image::create();
    ASSERT_TRUE(jpg->initWithImageFile(write("flat.jpg", flat)));
    EXPECT_EQ(jpg->getHeight(), 1024);
}

TEST_F(HostileImageTest, AJpegCutShortIsRefusedWithOneLine)
{
    std::string whole = jpeg(64, 64, true);
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(write("whole.jpg", whole)));
    for (size_t keep : {whole.size() / 2, whole.size() - 2}) {
        expectRefused(write("cut" + std::to_string(keep) + ".jpg", whole.substr(0, keep)),
                      "is truncated");
    }
}

} // namespace
