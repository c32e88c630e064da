/*
 * Drives a key-value store through rounds of set, flush and reload, and checks what reaches its
 * JSON file, the .tmp name beside it and the .bak copy. Setters change values in memory, a flush
 * or the end of a frame writes them out, and reloadFromDisk makes the next reads come from the
 * file, as in a new run. Tests that damage the store write its files directly, so a reload has to
 * follow before the damage can show. The store lives in the fixture's temporary folder, and the
 * log is searched for its path when a read or a write should have failed.
 */
#include "support/TestApp.h"

#include "engine/platform/UserDefault.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so callers that
// must tell the two apart check that it exists first.
std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a reload on the next line reads it.
void writeAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// The tests ask store() again for each call and hold no pointer across reloadFromDisk, so they do
// not depend on the instance surviving it.
class UserDefaultTest : public AppFixture {
protected:
    UserDefault* store() { return UserDefault::getInstance(); }
    std::string storePath() { return store()->getFilePath(); }
};

// The same unset key is read with different defaults in turn, so a getter that stored its default
// would be caught: after the bool read with true, the integer read must still give 0.
TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults)
{
    EXPECT_FALSE(store()->getBoolForKey("k"));
    EXPECT_TRUE(store()->getBoolForKey("k", true));
    EXPECT_EQ(store()->getIntegerForKey("k"), 0);
    EXPECT_EQ(store()->getIntegerForKey("k", 7), 7);
    EXPECT_EQ(store()->getFloatForKey("k"), 0.f);
    EXPECT_EQ(store()->getFloatForKey("k", 1.5f), 1.5f);
    EXPECT_EQ(store()->getDoubleForKey("k", 2.25), 2.25);
    EXPECT_EQ(store()->getStringForKey("k"), "");
    EXPECT_EQ(store()->getStringForKey("k", "x"), "x");
    EXPECT_EQ(storePath(), tempDir() + "UserDefault.json");
}

TEST_F(UserDefaultTest, EveryTypeSurvivesAFlushAndANewRun)
{
    store()->setBoolForKey("music", true);
    store()->setIntegerForKey("diyindex", -42);
    store()->setFloatForKey("DiyNums", 3.f);
    // Neither 0.1 nor a third is exact in binary, so the exact comparisons after the reload hold
    // only if enough digits were written.
    store()->setFloatForKey("volume", 0.1f);
    store()->setDoubleForKey("precise", 1.0 / 3.0);
    store()->setStringForKey("name", "Ann \"the\" 2nd\nline, é");
    ASSERT_TRUE(store()->flush());

    // From here the values must come from the file; without the reload the getters could answer
    // from memory and prove nothing about the flush.
    UserDefault::reloadFromDisk();
    EXPECT_TRUE(store()->getBoolForKey("music"));
    EXPECT_EQ(store()->getIntegerForKey("diyindex"), -42);
    EXPECT_EQ(store()->getFloatForKey("DiyNums"), 3.f);
    EXPECT_EQ(store()->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(store()->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_EQ(store()->getStringForKey("name"), "Ann \"the\" 2nd\nline, é");

    // The documented format: one JSON object of typed values.
    nlohmann::json doc = nlohmann::json::parse(readAll(storePath()));
    EXPECT_EQ(doc["music"], true);
    EXPECT_EQ(doc["diyindex"], -42);
    EXPECT_EQ(doc["DiyNums"], 3.0);
}

TEST_F(UserDefaultTest, ValuesReadAcrossTypesAsTheirNaturalConversion)
{
    store()->setFloatForKey("f", 4.75f);
    store()->setIntegerForKey("i", 1);
    store()->setStringForKey("s", "12");
    store()->setStringForKey("word", "abc");
    // 4.75 is cut to 4, where rounding would give 5.
    EXPECT_EQ(store()->getIntegerForKey("f"), 4);
    EXPECT_EQ(store()->getFloatForKey("i"), 1.f);
    EXPECT_TRUE(store()->getBoolForKey("i"));
    EXPECT_EQ(store()->getIntegerForKey("s"), 12);
    // Text that is not a number counts as no value, so the caller's default comes back and not 0.
    EXPECT_EQ(store()->getIntegerForKey("word", -1), -1);
    EXPECT_EQ(store()->getStringForKey("i"), "1");
}

TEST_F(UserDefaultTest, DeletedKeysAreGoneAfterTheNextRun)
{
    store()->setIntegerForKey("a", 1);
    store()->setIntegerForKey("b", 2);
    store()->flush();
    // The first flush has already put "a" in the file, so the second one must write its absence;
    // otherwise the reload would bring it back.
    store()->deleteValueForKey("a");
    store()->deleteValueForKey("never-there");
    store()->flush();
    UserDefault::reloadFromDisk();
    EXPECT_EQ(store()->getIntegerForKey("a", -1), -1);
    EXPECT_EQ(store()->getIntegerForKey("b"), 2);
}

TEST_F(UserDefaultTest, ValuesSetWithoutAFlushAreSavedAtTheEndOfTheFrame)
{
    store()->setIntegerForKey("eardiyindex", 3);
    EXPECT_TRUE(store()->isDirty());
    stepFrames(1);
    EXPECT_FALSE(store()->isDirty());
    // A cleared dirty flag alone does not show that anything was written; the reload does.
    UserDefault::reloadFromDisk();
    EXPECT_EQ(store()->getIntegerForKey("eardiyindex"), 3);
}

TEST_F(UserDefaultTest, ALeftoverTemporaryFileFromACrashIsIgnored)
{
    store()->setIntegerForKey("coins", 10);
    store()->flush();
    // A crash in the middle of the next flush leaves half a temporary file behind.
    writeAll(storePath() + ".tmp", "{\n  \"coins\": 99,\n  \"gem");
    UserDefault::reloadFromDisk();
    // The temporary file says 99, so a 10 here shows that the reload did not take its value from
    // there.
    EXPECT_EQ(store()->getIntegerForKey("coins"), 10);
    EXPECT_FALSE(logContains("UserDefault"));

    store()->setIntegerForKey("coins", 11);
    ASSERT_TRUE(store()->flush());
    EXPECT_FALSE(std::filesystem::exists(storePath() + ".tmp"));
    UserDefault::reloadFromDisk();
    EXPECT_EQ(store()->getIntegerForKey("coins"), 11);
}

TEST_F(UserDefaultTest, ATruncatedStoreFallsBackToThePreviousFlushAndIsKeptUntilTheNextFlush)
{
    store()->setIntegerForKey("coins", 10);
    store()->flush();
    // The second flush leaves the first one's content, coins without gems, as the previous copy.
    store()->setIntegerForKey("gems", 5);
    store()->flush();
    std::string full = readAll(storePath());
    // Half the text has lost its closing brace, so it cannot parse.
    std::string torn = full.substr(0, full.size() / 2);
    writeAll(storePath(), torn);

    UserDefault::reloadFromDisk();
    EXPECT_EQ(logCount(storePath()), 1);
    EXPECT_EQ(store()->getIntegerForKey("coins"), 10);
    // Values taken from the previous copy must not count as changes, or the end of a frame would
    // save them over the torn file.
    stepFrames(3);
    EXPECT_EQ(readAll(storePath()), torn);

    store()->setIntegerForKey("gems", 6);
    ASSERT_TRUE(store()->flush());
    UserDefault::reloadFromDisk();
    EXPECT_EQ(store()->getIntegerForKey("coins"), 10);
    EXPECT_EQ(store()->getIntegerForKey("gems"), 6);
    // The torn file was never taken as the previous copy.
    nlohmann::json backup = nlohmann::json::parse(readAll(storePath() + ".bak"));
    EXPECT_EQ(backup["coins"], 10);
}

TEST_F(UserDefaultTest, AnUnreadableStoreLogsOnceStartsEmptyAndIsNotOverwrittenUntilAFlush)
{
    // In order: no JSON, an empty file, valid JSON that is not an object, and an object cut short.
    // The last one holds a readable "a", yet the read below must give -1, so nothing of a broken
    // file is used.
    const char* broken[] = {"not json at all", "", "[1, 2, 3]", "{\"a\": 1,"};
    for (const char* content : broken) {
        SCOPED_TRACE(content);
        clearLog();
        // A previous copy left by an earlier round could supply "a" and hide the empty start.
        std::filesystem::remove(storePath() + ".bak");
        writeAll(storePath(), content);
        UserDefault::reloadFromDisk();
        EXPECT_EQ(logCount(storePath()), 1);
        EXPECT_EQ(store()->getIntegerForKey("a", -1), -1);
        stepFrames(2);
        EXPECT_EQ(readAll(storePath()), content);

        store()->setIntegerForKey("a", 2);
        ASSERT_TRUE(store()->flush());
        UserDefault::reloadFromDisk();
        EXPECT_EQ(store()->getIntegerForKey("a"), 2);
        // The existence check is needed because readAll gives "" for a missing file, which would
        // equal the content of the empty case.
        EXPECT_FALSE(std::filesystem::exists(storePath() + ".bak") &&
                     readAll(storePath() + ".bak") == content);
    }
}

TEST_F(UserDefaultTest, EntriesOfAnUnknownKindAreSkippedAndTheRestKept)
{
    writeAll(storePath(), R"({"ok": 1, "nested": {"x": 1}, "list": [1], "nothing": null})");
    UserDefault::reloadFromDisk();
    EXPECT_EQ(store()->getIntegerForKey("ok"), 1);
    EXPECT_EQ(store()->getIntegerForKey("nested", -1), -1);
    EXPECT_TRUE(logContains("'nested'"));
}

TEST_F(UserDefaultTest, AFlushIntoAMissingFolderFailsAndSaysSo)
{
    std::string path = storePath();
    std::filesystem::remove_all(tempDir());
    store()->setIntegerForKey("a", 1);
    EXPECT_FALSE(store()->flush());
    EXPECT_TRUE(logContains(path));
    // Puts the folder back for whatever runs after the test body.
    std::filesystem::create_directories(tempDir());
}

// Every name removed from the store's folder while `action` runs: a name replaced by rename is
// never absent, an unlinked one is.
template <typename Action>
std::vector<std::string> namesRemovedDuring(const std::string& folder, Action action)
{
    // Non-blocking, so that read fails once the queue is drained and ends the loop below, where it
    // would otherwise wait for another event.
    int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_GE(inotify_add_watch(fd, folder.c_str(), IN_DELETE), 0);
    // The watch is already in place, and the events queue up until they are read afterwards.
    action();
    std::vector<std::string> removed;
    alignas(inotify_event) char buffer[8192];
    ssize_t n;
    while ((n = read(fd, buffer, sizeof(buffer))) > 0) {
        // Events vary in length: a fixed header, then len bytes of padded name. With a 16-byte
        // header and a len of 32, the next event starts 48 bytes on.
        for (char* p = buffer; p < buffer + n;) {
            auto* event = reinterpret_cast<inotify_event*>(p);
            if (event->len > 0) removed.emplace_back(event->name);
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(fd);
    return removed;
}

TEST_F(UserDefaultTest, AFlushNeverLeavesTheStoreOrItsPreviousCopyMissing)
{
    store()->setIntegerForKey("coins", 1);
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("coins", 2);
    ASSERT_TRUE(store()->flush()); // the store and a previous copy now exist
    ASSERT_TRUE(std::filesystem::exists(storePath() + ".bak"));

    store()->setIntegerForKey("coins", 3);
    std::string name = std::filesystem::path(storePath()).filename();
    // An ASSERT inside the lambda leaves only the lambda, so the checks below still run.
    auto removed = namesRemovedDuring(std::filesystem::path(storePath()).parent_path(),
                                      [&] { ASSERT_TRUE(store()->flush()); });
    // Other names may vanish, such as a temporary one; only these two must stay present
    // throughout.
    for (const std::string& gone : removed) {
        EXPECT_NE(gone, name);
        EXPECT_NE(gone, name + ".bak");
    }
    EXPECT_EQ(nlohmann::json::parse(readAll(storePath()))["coins"], 3);
    EXPECT_EQ(nlohmann::json::parse(readAll(storePath() + ".bak"))["coins"], 2);
}

TEST_F(UserDefaultTest, AStoreThatIsNotARegularFileIsRefusedAtOnce)
{
    struct Case {
        const char* what;
        bool pipe; // else a folder
    } cases[] = {{"a named pipe", true}, {"a folder", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears whatever holds the path, be it a file, a pipe or a folder, and accepts that
        // nothing is there.
        std::filesystem::remove_all(storePath());
        if (c.pipe) {
            ASSERT_EQ(mkfifo(storePath().c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(storePath());
        }
        clearLog();
        // Reading a pipe would wait for a writer that never comes: give it a few seconds.
        auto reload = std::async(std::launch::async, [] { UserDefault::reloadFromDisk(); });
        bool prompt = reload.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
        if (!prompt) { // let a reader stuck on the pipe go: a writer comes and leaves
            // With a reader waiting, this open succeeds and the close gives that reader its end of
            // file. With no reader it fails at once, hence the check on the descriptor.
            int writer = open(storePath().c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) close(writer);
        }
        // The other thread has to finish before this one looks at the log and the store.
        reload.wait();
        EXPECT_TRUE(prompt);
        EXPECT_EQ(logCount(storePath()), 1);
        EXPECT_EQ(store()->getIntegerForKey("coins", -1), -1);
        std::filesystem::remove_all(storePath());
    }
}

} // namespace
