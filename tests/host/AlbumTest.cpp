// Saving a picture to the album: a real RGB JPEG under the storage root, named by the local
// time, the completion with the result, and the host's re-scan of the file.

#include "HostTestSupport.h"
#include "engine/base/Clock.h"
#include "engine/render/Image.h"
#include "host/jvm/HostControl.h"
#include "hostbridge/QVTInternalLibManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <jpeglib.h>

namespace hosttest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

// Each test gets a fixed clock and an emptied storage root of its own, so the saved file's full
// path can be written out in the expectations.
class Album : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetHost();
        // Saturday 2026-12-26, 21:05:07 local time, so the file name is known.
        std::tm local {};
        // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 mean December 2026.
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;
        local.tm_mday = 26;
        local.tm_hour = 21;
        local.tm_min = 5;
        local.tm_sec = 7;
        // A negative value lets mktime work out whether daylight saving applies, so the hour stays
        // 21 in the machine's own time zone.
        local.tm_isdst = -1;
        // mktime gives whole seconds and the clock is set in milliseconds; widening before the
        // multiplication keeps the product in 64 bits.
        engine::Clock::reset(static_cast<int64_t>(std::mktime(&local)) * 1000);
        // This has to follow resetHost, which points storage.root at the shared folder. Emptying
        // the folder matters too: a picture left by an earlier run would already hold the expected
        // name.
        _root = freshFolder("album-root");
        host::setSetting("storage.root", _root);
    }

    void TearDown() override { host::setSetting("storage.root", storageRoot()); }

    static engine::RefPtr<engine::Image> redImage(int w, int h)
    {
        // Four bytes per pixel: 16 by 8 needs 16 * 8 * 4 = 512. Converting w first makes the whole
        // product a size_t.
        std::vector<unsigned char> rgba(size_t(w) * h * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 220;
            rgba[i + 1] = 20;
            rgba[i + 2] = 30;
            // Half-transparent on purpose. JPEG has no alpha, and the save test expects the plain
            // colour: scaling red by alpha would give about 220 * 128 / 255 = 110, far outside its
            // tolerance.
            rgba[i + 3] = 128;
        }
        auto* image = engine::Image::create();
        EXPECT_TRUE(image->initWithRawData(rgba.data(), rgba.size(), w, h, 8, false));
        return engine::RefPtr<engine::Image>(image);
    }

    // ok stays false until a pixel has been read, so a file that can't be opened is told apart
    // from a black picture.
    struct JpegInfo {
        bool ok = false;
        int width = 0, height = 0, components = 0;
        unsigned char r = 0, g = 0, b = 0;
    };

    // Decodes just the first row and reports its first pixel, which is enough for the
    // single-colour pictures made by redImage.
    static JpegInfo readJpeg(const std::string& path)
    {
        JpegInfo info;
        FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            return info;
        }
        jpeg_decompress_struct cinfo {};
        jpeg_error_mgr jerr {};
        // The error manager must be in place before the decompressor is created, because creation
        // can already report errors through it.
        cinfo.err = jpeg_std_error(&jerr);
        jpeg_create_decompress(&cinfo);
        jpeg_stdio_src(&cinfo, file);
        if (jpeg_read_header(&cinfo, TRUE) == JPEG_HEADER_OK) {
            jpeg_start_decompress(&cinfo);
            info.width = int(cinfo.output_width);
            info.height = int(cinfo.output_height);
            // Taken from the file's header rather than from the decoded output, so 3 shows that
            // the file itself stores three channels.
            info.components = cinfo.num_components;
            std::vector<unsigned char> row(size_t(cinfo.output_width) * cinfo.output_components);
            unsigned char* rows[] = {row.data()};
            jpeg_read_scanlines(&cinfo, rows, 1);
            info.r = row[0];
            info.g = row[1];
            info.b = row[2];
            // Abort rather than finish: libjpeg treats finishing with rows still unread as an
            // error, and only one row was read.
            jpeg_abort_decompress(&cinfo);
            info.ok = true;
        }
        jpeg_destroy_decompress(&cinfo);
        std::fclose(file);
        return info;
    }

    std::string _root;
};

TEST_F(Album, SaveWritesAnRgbJpegNamedByTheLocalTimeAndAsksForTheRescan)
{
    auto image = redImage(16, 8);
    int calls = 0;
    bool result = false;
    QVTInternalLibManager::getInstance()->saveToAlbum(image.get(), [&](bool ok) { ++calls; result = ok; },
                                                      "Makeover");
    std::string expected = _root + "/Makeover/2026-12-26 21:05:07.jpg";
    // Checked straight after the call, so the completion must run before saveToAlbum returns; its
    // lambda also refers to locals of this test.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(result);
    ASSERT_TRUE(fs::exists(expected));
    JpegInfo jpeg = readJpeg(expected);
    ASSERT_TRUE(jpeg.ok);
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 8);
    EXPECT_EQ(jpeg.components, 3);
    // JPEG is lossy, so red may land anywhere from 208 to 232.
    EXPECT_NEAR(jpeg.r, 220, 12);
    EXPECT_NEAR(jpeg.g, 20, 12);
    EXPECT_NEAR(jpeg.b, 30, 12);
    EXPECT_THAT(host::recordsStartingWith("SystemFunction.refreshDCIM"),
                ElementsAre("SystemFunction.refreshDCIM(" + expected + ")"));
    EXPECT_EQ((fs::status(_root + "/Makeover").permissions() & fs::perms::others_write), fs::perms::none);
}

TEST_F(Album, TwoSavesWithinOneSecondBothKeepTheirPictures)
{
    auto image = redImage(4, 4);
    std::vector<bool> results;
    auto* lib = QVTInternalLibManager::getInstance();
    lib->saveToAlbum(image.get(), [&](bool ok) { results.push_back(ok); }, "Makeover");
    // The clock hasn't moved, so this save arrives at the same name and has to take the " (2)"
    // suffix, placed before the extension.
    lib->saveToAlbum(image.get(), [&](bool ok) { results.push_back(ok); }, "Makeover");
    EXPECT_THAT(results, ElementsAre(true, true));
    EXPECT_TRUE(fs::exists(_root + "/Makeover/2026-12-26 21:05:07.jpg"));
    EXPECT_TRUE(fs::exists(_root + "/Makeover/2026-12-26 21:05:07 (2).jpg"));
    EXPECT_EQ(host::recordsStartingWith("SystemFunction.refreshDCIM").size(), 2u);
}

TEST_F(Album, AnUnwritableRootReportsFailureAndStillAsksForTheRescan)
{
    // A regular file where a folder should be: no one, not even root, can write below it.
    std::string blocker = freshFolder("album-blocked") + "/file";
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    host::setSetting("storage.root", blocker + "/root");

    auto image = redImage(4, 4);
    int calls = 0;
    // Starts as true so that only a completion reporting false can satisfy the check below.
    bool result = true;
    QVTInternalLibManager::getInstance()->saveToAlbum(image.get(), [&](bool ok) { ++calls; result = ok; }, "Makeover");
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_THAT(host::recordsStartingWith("SystemFunction.refreshDCIM"),
                ElementsAre("SystemFunction.refreshDCIM(" + blocker + "/root/Makeover/2026-12-26 21:05:07.jpg)"));
}

TEST_F(Album, CreateDirectory)
{
    auto* lib = QVTInternalLibManager::getInstance();
    std::string base = freshFolder("mkdir");
    EXPECT_TRUE(lib->createDirectory((base + "/new").c_str()));
    EXPECT_TRUE(fs::is_directory(base + "/new"));
    EXPECT_TRUE(lib->createDirectory((base + "/new").c_str())) << "an existing folder";
    // One level is created per call: with "missing" absent, "missing/child" fails, and the check
    // below makes sure no parent was left behind.
    EXPECT_FALSE(lib->createDirectory((base + "/missing/child").c_str())) << "a missing parent";
    EXPECT_FALSE(fs::exists(base + "/missing"));
}

} // namespace
} // namespace hosttest
