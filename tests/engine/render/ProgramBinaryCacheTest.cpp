/*
 * Links small shader pairs several times and checks whether each link was compiled from source or
 * taken from the binary an earlier link stored on disk. A test links once to write the file, lets
 * the program go, may damage or replace the stored bytes, then links again and looks at the flag,
 * the log and the drawn pixels. That order matters: a program still held by a node or by the
 * program cache would hide the file from the next link. Every test therefore uses fragment text of
 * its own, and the fixture drops the program cache before and after each one.
 */
#include "RenderTestUtil.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/LinkedProgram.h"
#include "engine/render/ProgramBinaryCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using namespace engine;
using rendertest::near;

namespace {

// What orangeSource's shader outputs: 1.0, 128/255 and 0.0 scale to 255, 128 and 0.
const Color4B kOrange(255, 128, 0, 255);

// Each test's own fragment source, so no program another test keeps alive is shared.
std::string orangeSource(const std::string& tag)
{
    // The tag sits in a GLSL line comment, so it changes the source text without changing the
    // picture. The raw string starts with a line break, which ends that comment; without it the
    // precision line would be commented out too.
    return "// " + tag + R"(
precision mediump float;
void main() { gl_FragColor = vec4(1.0, 128.0 / 255.0, 0.0, 1.0); }
)";
}

std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes as stored on platforms that translate line ends. A file that
    // cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of this statement, so the bytes are flushed before
    // the next link opens the file.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class ProgramBinaryCacheTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GLProgramCache::destroyInstance();
        // An empty path means that nothing can be stored here. The skip is raised in SetUp, so the
        // test body does not run, while TearDown still does.
        if (programbinary::filePath("", "").empty()) {
            GTEST_SKIP() << "the driver keeps no program binaries";
        }
    }
    void TearDown() override
    {
        AppFixture::TearDown();
        GLProgramCache::destroyInstance();
    }

    const char* vertex() const { return GLProgram::positionColorVertexSource(); }

    // Links the pair once and lets it go, so the next link looks for its stored binary.
    bool linkedFromBinary(const std::string& fragment, const char* vertexSource = nullptr)
    {
        // The local shared pointer is the helper's only hold on the program and ends on return. A
        // failed link is recorded as a test failure and also reported as false.
        std::shared_ptr<LinkedProgram> program = LinkedProgram::obtain(
            vertexSource ? vertexSource : vertex(), fragment.c_str(), "Orange");
        EXPECT_NE(program, nullptr);
        return program && program->linkedFromBinary();
    }

    // A blue colour layer drawn by a program of these sources.
    Color4B drawnWith(const std::string& fragment)
    {
        // The layer is blue and the shader ignores the vertex colour, so an orange pixel proves
        // that this program did the drawing. Pixel (20, 20) is the middle of the 40 x 40 layer.
        GLProgram* program =
            GLProgram::createWithByteArrays(vertex(), fragment.c_str(), "Orange");
        EXPECT_NE(program, nullptr);
        if (!program) return Color4B();
        LayerColor* layer = LayerColor::create(Color4B(0, 0, 255, 255), 40.f, 40.f);
        layer->setGLProgram(program);
        rendertest::show(*this, layer);
        return readPixel(20, 20);
    }
};

TEST_F(ProgramBinaryCacheTest, APairLinkedOnceIsLinkedFromItsBinaryLaterAndDrawsTheSame)
{
    const std::string fragment = orangeSource("stored once");
    const std::string path = programbinary::filePath(vertex(), fragment.c_str());
    // The path is derived from the two sources alone, so it is known before anything is linked,
    // and no file may be there yet.
    EXPECT_FALSE(FileUtils::isRegularFile(path));

    EXPECT_FALSE(linkedFromBinary(fragment));
    ASSERT_TRUE(FileUtils::isRegularFile(path)) << path;
    // Searching backwards from position 0 can match only at the start, so this tests that the path
    // begins with the cache folder.
    EXPECT_EQ(path.rfind(tempDir() + "shader-cache/", 0), 0u) << path;

    EXPECT_TRUE(linkedFromBinary(fragment));
    EXPECT_TRUE(near(drawnWith(fragment), kOrange));
    // Other sources are not taken for these.
    EXPECT_FALSE(linkedFromBinary(orangeSource("stored once, changed")));
    EXPECT_NE(programbinary::filePath(vertex(), orangeSource("stored once, changed").c_str()),
              path);
}

TEST_F(ProgramBinaryCacheTest, AProgramFromItsBinaryDrawsEveryPixelAsCompiled)
{
    // The engine's texture-times-colour shaders as a pair of their own, so that this test alone
    // holds them: filtered, scaled, rotated, tinted and blended.
    const std::string vertex = GLProgram::defaultVertexSource();
    const std::string fragment =
        std::string("// pixels\n") + GLProgram::positionTextureColorFragmentSource();
    // Column 0 is fully transparent and the other columns have alpha 90, 140, 190 and 240 from top
    // to bottom, so the comparison covers blended edges as well as plain colours.
    const std::string file = rendertest::writePng(tempDir() + "ramp.png", 4, 4, [](int x, int y) {
        return Color4B(uint8_t(60 * x), uint8_t(60 * y), 200, uint8_t(x == 0 ? 0 : 90 + 50 * y));
    });
    auto draw = [&] {
        GLProgram* program =
            GLProgram::createWithByteArrays(vertex.c_str(), fragment.c_str(), "pixels");
        Node* root = Node::create();
        root->addChild(LayerColor::create(Color4B(40, 90, 10, 255), 200.f, 200.f));
        Sprite* plain = Sprite::create(file);
        Sprite* tinted = Sprite::create(file);
        // The lambda returns a value, so an ASSERT macro, which returns nothing, cannot be used
        // here.
        if (!program || !plain || !tinted) {
            ADD_FAILURE() << "the program or the test picture did not load";
            return Pixels();
        }
        plain->setGLProgram(program);
        plain->setScale(23.7f);
        plain->setPosition(Vec2(61.3f, 72.6f));
        root->addChild(plain);
        tinted->setGLProgram(program);
        tinted->setColor(Color3B(250, 120, 30));
        tinted->setOpacity(170);
        tinted->setScale(17.2f);
        tinted->setRotation(21.f);
        tinted->setPosition(Vec2(130.4f, 110.8f));
        root->addChild(tinted);
        rendertest::show(*this, root);
        return readPixelsRect(0, 0, 200, 200);
    };
    // This first drawing compiles the pair and leaves its binary on disk for the second one.
    const Pixels compiled = draw();
    // The next start: nothing holds the program any more, so it is linked again, from its binary.
    rendertest::show(*this, nullptr);
    // Both holders have to go: the empty scene shown above replaces the one with the sprites, and
    // this drops the shared cache.
    GLProgramCache::destroyInstance();
    EXPECT_TRUE(linkedFromBinary(fragment, vertex.c_str()));
    const Pixels fromBinary = draw();

    ASSERT_EQ(fromBinary.data.size(), compiled.data.size());
    // Counting the pixels that differ, rather than stopping at the first, shows in the failure
    // message how far the two pictures are apart.
    int differing = 0;
    for (size_t i = 0; i < compiled.data.size(); ++i) {
        const Color4B a = compiled.data[i], b = fromBinary.data[i];
        differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
    }
    EXPECT_EQ(differing, 0);
    // Two pictures of bare background would also be equal. The background's red is 40, and this
    // pixel lies at the middle of the plain sprite.
    EXPECT_NE(compiled.at(61, 72).r, 40) << "the sprite was not drawn";
}

TEST_F(ProgramBinaryCacheTest, ADamagedBinaryIsDroppedAndThePairCompiledAndStoredAgain)
{
    // One way to spoil a stored file: damage gets the whole file's bytes and returns what is
    // written back, and logged is the part of the message that tells this fault from the others.
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        const char* logged;
    };
    // The offsets follow the file's layout: the format in bytes 4 to 7, the payload length in 8 to
    // 11, the checksum in 16 to 23 and the payload from 24. The changed payload byte is at size /
    // 2 + 12, halfway between the header's end and the file's end: byte 524 of a 1024-byte file.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }, "shorter than its header"},
        {"cut in its header", [](std::string b) { return b.substr(0, 10); },
         "shorter than its header"},
        {"cut in its payload", [](std::string b) { return b.substr(0, b.size() - 7); },
         "length does not match"},
        {"another file", [](std::string b) { b[0] = 'P'; b[1] = 'N'; return b; },
         "not a shader binary"},
        {"one payload byte changed", [](std::string b) { b[b.size() / 2 + 12] ^= 0x5a; return b; },
         "checksum does not match"},
        {"a length of zero",
         [](std::string b) {
             for (int i = 8; i < 12; ++i) b[size_t(i)] = 0;
             return b;
         },
         "length does not match"},
        {"an unknown format",
         [](std::string b) {
             for (int i = 4; i < 8; ++i) b[size_t(i)] = char(0x7e);
             return b;
         },
         "format this driver does not take"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name goes into the source, so each case has a file of its own and starts with a
        // compile.
        const std::string fragment = orangeSource(std::string("damaged: ") + c.name);
        const std::string path = programbinary::filePath(vertex(), fragment.c_str());
        EXPECT_FALSE(linkedFromBinary(fragment));
        writeFile(path, c.damage(readFile(path)));
        // Clearing here limits the count of one message to the link that meets the damaged file.
        clearLog();

        EXPECT_FALSE(linkedFromBinary(fragment));
        EXPECT_EQ(logCount("stored shader binary"), 1);
        EXPECT_TRUE(logContains(c.logged));
        EXPECT_TRUE(linkedFromBinary(fragment)) << "stored again after the compile";
    }
}

TEST_F(ProgramBinaryCacheTest, ABinaryTheDriverRefusesIsDroppedAndThePairCompiled)
{
    const std::string fragment = orangeSource("refused");
    const std::string path = programbinary::filePath(vertex(), fragment.c_str());
    EXPECT_FALSE(linkedFromBinary(fragment));
    // Well formed for this cache (header and checksum made anew), but not the driver's bytes.
    std::string bytes = readFile(path);
    ASSERT_GT(bytes.size(), 24u);
    // The length stays as it was and only the content changes, so the length check still passes.
    for (size_t i = 24; i < bytes.size(); ++i) bytes[i] = char(i * 7);
    // This is 64-bit FNV-1a over the payload alone. It has to match the cache's own checksum, or
    // the file would be rejected before the driver sees it.
    unsigned long long sum = 14695981039346656037ull;
    for (size_t i = 24; i < bytes.size(); ++i) {
        sum ^= static_cast<unsigned char>(bytes[i]);
        sum *= 1099511628211ull;
    }
    // The checksum is stored low byte first: bits 0 to 7 in byte 16, bits 56 to 63 in byte 23.
    for (int i = 0; i < 8; ++i) bytes[size_t(16 + i)] = char((sum >> (8 * i)) & 0xff);
    writeFile(path, bytes);
    clearLog();

    EXPECT_FALSE(linkedFromBinary(fragment));
    EXPECT_TRUE(logContains("refused by the driver"));
    // The refused file has been replaced by a usable one during the compile before.
    EXPECT_TRUE(linkedFromBinary(fragment));
}

TEST_F(ProgramBinaryCacheTest, WithoutAFolderToStoreInProgramsStillLink)
{
    // A file where the cache's folder would be.
    writeFile(tempDir() + "shader-cache", "not a folder");
    const std::string fragment = orangeSource("no folder");
    EXPECT_FALSE(linkedFromBinary(fragment));
    EXPECT_FALSE(linkedFromBinary(fragment));
    EXPECT_FALSE(linkedFromBinary(orangeSource("no folder either")));
    // Three links found nowhere to store their binary, yet the message appears once, not once per
    // program.
    EXPECT_EQ(logCount("shader binaries are not stored"), 1);
    EXPECT_TRUE(near(drawnWith(fragment), kOrange));
}

} // namespace
