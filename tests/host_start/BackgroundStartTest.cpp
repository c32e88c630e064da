// The host started on a thread of its own beside the first frames: a call into it waits for
// the start and gets its answer, calls queued for the host run once it is up and in order,
// and a start that fails is said once while the game goes on without the host.
//
// Each case runs in a process of its own (a threadsafe death test runs this binary again for
// it): there is one JVM per process, and what matters is what happens before it is up.

#include "host/jvm/HostControl.h"
#include "host/jvm/HostJvm.h"
#include "hostbridge/AdsManager.h"
#include "hostbridge/CAndJava.h"
#include "hostbridge/HostNatives.h"
#include "hostbridge/HostReadiness.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the child reports back: 0 when every check held, else the line of the first that did not.
#define CHECK_OR_FAIL(condition)                                                   \
    do {                                                                           \
        if (!(condition)) {                                                        \
            std::fprintf(stderr, "check failed at line %d: %s\n", __LINE__, #condition); \
            return __LINE__;                                                       \
        }                                                                          \
    } while (false)

// The child ends at once: the JVM's threads stay up to the end, as in the game.
#define EXPECT_IN_OWN_PROCESS(body)                                                \
    EXPECT_EXIT(                                                                   \
        {                                                                          \
            int failed = body();                                                   \
            std::fflush(nullptr);                                                  \
            std::_Exit(failed);                                                    \
        },                                                                         \
        ::testing::ExitedWithCode(0), "")

std::string freshFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/hoststart-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    return ::mkdtemp(buffer.data()) ? std::string(buffer.data()) + "/" : std::string();
}

// Starts the host as the runner does: on its thread, with the readiness gate set.
bool startAsTheRunnerDoes(const std::string& classPath = "")
{
    std::string folder = freshFolder();
    host::HostOptions options;
    options.classPath = classPath;
    options.registerNatives = &HostNatives::registerAll;
    options.settings["storage.root"] = folder + "storage";
    options.settings["assets.root"] = folder;
    options.settings["moregames.folder"] = folder + "moregames";
    if (folder.empty() || !host::startInBackground(options)) {
        return false;
    }
    HostReadiness::setStarting([] { host::finishStart(); });
    return true;
}

// Error lines logged while alive.
class ErrorLines {
public:
    ErrorLines()
    {
        engine::log::setSink([this](const engine::LogLine& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            if (line.priority == engine::LogPriority::Error) {
                _messages.push_back(line.message);
            }
        });
    }
    ~ErrorLines() { engine::log::setSink(nullptr); }
    int mentioning(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(_mutex);
        int count = 0;
        for (const std::string& message : _messages) {
            count += message.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::mutex _mutex;
    std::vector<std::string> _messages;
};

// Whether the process maps a file of this name (the JVM maps its class archive).
bool mapsFileNamed(const std::string& name)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        if (line.size() > name.size() && line.compare(line.size() - name.size(), name.size(), name) == 0 &&
            line[line.size() - name.size() - 1] == '/') {
            return true;
        }
    }
    return false;
}

std::vector<std::string> recordsOf(const std::vector<std::string>& prefixes)
{
    std::vector<std::string> found;
    for (const std::string& line : host::records()) {
        for (const std::string& prefix : prefixes) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
    }
    return found;
}

class BackgroundStartTest : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

int aCallMadeWhileTheHostStartsWaitsAndGetsItsAnswer()
{
    CHECK_OR_FAIL(startAsTheRunnerDoes());
    CHECK_OR_FAIL(!host::isStarted());
    // The host's default banner is 320 wide: only a started host can say so.
    float width = AdsManager::getInstance()->getBannerWidth();
    CHECK_OR_FAIL(width == 320.f);
    CHECK_OR_FAIL(!HostReadiness::isStarting());
    CHECK_OR_FAIL(host::isStarted());
    // Made on the game's main thread, which the host knows as "main".
    CHECK_OR_FAIL(recordsOf({"BannerAdsJni.getAdViewWidth("}) ==
                  std::vector<std::string>{"BannerAdsJni.getAdViewWidth()"});
    return 0;
}

TEST_F(BackgroundStartTest, ACallMadeWhileTheHostStartsWaitsAndGetsItsAnswer)
{
    EXPECT_IN_OWN_PROCESS(aCallMadeWhileTheHostStartsWaitsAndGetsItsAnswer);
}

int callsQueuedForTheHostRunInOrderBeforeTheFirstCallThatWaits()
{
    CHECK_OR_FAIL(startAsTheRunnerDoes());
    int platform = -1;
    // As the launch does: the banner's place and the platform query wait for the host.
    HostReadiness::whenReady([] { AdsManager::getInstance()->setLayoutBanner(167); });
    HostReadiness::whenReady([&platform] { platform = CAndJava::cGetPlatformCode(); });
    CHECK_OR_FAIL(platform == -1);

    AdsManager::getInstance()->getBannerHeight();
    CHECK_OR_FAIL(platform == 1);
    CHECK_OR_FAIL(recordsOf({"BannerAdsJni.", "HostActivity.getPlatformCodeCpp("}) ==
                  (std::vector<std::string>{"BannerAdsJni.setLayout(167)", "HostActivity.getPlatformCodeCpp()",
                                            "BannerAdsJni.getAdViewHeight()"}));
    // Once the host is up, a call is made at once.
    bool ranAtOnce = false;
    HostReadiness::whenReady([&ranAtOnce] { ranAtOnce = true; });
    CHECK_OR_FAIL(ranAtOnce);
    return 0;
}

TEST_F(BackgroundStartTest, CallsQueuedForTheHostRunInOrderBeforeTheFirstCallThatWaits)
{
    EXPECT_IN_OWN_PROCESS(callsQueuedForTheHostRunInOrderBeforeTheFirstCallThatWaits);
}

int aStartThatIsDoneIsTakenOverWithoutWaiting()
{
    CHECK_OR_FAIL(startAsTheRunnerDoes());
    // What the runner's frames do: look, and take the host over once its start is done.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!host::isStartDone() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CHECK_OR_FAIL(host::isStartDone());
    CHECK_OR_FAIL(host::isStarting());
    HostReadiness::await();
    CHECK_OR_FAIL(!host::isStarting());
    CHECK_OR_FAIL(host::isStarted());
    // The host's events reach the game from the main thread's pump.
    host::pump();
    CHECK_OR_FAIL(AdsManager::getInstance()->getBannerWidth() == 320.f);
    return 0;
}

TEST_F(BackgroundStartTest, AStartThatIsDoneIsTakenOverWithoutWaiting)
{
    EXPECT_IN_OWN_PROCESS(aStartThatIsDoneIsTakenOverWithoutWaiting);
}

int aFailedStartIsSaidOnceAndTheGameGoesOnWithoutTheHost()
{
    ErrorLines errors;
    std::string folder = freshFolder();
    // A class path without the host's classes: the JVM starts, the activity is not found.
    CHECK_OR_FAIL(startAsTheRunnerDoes(folder + "no-host-here.jar"));
    bool queuedRan = false;
    HostReadiness::whenReady([&queuedRan] { queuedRan = true; });

    CHECK_OR_FAIL(AdsManager::getInstance()->getBannerWidth() == 0.f);
    CHECK_OR_FAIL(queuedRan);
    CHECK_OR_FAIL(!HostReadiness::isStarting());
    CHECK_OR_FAIL(errors.mentioning("not found") == 1);
    // Later calls neither wait nor say it again.
    CHECK_OR_FAIL(AdsManager::getInstance()->getBannerHeight() == 0.f);
    CHECK_OR_FAIL(CAndJava::cGetPlatformCode() == 0);
    host::pump();
    CHECK_OR_FAIL(errors.mentioning("not found") == 1);
    return 0;
}

TEST_F(BackgroundStartTest, AFailedStartIsSaidOnceAndTheGameGoesOnWithoutTheHost)
{
    EXPECT_IN_OWN_PROCESS(aFailedStartIsSaidOnceAndTheGameGoesOnWithoutTheHost);
}

} // namespace

int theHostsClassesComeFromTheBuildsArchiveWithTheDefaultJarOnly(bool defaultJar)
{
    CHECK_OR_FAIL(startAsTheRunnerDoes(defaultJar ? "" : host::defaultJarPath()));
    CHECK_OR_FAIL(AdsManager::getInstance()->getBannerWidth() == 320.f);
    CHECK_OR_FAIL(host::isStarted());
    CHECK_OR_FAIL(mapsFileNamed("host.jsa") == defaultJar);
    // Without it the JDK's own archive serves.
    CHECK_OR_FAIL(defaultJar || mapsFileNamed("classes.jsa"));
    return 0;
}

TEST_F(BackgroundStartTest, TheHostsClassesComeFromTheBuildsArchiveWithTheDefaultJarOnly)
{
    EXPECT_IN_OWN_PROCESS([] { return theHostsClassesComeFromTheBuildsArchiveWithTheDefaultJarOnly(true); });
    EXPECT_IN_OWN_PROCESS([] { return theHostsClassesComeFromTheBuildsArchiveWithTheDefaultJarOnly(false); });
}
