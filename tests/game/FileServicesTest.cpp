// The player's picture folders and the file helpers.
#include "manage/FileManager.h"
#include "util/FileUtility.h"

#include "support/TestApp.h"
#include "support/TestHost.h"

#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileServicesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        root = tempDir();
        // The tests add their own "/", so a second one would break the exact path comparisons.
        if (root.back() == '/') root.pop_back();
        Director::getInstance()->runWithScene(Scene::create());
        stepFrames(1);
    }

    // Creates missing parent folders, too. The default text "old" marks a file as untouched: a
    // picture saved over it no longer reads back as "old".
    void touch(const std::string& rel, const std::string& text = "old")
    {
        fs::path p = fs::path(root) / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A missing file reads as "", so it cannot pass for an "old" one.
    std::string read(const std::string& rel)
    {
        std::ifstream in(fs::path(root) / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // A 40 x 30 picture of one colour.
    RenderTexture* picture(Color4B colour)
    {
        auto* rt = RenderTexture::create(40, 30);
        auto* fill = LayerColor::create(colour, 40, 30);
        // Whatever is visited between begin and end is drawn into the texture; the layer has the
        // same 40 by 30 size and covers it fully.
        rt->beginWithClear(0, 0, 0, 0);
        fill->visit();
        rt->end();
        return rt;
    }

    // Whether the file is a PNG holding the new picture (not the "old" text).
    bool isNewPicture(const std::string& rel)
    {
        Image* image = Image::create();
        return image->initWithImageFile(root + "/" + rel) && image->getWidth() == 40;
    }

    std::string root;
};

} // namespace

TEST_F(FileServicesTest, NextPictureTakesTheNextNumberWithItsIcon)
{
    touch("crown/1.png");
    touch("crown/2.png");
    touch("crown/3.png");
    EXPECT_EQ(FileManager::getInstance()->checkFileCount(root + "/crown/"), 3);

    // The return value is the number the picture was saved under. The 0.5 scales only the icon: 40
    // by 30 becomes 20 by 15, while the picture itself stays 40 wide.
    EXPECT_EQ(FileManager::getInstance()->saveFile(picture(Color4B::RED), "crown", 0.5f, Vec2()), 4);
    EXPECT_TRUE(isNewPicture("crown/4.png"));
    Image* icon = Image::create();
    ASSERT_TRUE(icon->initWithImageFile(root + "/crown/icon/4.png"));
    EXPECT_EQ(icon->getWidth(), 20);
    EXPECT_EQ(icon->getHeight(), 15);
    // The number just used is stored, which is where the ring goes on once all the numbers are
    // taken.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("diyindex"), 4);
    for (const char* kept : {"crown/1.png", "crown/2.png", "crown/3.png"}) EXPECT_EQ(read(kept), "old");
}

TEST_F(FileServicesTest, NumberingNeverOverwritesAnExistingPictureWhileOneIsFree)
{
    touch("crown/1.png");
    touch("crown/2.png");
    touch("crown/4.png");
    // Three files exist, so counting plus one would give 4 and overwrite a picture. The first free
    // number, 3, is taken instead.
    EXPECT_EQ(FileManager::getInstance()->saveFile(picture(Color4B::BLUE), "crown", 1.f, Vec2()), 3);
    EXPECT_EQ(read("crown/4.png"), "old");
    EXPECT_TRUE(isNewPicture("crown/3.png"));
}

TEST_F(FileServicesTest, WithAllFiveTheRingOverwritesTheNextOneAcrossRuns)
{
    for (int n = 1; n <= 5; ++n) touch("crown/" + std::to_string(n) + ".png");
    // The last picture written was number 5, so the next one wraps round to 1 and the one after it
    // takes 2.
    FileManager::getInstance()->setInex(5);
    EXPECT_EQ(FileManager::getInstance()->saveFile(picture(Color4B::RED), "crown", 1.f, Vec2()), 1);
    EXPECT_TRUE(isNewPicture("crown/1.png"));
    // The new position goes to the store with each save, so a later run goes on from there.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("diyindex"), 1);
    EXPECT_EQ(FileManager::getInstance()->saveFile(picture(Color4B::RED), "crown", 1.f, Vec2()), 2);
    // Number 3 is next in the ring but has not had its turn, so it still holds the old text.
    EXPECT_EQ(read("crown/3.png"), "old");
}

TEST_F(FileServicesTest, EarringPicturesKeepTheirOwnRing)
{
    for (int n = 1; n <= 5; ++n) touch("earingDIY/" + std::to_string(n) + ".png");
    FileManager::getInstance()->setInex(2);
    // The two positions differ on purpose: going on from 3 gives 4, while taking the other ring's
    // 2 would give 3.
    FileManager::getInstance()->setEarDiyInex(3);
    EXPECT_EQ(FileManager::getInstance()->saveFile(picture(Color4B::RED), "earingDIY", 1.f, Vec2()), 4);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("eardiyindex"), 4);
    // Saving an earring picture must leave the other ring's position at 2.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("diyindex"), 2);
}

TEST_F(FileServicesTest, PictureListsHoldOnlyPngAndJpgInNumberOrderWithMatchingIcons)
{
    for (const char* f : {"crown/10.png", "crown/2.jpg", "crown/1.png", "crown/3.gif", "crown/sub/4.png",
                          "crown/icon/1.png", "crown/icon/2.jpg", "crown/icon/10.png"})
        touch(f);
    std::vector<std::string> pictures, icons;
    FileManager::getInstance()->loadFile(pictures, icons, "crown");
    // The .gif and the picture in the subfolder are left out. The order is by number: sorted as
    // text, 10.png would come before 2.jpg.
    EXPECT_EQ(pictures, (std::vector<std::string>{root + "/crown/1.png", root + "/crown/2.jpg", root + "/crown/10.png"}));
    // Each icon has the same index as its picture, so the two lists can be walked together.
    EXPECT_EQ(icons, (std::vector<std::string>{root + "/crown/icon/1.png", root + "/crown/icon/2.jpg",
                                               root + "/crown/icon/10.png"}));

    std::vector<std::string> none;
    // A folder that does not exist adds nothing to the list and is no error.
    FileManager::getInstance()->getFilesPathByDir(root + "/missing", none);
    EXPECT_TRUE(none.empty());
}

TEST_F(FileServicesTest, CountsAreStoredAsWholeNumbers)
{
    FileManager* files = FileManager::getInstance();
    files->setAddDiyNums(7);
    files->setEarDiyNums(2);
    EXPECT_EQ(files->getAddDiyNums(), 7);
    EXPECT_EQ(files->getEarDiyNums(), 2);
    // The count set as the int 7 can also be read from the store as a float.
    EXPECT_FLOAT_EQ(UserDefault::getInstance()->getFloatForKey("DiyNums"), 7.f);
    files->deleteFile("crown", 2);
    // This test made no crown/2.png, so only the log line with the built path is checked.
    EXPECT_TRUE(logContains("crown/2.png ===="));
}

TEST(FileUtilityPaths, DirectoriesOfPaths)
{
    struct Case {
        const char* path;
        const char* dir;
    };
    // A last "/" at index 0 or 1 leaves the path as it is.
    const Case cases[] = {{"/a/b.png", "/a"}, {"/b.png", "/b.png"}, {"a/b", "a/b"},  {"b.png", "b.png"},
                          {"", ""},           {"/a/b/c", "/a/b"},  {"ab/c", "ab"}, {"//x", "//x"},
                          {"/", "/"},         {"ab/", "ab"}};
    // Cuts at the last "/", which is dropped: in "/a/b.png" it stands at index 2 and leaves "/a",
    // while in "a/b" it stands at 1 and the path stays whole.
    for (const auto& c : cases) EXPECT_EQ(FileUtility::getFileDirectory(c.path), c.dir) << c.path;

    EXPECT_EQ(FileUtility::getFilePath(std::string("a"), std::string("b")), "a/b");
    // The separator is added only where the folder does not already end in one, so both calls give
    // the same path.
    EXPECT_EQ(FileUtility::getFilePath(std::string("a/"), std::string("b")), "a/b");
    char small[8];
    // "ab/cd" needs 5 characters and the closing zero, 6 of the 8 bytes.
    EXPECT_TRUE(FileUtility::getFilePath("ab", "cd", small, sizeof(small)));
    EXPECT_STREQ(small, "ab/cd");
    // "abcd/efgh" would need 10 bytes. The call fails and leaves an empty string, not a cut-off
    // path that might name another file.
    EXPECT_FALSE(FileUtility::getFilePath("abcd", "efgh", small, sizeof(small)));
    EXPECT_STREQ(small, "");
}

TEST_F(FileServicesTest, FilesAndFolders)
{
    const std::string dir = root + "/made/inner";
    // Only the last folder of a path is created, so callers have to build a deeper one level by
    // level.
    EXPECT_FALSE(FileUtility::createDirectory(dir.c_str())); // the parent is missing
    EXPECT_TRUE(FileUtility::createDirectory((root + "/made").c_str()));
    // A folder that is already there counts as success, so callers need not check first.
    EXPECT_TRUE(FileUtility::createDirectory((root + "/made").c_str())); // already there
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));
    EXPECT_TRUE(FileUtility::isDir(dir.c_str()));
    EXPECT_FALSE(FileUtility::isFile(dir.c_str()));

    EXPECT_FALSE(FileUtility::isFileExist(""));
    EXPECT_FALSE(FileUtility::createFile(""));
    touch("made/f.txt", "text");
    EXPECT_TRUE(FileUtility::isFileExist(root + "/made/f.txt"));
    // Creating a file that exists succeeds but empties it: "text" is gone afterwards.
    EXPECT_TRUE(FileUtility::createFile(root + "/made/f.txt"));
    EXPECT_EQ(read("made/f.txt"), "");
}

TEST_F(FileServicesTest, RemoveDirEmptiesNestedFoldersKeepsTheRootAndLeavesLinkTargets)
{
    touch("tree/a.png");
    touch("tree/sub/b.png");
    touch("tree/sub/deeper/c.png");
    touch("outside/keep.png");
    // The link stands inside the tree but points outside. It must be removed as a link; following
    // it would delete keep.png.
    fs::create_directory_symlink(fs::path(root) / "outside", fs::path(root) / "tree/link");
    FileUtility::removeDir(root + "/tree");
    EXPECT_TRUE(fs::is_directory(fs::path(root) / "tree"));
    // Folders below the root go together with their files, three levels deep here, while the root
    // itself stays as an empty folder.
    EXPECT_TRUE(fs::is_empty(fs::path(root) / "tree"));
    EXPECT_TRUE(fs::exists(fs::path(root) / "outside/keep.png"));

    touch("single.png");
    // Given a file instead of a folder, the call deletes the file itself.
    FileUtility::removeDir(root + "/single.png");
    EXPECT_FALSE(fs::exists(fs::path(root) / "single.png"));
}

TEST_F(FileServicesTest, ImageCountOfAnAssetFolderComesFromTheHost)
{
    touch("assets/content/icons/1.png");
    touch("assets/content/icons/2.png");
    touch("assets/content/icons/3.png");
    // The host takes root/assets as its asset folder, so the path asked for below is relative to
    // it and starts at "content".
    ASSERT_TRUE(testhost::start(root + "/assets", tempDir()));
    EXPECT_EQ(FileUtility::getImgFileCount("content/icons"), 3);
    EXPECT_FALSE(FileUtility::getStoragePath().empty());
}
