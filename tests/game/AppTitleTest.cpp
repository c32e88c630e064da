// The app's title as a setting: the photo album and the e-mailed picture are named after it.
#include "manage/GameHelper.h"
#include "util/FileUtility.h"

#include "support/TestApp.h"

#include "host/jvm/HostControl.h"

#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <string>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Follows the app title from GameHelper into the names built from it: the album folder a photo is
// saved in and the picture file attached to an e-mail. The tests set or read the title, hand
// GameHelper a small red layer, then look under the storage root or in the host's record of calls.
// The title is shared by the whole process, so TearDown puts the default back before the base
// fixture goes down.
class AppTitleTest : public SceneFixture {
protected:
    bool withHost() const override { return true; }
    // The title lives for the whole process: every test leaves the default behind.
    void TearDown() override
    {
        GameHelper::setAppTitle(GameHelper::kDefaultAppTitle);
        SceneFixture::TearDown();
    }
    LayerColor* model()
    {
        auto* layer = LayerColor::create(Color4B(255, 0, 0, 255), 100, 100);
        scene->addChild(layer);
        return layer;
    }
    // The pictures in the album folder of that name under the storage root.
    int albumPictures(const std::string& album) const
    {
        const fs::path folder = fs::path(FileUtility::getStoragePath()) / album;
        // directory_iterator throws on a path that is not there, so an album never made counts as
        // 0 pictures.
        if (!fs::is_directory(folder)) return 0;
        int count = 0;
        for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().extension() == ".jpg";
        return count;
    }
};

} // namespace

TEST_F(AppTitleTest, DefaultIsAReadableTitleNotTheViewsCodeName)
{
    EXPECT_EQ(GameHelper::appTitle(), "Makeover Romance");
    ASSERT_NE(GameHelper::getInstance()->takePhoto({model()}, Size(320, 480), false, nullptr), nullptr);
    // One frame runs before the album is counted, so work left for the next frame is done by then.
    stepFrames(1);
    EXPECT_EQ(albumPictures("Makeover Romance"), 1);
}

TEST_F(AppTitleTest, AlbumAndEmailedPictureTakeTheTitleSet)
{
    GameHelper::setAppTitle("Date Night");
    ASSERT_NE(GameHelper::getInstance()->takePhoto({model()}, Size(320, 480), false, nullptr), nullptr);
    stepFrames(1);
    EXPECT_EQ(albumPictures("Date Night"), 1);

    GameHelper::getInstance()->sendEmail(model(), Size(200, 200));
    EXPECT_TRUE(fs::exists(fs::path(FileUtility::getStoragePath()) / "Date Night.png"));
    // The loop below checks nothing when there are no records, so the count has to be checked
    // first.
    EXPECT_EQ(host::recordsStartingWith("SystemFunction.sendEmailAndFilePic(").size(), 1u);
    for (const std::string& r : host::recordsStartingWith("SystemFunction.sendEmailAndFilePic("))
        EXPECT_NE(r.find("Date Night.png"), std::string::npos) << r;
}

TEST_F(AppTitleTest, TitleThatCannotNameAFolderIsRefused)
{
    GameHelper::setAppTitle("Date Night");
    for (const char* bad : {"", "a/b", "..", "."}) {
        SCOPED_TRACE(bad);
        GameHelper::setAppTitle(bad);
        EXPECT_EQ(GameHelper::appTitle(), "Date Night");
    }
    // One log line for each of the four refused titles.
    EXPECT_EQ(logCount("cannot name a folder"), 4);
}
