// The monkey (`--monkey SEED --events N`): a seed replays the same events, the run says what
// it played, and a crash leaves the last events on stderr.

#include "CrashGuard.h"

#include "ProgramRun.h"

#include "support/TestApp.h"

#include <csignal>
#include <sstream>

namespace {

// Each run writes its stdout, stderr and data under names built from the seed, so runs with
// different seeds keep apart inside one test. A second run with the same seed is given the same
// paths; runProgram truncates the two text files on opening, so the lines read back are from the
// latest run alone.
class MonkeyTest : public AppFixture {
protected:
    // The event lines of one monkey run (its stdout), and its exit code.
    int runMonkey(const std::string& seed, int events, std::vector<std::string>& lines,
                  std::string& output)
    {
        std::string out = tempDir() + "monkey-" + seed + ".txt";
        std::string err = tempDir() + "monkey-" + seed + "-stderr.txt";
        int code = runProgram({gameProgram(), "--headless", "--monkey", seed, "--events",
                               std::to_string(events)},
                              err, tempDir() + "data-" + seed + "/", out);
        output = readText(out);
        lines.clear();
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            // rfind with position 0 tests the start of the line only. The "monkey: seed ..." lines
            // that open and close a run do not match, so the size of lines is the number of events
            // reported.
            if (line.rfind("monkey: event ", 0) == 0) {
                lines.push_back(line);
            }
        }
        // ADD_FAILURE records the child's stderr without leaving the function. The ASSERT macros
        // need a void function, and this one still has to return the code for the caller to assert
        // on.
        if (code != 0) {
            ADD_FAILURE() << readText(err);
        }
        return code;
    }
};

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameEventsAndAnotherSeedOthers)
{
    std::vector<std::string> first, again, other;
    std::string output;
    ASSERT_EQ(runMonkey("7", 120, first, output), 0);
    EXPECT_NE(output.find("monkey: seed 7, 120 events"), std::string::npos) << output;
    // Two empty lists would also compare equal below, so the replay check needs at least one
    // event.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(runMonkey("7", 120, again, output), 0);
    EXPECT_EQ(first, again);
    ASSERT_EQ(runMonkey("8", 120, other, output), 0);
    EXPECT_NE(first, other);
}

TEST_F(MonkeyTest, TheLastLineSaysHowManyEventsWerePlayed)
{
    std::vector<std::string> lines;
    std::string output;
    ASSERT_EQ(runMonkey("3", 40, lines, output), 0);
    std::string played = std::to_string(lines.size());
    // Both sentences must carry the number of event lines counted, so a wrong total in the last
    // line fails either way.
    bool all = output.find("monkey: seed 3: survived " + played + " events") != std::string::npos;
    bool quit = output.find("monkey: seed 3: the game ended after " + played + " of 40 events") !=
                std::string::npos;
    EXPECT_TRUE(all || quit) << output;
    // "Survived" must go with exactly 40 event lines. With 12 lines, all has to be false, and the
    // check above then demands "after 12 of 40 events".
    EXPECT_EQ(all, lines.size() == 40u) << output;
}

TEST_F(MonkeyTest, ZeroEventsOnlyLaunchesTheGame)
{
    std::vector<std::string> lines;
    std::string output;
    ASSERT_EQ(runMonkey("1", 0, lines, output), 0);
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(output.find("monkey: seed 1: survived 0 events"), std::string::npos) << output;
}

// Runs inside the child process of a death test, since the raised signal ends whichever process
// calls it.
void crashAfterEvents(int events)
{
    // The guard has to be in place, with the heading for its report, before the signal is raised.
    CrashGuard::install("monkey: seed 99");
    for (int i = 1; i <= events; ++i) {
        CrashGuard::noteEvent("monkey: event " + std::to_string(i) + " frame 0: back key");
    }
    std::raise(SIGSEGV);
}

TEST(CrashGuardTest, AFatalSignalWritesTheLastTwentyEventsAndKillsTheProcessWithIt)
{
    // The threadsafe style starts the test binary afresh for the child instead of going on from a
    // plain fork, so threads of the parent cannot disturb the crash. EXPECT_EXIT matches the
    // pattern against the child's stderr.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Events 6 to 25 are the last twenty; the report names the seed and the signal.
    EXPECT_EXIT(crashAfterEvents(25), ::testing::KilledBySignal(SIGSEGV),
                "monkey: seed 99: the game crashed \\(signal 11\\) after 25 events; the last "
                "events:\n  monkey: event 6 frame 0: back key\n(.*\n)*  monkey: event 25 frame "
                "0: back key\n");
}

TEST(CrashGuardTest, WithFewerEventsThanKeptEveryOneIsWritten)
{
    // The closing $ in the pattern allows nothing after event 2, so unused places in the guard's
    // list must not be printed as blank or stale lines.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(crashAfterEvents(2), ::testing::KilledBySignal(SIGSEGV),
                "after 2 events; the last events:\n  monkey: event 1 frame 0: back key\n  "
                "monkey: event 2 frame 0: back key\n$");
}

} // namespace
