// Long random play on every screen --scene knows, each run the real program as `./run monkey`
// plays it. A run the player's own quit answer ends early survived; the next seed goes on
// until the events asked for were played in all.

#include "CrashGuard.h"
#include "SceneTable.h"

#include "ProgramRun.h"

#include "support/TestApp.h"

#include <chrono>
#include <thread>

namespace {

class MonkeyPlayTest : public AppFixture {
protected:
    // Plays the monkey and expects it to survive (the failure shows its report); returns the
    // events it played, fewer than asked when the player's own quit answer ended the game.
    int playSurviving(const std::string& scene, int seed, int events)
    {
        std::string name = scene + "-" + std::to_string(seed);
        std::string out = tempDir() + name + ".txt";
        std::string err = tempDir() + name + "-stderr.txt";
        int code = runProgram({gameProgram(), "--headless", "--scene", scene, "--monkey",
                               std::to_string(seed), "--events", std::to_string(events)},
                              err, tempDir() + "data-" + name + "/", out);
        std::string output = readText(out);
        EXPECT_EQ(code, 0) << scene << " seed " << seed << ":\n" << readText(err);
        std::string prefix = "monkey: seed " + std::to_string(seed) + ": ";
        if (output.find(prefix + "survived " + std::to_string(events) + " events") !=
            std::string::npos) {
            return events;
        }
        size_t ended = output.find(prefix + "the game ended after ");
        if (ended == std::string::npos) {
            ADD_FAILURE() << "no last line in:\n" << output;
            return events;
        }
        return std::stoi(output.substr(ended + prefix.size() + 21));
    }

    // Seeds from `firstSeed` on, until `events` events were played on the screen in all.
    void playInAll(const std::string& scene, int firstSeed, int events)
    {
        int played = 0;
        for (int seed = firstSeed; played < events && !HasFailure(); ++seed) {
            played += playSurviving(scene, seed, events - played);
        }
    }
};

TEST_F(MonkeyPlayTest, TwoThousandEventsOnTheHomeScreen) { playInAll("home", 2000, 2000); }

TEST_F(MonkeyPlayTest, EveryScreenSurvivesAShortMonkey)
{
    for (const SceneEntry& entry : knownScenes()) {
        playInAll(entry.name, 11, 300);
    }
}

void hangAfterAnEvent()
{
    CrashGuard::install("monkey: seed 5");
    CrashGuard::noteEvent("monkey: event 1 frame 3: tap 10 10");
    CrashGuard::startWatchdog();
    CrashGuard::heartbeat();
    std::this_thread::sleep_for(std::chrono::seconds(CrashGuard::kHangSeconds + 5));
}

TEST(CrashGuardWatchdogTest, NoFrameForTenSecondsIsReportedAsAHangWithTheLastEvents)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(hangAfterAnEvent(), ::testing::ExitedWithCode(CrashGuard::kHangExitCode),
                "monkey: seed 5: the game hung: no frame for 10 s of wall time after 1 events; "
                "the last events:\n  monkey: event 1 frame 3: tap 10 10\n");
}

} // namespace
