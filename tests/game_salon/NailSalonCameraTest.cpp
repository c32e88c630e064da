// The salon's camera: one JPEG of the hand (without the screen's buttons and marks) in the
// album once the host grants the permission, nothing without the grant, a failed save that
// says so and frees the camera, and answers that come too late or for another request.

#include "NailSalonSupport.h"

#include "manage/GameHelper.h"
#include "util/FileUtility.h"

#include "engine/render/Image.h"

#include "host/jvm/HostControl.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

using namespace engine;
using namespace nailtest;
namespace fs = std::filesystem;
using ::testing::ElementsAre;

namespace {

class NailSalonCameraTest : public NailSalonFixture {
protected:
    static fs::path album() { return fs::path(FileUtility::getStoragePath()) / GameHelper::appTitle(); }
    static std::vector<fs::path> pictures()
    {
        std::vector<fs::path> found;
        // Before the first save the folder may not exist, and directory_iterator throws on a
        // missing folder; an empty list lets the tests assert that no picture was taken.
        if (!fs::is_directory(album())) return found;
        for (const auto& entry : fs::directory_iterator(album())) {
            if (entry.path().extension() == ".jpg") found.push_back(entry.path());
        }
        return found;
    }
    static std::vector<std::string> alerts() { return host::recordsStartingWith("SystemFunction.popAlertDialog("); }
    void pressCamera()
    {
        // A failure here returns from this helper only, so the calling test still goes on to its
        // own checks.
        ASSERT_TRUE(tapNode("btn_photo"));
        step(0.2f);
    }
};

TEST_F(NailSalonCameraTest, AGrantedPermissionSavesOneJpegOfTheHandAndSaysSo)
{
    openSalon();
    // Read off the screen before the press, so the JPEG is compared with what was really shown.
    const Color4B palm = readDesignPixel(Vec2(330.f, 250.f));
    pressCamera();
    EXPECT_THAT(host::recordsStartingWith("PermissionJNI.requestRuntimePermissions("),
                ElementsAre("PermissionJNI.requestRuntimePermissions(1, 0x800000)"));
    const std::vector<fs::path> saved = pictures();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_THAT(alerts(), ElementsAre("SystemFunction.popAlertDialog(Save Successfully!)"));
    EXPECT_FALSE(NailPresetScene::isSaving());

    RefPtr<Image> image(Image::create());
    ASSERT_TRUE(image->initWithImageFile(saved.front().string()));
    // The size checks must stop the test, since the arithmetic below would read outside the data
    // of a smaller picture.
    ASSERT_EQ(image->getWidth(), 640);
    ASSERT_EQ(image->getHeight(), 960);
    // Bytes per pixel: 1843200 bytes over 614400 pixels give 3, and 2457600 give 4.
    const int channels = int(image->getDataLen() / (640u * 960u));
    auto pixel = [&](int x, int designY) {
        // Design y counts up from the bottom while rows count down from the top: y 250 is row 709.
        const unsigned char* p = image->getData() + (size_t(960 - 1 - designY) * 640 + size_t(x)) * size_t(channels);
        return Color4B(p[0], p[1], p[2], 255);
    };
    EXPECT_TRUE(near(pixel(330, 250), palm, 16)) << "the hand, upright: " << text(pixel(330, 250));
    // The camera button is not in the picture: the background shows where it stands.
    EXPECT_FALSE(near(pixel(585, 808), Color4B(0x80, 0xc8, 0xff, 255), 30)) << text(pixel(585, 808));
}

TEST_F(NailSalonCameraTest, NoPictureWithoutTheGrantOrForAnotherRequestsAnswer)
{
    openSalon();
    host::setSetting("permission.mode", "deny");
    pressCamera();
    EXPECT_TRUE(pictures().empty());
    EXPECT_TRUE(alerts().empty());

    // A grant that answers another request is not the camera's.
    host::post("permission.answer", "2,true");
    step(0.2f);
    EXPECT_TRUE(pictures().empty());
    // The request number matches now, and the earlier denial has not used up the handler.
    host::post("permission.answer", "1,true");
    step(0.2f);
    EXPECT_EQ(pictures().size(), 1u);
}

TEST_F(NailSalonCameraTest, AFailedSaveSaysSoAndTheNextPressSavesAgain)
{
    openSalon();
    const std::string root = FileUtility::getStoragePath();
    // A plain file cannot hold folders, so a storage root beneath it makes the save fail.
    const std::string blocker = tempDir() + "blocker";
    std::FILE* f = std::fopen(blocker.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    host::setSetting("storage.root", blocker + "/root");
    pressCamera();
    EXPECT_THAT(alerts(), ElementsAre("SystemFunction.popAlertDialog(Save Failed!)"));
    EXPECT_FALSE(NailPresetScene::isSaving());

    host::setSetting("storage.root", root);
    pressCamera();
    EXPECT_EQ(pictures().size(), 1u);
    EXPECT_EQ(alerts().back(), "SystemFunction.popAlertDialog(Save Successfully!)");
}

TEST_F(NailSalonCameraTest, AnAnswerAfterTheSalonHasGoneTakesNoPicture)
{
    openSalon();
    host::setSetting("permission.mode", "late");
    host::setSetting("permission.lateSeconds", "1");
    pressCamera();
    EXPECT_TRUE(pictures().empty());
    salon->removeFromParent();
    // Cleared so that TearDown does not remove the departed screen again.
    salon = nullptr;
    // With the 0.2 s of the press this makes 1.7 s, well past the answer due at 1 s.
    step(1.5f);
    EXPECT_TRUE(pictures().empty());
    EXPECT_TRUE(alerts().empty());
}

} // namespace
