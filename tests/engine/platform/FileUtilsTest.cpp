/*
 * Checks how names turn into full paths and how files and folders are read, listed, written and
 * removed, using a small tree in the temporary folder. The tree holds same.txt in two folders and
 * in the root, each with different text, so the path or content found tells which place won.
 * Search paths are tried in order before the root, and lookups are cached until purged. The tests
 * work on the shared FileUtils instance, so set-up gives it the root and the search paths anew
 * each time.
 */
#include "support/TestApp.h"

#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Creates missing parent folders and replaces an existing file. The path needs a folder part, as
// that is what gets created.
void writeFile(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class FileUtilsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The closing slash matters, because names are appended to it directly.
        root = tempDir() + "root/";
        writeFile(root + "a/same.txt", "from a");
        writeFile(root + "b/same.txt", "from b");
        writeFile(root + "same.txt", "from root");
        writeFile(root + "only-root.txt", "root only");
        writeFile(root + "b/my file, v2.txt", "spaces and commas");
        writeFile(root + "content/launcher/1.png", "frame one");
        std::filesystem::create_directories(root + "a/folder");
        files = FileUtils::getInstance();
        files->setDefaultResourceRootPath(root);
        // One path has a closing slash and the other doesn't; both must end up in the same form.
        files->setSearchPaths({"a/", "b"});
    }

    std::string root;
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, RelativeNamesResolveThroughSearchPathsInOrderThenTheRoot)
{
    // same.txt exists in three places and the copy in a/ wins. only-root.txt is in neither search
    // path and falls through to the root, and a name found nowhere gives an empty string.
    struct Case {
        const char* name;
        std::string expected;
    } cases[] = {
        {"same.txt", root + "a/same.txt"},
        {"only-root.txt", root + "only-root.txt"},
        {"my file, v2.txt", root + "b/my file, v2.txt"},
        {"content/launcher/1.png", root + "content/launcher/1.png"},
        {"missing.txt", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
    }
    EXPECT_EQ(files->getStringFromFile("same.txt"), "from a");
    EXPECT_EQ(files->getStringFromFile("my file, v2.txt"), "spaces and commas");
    EXPECT_TRUE(files->isFileExist("my file, v2.txt"));
    // This is the real name cut off at the comma, so finding it would mean that names are split
    // there.
    EXPECT_FALSE(files->isFileExist("my file"));
}

TEST_F(FileUtilsTest, SearchPathsAreFullPathsKeptInOrderWithoutDuplicates)
{
    // "b/" equals the "b" given in set-up once the slash is added, so the list doesn't grow.
    // "/abs/path" is absolute and is kept without the root in front.
    files->addSearchPath("b/");
    files->addSearchPath("/abs/path");
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{root + "a/", root + "b/", "/abs/path/"}));

    // The second argument puts the new path ahead of the existing ones.
    files->addSearchPath("c/", true);
    EXPECT_EQ(files->getSearchPaths().front(), root + "c/");
}

TEST_F(FileUtilsTest, AddingAtTheFrontOrTheBackChangesWhichCopyWins)
{
    // An empty list leaves just the root to search.
    files->setSearchPaths({});
    EXPECT_EQ(files->fullPathForFilename("same.txt"), root + "same.txt");
    files->addSearchPath("b/");
    EXPECT_EQ(files->fullPathForFilename("same.txt"), root + "b/same.txt");
    // Added at the back, so b/ is still asked first.
    files->addSearchPath("a/");
    EXPECT_EQ(files->fullPathForFilename("same.txt"), root + "b/same.txt");
    files->addSearchPath("a/", true); // already there: stays second
    EXPECT_EQ(files->fullPathForFilename("same.txt"), root + "b/same.txt");
    // Setting the whole list replaces the old order, which adding a known path again does not.
    files->setSearchPaths({"a/", "b/"});
    EXPECT_EQ(files->fullPathForFilename("same.txt"), root + "a/same.txt");
}

TEST_F(FileUtilsTest, AbsolutePathsPassThroughWhenTheyExist)
{
    std::string absolute = root + "b/my file, v2.txt";
    EXPECT_EQ(files->fullPathForFilename(absolute), absolute);
    EXPECT_EQ(files->getStringFromFile(absolute), "spaces and commas");
    // An absolute path that doesn't exist gives an empty string rather than the path itself.
    EXPECT_EQ(files->fullPathForFilename(root + "nope.txt"), "");
}

TEST_F(FileUtilsTest, ChangingTheRootMovesRelativeSearchPaths)
{
    std::string other = tempDir() + "other/";
    writeFile(other + "a/same.txt", "other a");
    // The search path "a/" is not set again here, yet it now leads into the new root.
    files->setDefaultResourceRootPath(other);
    EXPECT_EQ(files->getStringFromFile("same.txt"), "other a");
    EXPECT_EQ(files->fullPathForFilename("only-root.txt"), "");
}

TEST_F(FileUtilsTest, AFileAddedEarlierInTheListIsFoundAfterPurgingTheCache)
{
    files->setSearchPaths({"a/", "b/"});
    // This lookup puts the copy in b/ into the cache. The newer file in a/ comes earlier in the
    // search order and is certain to be seen only after the purge.
    EXPECT_EQ(files->fullPathForFilename("my file, v2.txt"), root + "b/my file, v2.txt");
    writeFile(root + "a/my file, v2.txt", "newer");
    files->purgeCachedEntries();
    EXPECT_EQ(files->getStringFromFile("my file, v2.txt"), "newer");
}

TEST_F(FileUtilsTest, MissingFilesReadAsEmptyWithOneLogLineNamingThem)
{
    EXPECT_EQ(files->getStringFromFile("sounds/none.mp3"), "");
    EXPECT_TRUE(files->getDataFromFile("sounds/none.mp3").empty());
    // One line for each of the two reads above.
    EXPECT_EQ(logCount("sounds/none.mp3"), 2);
    EXPECT_FALSE(files->isFileExist(""));
}

TEST_F(FileUtilsTest, DirectoriesAreTellApartFromFiles)
{
    // The folder is found through the search path a/, just as a file would be.
    EXPECT_TRUE(files->isDirectoryExist("folder"));
    EXPECT_FALSE(files->isFileExist("folder"));
    EXPECT_FALSE(files->isDirectoryExist("same.txt"));
    std::vector<std::string> listed = files->listFiles("a");
    // Entries are full paths, and a closing slash marks a folder.
    EXPECT_EQ(listed, (std::vector<std::string>{root + "a/folder/", root + "a/same.txt"}));
    EXPECT_TRUE(files->listFiles("no-such-folder").empty());
}

TEST_F(FileUtilsTest, BinaryDataRoundTripsThroughTheWritableFolder)
{
    // Zero bytes and the values 10 and 13 would be cut short or changed if the data were handled
    // as text.
    std::vector<unsigned char> data = {0, 1, 2, 255, 0, 10, 13};
    std::string dir = files->getWritablePath() + "crown/icon/";
    // Creates both levels, crown and icon, in one call.
    ASSERT_TRUE(files->createDirectory(dir));
    EXPECT_TRUE(files->isDirectoryExist(dir));
    std::string path = dir + "1.png";
    ASSERT_TRUE(files->writeDataToFile(data, path));
    EXPECT_EQ(files->getDataFromFile(path), data);
    EXPECT_TRUE(files->removeFile(path));
    EXPECT_FALSE(files->isFileExist(path));
    // The file is already gone, so a second removal reports failure.
    EXPECT_FALSE(files->removeFile(path));
    // Writing doesn't create missing folders; it fails and logs the path.
    EXPECT_FALSE(files->writeStringToFile("x", tempDir() + "no/such/folder/file.txt"));
    EXPECT_TRUE(logContains("no/such/folder/file.txt"));
}

TEST_F(FileUtilsTest, WritablePathIsTheTestFolderOrThePerUserDataFolder)
{
    EXPECT_EQ(files->getWritablePath(), tempDir());

    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv runs, because the pointer from getenv may no longer be valid
    // afterwards.
    std::string saved = old ? old : "";
    std::string xdg = tempDir() + "xdg";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    // Drops the test folder as writable path, so that the next query works it out from the
    // environment.
    files->reset();
    std::string expected = xdg + "/" + FileUtils::kAppFolderName + "/";
    EXPECT_EQ(files->getWritablePath(), expected);
    // Nothing in this test creates the folder, so asking for the path must have done it.
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // The environment belongs to the whole process, so the old value is put back, or the variable
    // removed if it wasn't set.
    if (old) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

} // namespace
