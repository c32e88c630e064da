/*
 * Tests the runner at two levels. The option tests call the parser within this process and look at
 * the filled options or the reason for a refusal. The RunnerTest cases start the real program
 * through runProgram and judge it from outside, by its exit code, its log and the screenshot it
 * saved. In those runs exit code 0 means the run completed and 2 means it was refused before the
 * game started.
 */
#include "RunnerOptions.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include "ProgramRun.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Supplies argv[0] so each test lists only the options it is about. The result is false on a
// refusal, with the reason in error.
bool parse(std::vector<const char*> args, RunnerOptions& options, std::string& error)
{
    args.insert(args.begin(), "game");
    return parseRunnerOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(RunnerOptionsTest, DefaultsAreAWindowOf640By960)
{
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error));
    EXPECT_FALSE(options.headless);
    EXPECT_EQ(options.size, Size(640, 960));
    // A default of -1 cannot be mistaken for a given frame count, since even 0 is refused as a
    // value of --frames.
    EXPECT_EQ(options.frames, -1);
    EXPECT_TRUE(options.screenshot.empty());
}

TEST(RunnerOptionsTest, HeadlessRunsTakeFramesScreenshotAndSize)
{
    RunnerOptions options;
    std::string error;
    // The screenshot path holds a space and a comma, which must come through untouched as part of
    // one argument.
    ASSERT_TRUE(parse({"--headless", "--frames", "60", "--screenshot", "out dir/a, b.png",
                       "--size", "768x1024", "--demo"},
                      options, error))
        << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.demo);
    EXPECT_EQ(options.frames, 60);
    EXPECT_EQ(options.screenshot, "out dir/a, b.png");
    EXPECT_EQ(options.size, Size(768, 1024));
}

TEST(RunnerOptionsTest, ATourTakesItsFileTheShotsFolderAndThePrivacyPage)
{
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--tour", "assets/tours/play.tour", "--shots", "out/shots",
                       "--privacy-url", "https://example.org/privacy"},
                      options, error))
        << error;
    EXPECT_EQ(options.tour, "assets/tours/play.tour");
    EXPECT_EQ(options.shots, "out/shots");
    EXPECT_EQ(options.privacyUrl, "https://example.org/privacy");
}

TEST(RunnerOptionsTest, StatisticsAScreenAndTheMonkeyTakeTheirValues)
{
    RunnerOptions options;
    std::string error;
    // The seed is 2^64 - 1, the largest unsigned 64-bit value. Parsing it as a signed number or
    // through a double would not give it back exactly.
    ASSERT_TRUE(parse({"--headless", "--stats", "out/s.json", "--scene", "home", "--monkey",
                       "18446744073709551615", "--events", "2000"},
                      options, error))
        << error;
    EXPECT_EQ(options.stats, "out/s.json");
    EXPECT_EQ(options.scene, "home");
    EXPECT_TRUE(options.monkey);
    EXPECT_EQ(options.monkeySeed, 18446744073709551615ull);
    EXPECT_EQ(options.monkeyEvents, 2000);
}

// The table covers missing values, numbers out of range or with trailing text, unknown names, and
// options that need or exclude each other. A case passes only if the parser refuses it and the
// message contains the reason, so a refusal on other grounds still fails. For example, "12x" must
// be rejected whole and not read as 12.
TEST(RunnerOptionsTest, MalformedOptionsAreRefusedWithAReason)
{
    struct Case {
        std::vector<const char*> args;
        const char* reason;
    } cases[] = {
        {{"--frames"}, "needs a value"},
        {{"--frames", "0"}, "--frames"},
        {{"--frames", "12x"}, "--frames"},
        {{"--size", "640"}, "--size"},
        {{"--size", "0x960"}, "--size"},
        {{"--size", "-5x10"}, "--size"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"--tour"}, "--tour needs a value"},
        {{"--tour", "a.tour", "--shots"}, "--shots needs a value"},
        {{"--monkey", "4"}, "--monkey needs --events N"},
        {{"--events", "10"}, "--events goes with --monkey SEED"},
        {{"--monkey", "-4", "--events", "10"}, "--monkey takes a seed"},
        {{"--monkey", "4", "--events", "many"}, "--events takes a whole number"},
        {{"--monkey", "4", "--events", "10", "--tour", "a.tour"}, "cannot be played together"},
        {{"--stats"}, "--stats needs a value"},
        {{"--scene"}, "--scene needs a value"},
    };
    // Options and error are new for each case, so a message left by one case cannot satisfy the
    // next.
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(RunnerOptionsTest, AppTitleHasAReadableDefaultAndCanBeGiven)
{
    RunnerOptions options;
    std::string error;
    ASSERT_TRUE(parse({}, options, error)) << error;
    EXPECT_EQ(options.appTitle, "Makeover Romance");
    ASSERT_TRUE(parse({"--app-title", "Date Night"}, options, error)) << error;
    EXPECT_EQ(options.appTitle, "Date Night");

    // A fresh object keeps the title set above out of the failing parse. The error is compared
    // whole, so it must hold this message and nothing else.
    RunnerOptions missing;
    EXPECT_FALSE(parse({"--app-title"}, missing, error));
    EXPECT_EQ(error, "--app-title needs a value");
    EXPECT_NE(std::string(runnerUsage()).find("--app-title TITLE"), std::string::npos);
}

// Every run below gets tempDir() as its data home, which keeps the program's saved data out of the
// user's own folder.
class RunnerTest : public AppFixture {};

TEST_F(RunnerTest, AHeadlessRunSavesAScreenshotOfTheDemoScene)
{
    std::string shot = tempDir() + "demo shot.png";
    std::string program = gameProgram();
    // The size differs from the default 640 by 960, so the image checks below also prove that
    // --size reached the renderer. The empty error path leaves the child's stderr joined to the
    // test's own.
    ASSERT_EQ(runProgram({program, "--headless", "--demo", "--frames", "60", "--screenshot", shot,
                          "--size", "768x1024"},
                         "", tempDir()),
              0);
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    EXPECT_EQ(image->getWidth(), 768);
    EXPECT_EQ(image->getHeight(), 1024);
    // The top-left corner shows the demo's pale background, not an empty black frame.
    const unsigned char* p = image->getData();
    // The first three bytes are the colour channels of pixel 0, and they are compared exactly,
    // without tolerance.
    EXPECT_EQ(p[0], 250);
    EXPECT_EQ(p[1], 232);
    EXPECT_EQ(p[2], 240);
}

TEST_F(RunnerTest, WithoutADisplayAWindowedRunFallsBackToHeadlessAndSaysSo)
{
    std::string program = gameProgram();
    std::string err = tempDir() + "stderr.txt";
    std::string shot = tempDir() + "fallback.png";
    // --headless is left out on purpose: runProgram has removed DISPLAY and WAYLAND_DISPLAY, so
    // the program must find out for itself that no window is possible. The exit code 0 and the
    // saved picture show that the fallback is a full run and not an error.
    ASSERT_EQ(runProgram({program, "--demo", "--frames", "5", "--screenshot", shot}, err, tempDir()),
              0);
    std::string log = readText(err);
    EXPECT_NE(log.find("no display for a window; running headless"), std::string::npos) << log;
    EXPECT_TRUE(Image::create()->initWithImageFile(shot));
}

TEST_F(RunnerTest, TheLaunchsHostCallsAreAnsweredEvenWhenTheRunEndsBeforeTheHostIsUp)
{
    // One frame is over long before the host's JVM is up: the launch's platform query waits
    // for the host and is answered once, and the host is not left starting at the exit.
    std::string program = gameProgram();
    std::string err = tempDir() + "stderr.txt";
    ASSERT_EQ(runProgram({program, "--headless", "--frames", "1"}, err, tempDir()), 0);
    std::string log = readText(err);
    size_t answer = log.find("cGetPlatformCode1");
    EXPECT_NE(answer, std::string::npos) << log;
    // Searching again from one place past the first hit finds a second answer if there is one.
    EXPECT_EQ(log.find("cGetPlatformCode1", answer + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("did not start"), std::string::npos) << log;
}

TEST_F(RunnerTest, TheProgramLoadsNoSoundWindowOrJvmLibraryBeforeItStarts)
{
    // The loader lists the libraries the program needs at its start and exits (as ldd does):
    // SDL2, SDL2_mixer and libjvm are opened later, by the code that uses them.
    std::string out = tempDir() + "libraries.txt";
    // runProgram copies this process's environment for the child, so the variable is set here and
    // removed straight after the call. It has to go before the ASSERT, which could leave the test
    // early and make later children list libraries instead of running.
    setenv("LD_TRACE_LOADED_OBJECTS", "1", 1);
    int code = runProgram({gameProgram()}, "", tempDir(), out);
    unsetenv("LD_TRACE_LOADED_OBJECTS");
    ASSERT_EQ(code, 0);
    std::string libraries = readText(out);
    // libEGL must be in the list. Without this check an empty or unreadable listing would pass the
    // absence checks below.
    EXPECT_NE(libraries.find("libEGL"), std::string::npos) << libraries;
    for (const char* late : {"libSDL2", "libjvm"}) {
        EXPECT_EQ(libraries.find(late), std::string::npos) << late << " in\n" << libraries;
    }
}

TEST_F(RunnerTest, BadOptionsOrAMissingAssetFolderStopTheProgramBeforeItStarts)
{
    std::string program = gameProgram();
    std::string err = tempDir() + "stderr.txt";
    // Both runs share one stderr file, which is truncated on each start, so the first message is
    // read before the second run begins.
    EXPECT_EQ(runProgram({program, "--frames", "none"}, err, tempDir()), 2);
    EXPECT_NE(readText(err).find("--frames"), std::string::npos);
    EXPECT_EQ(runProgram({program, "--headless", "--assets", tempDir() + "none"}, err, tempDir()), 2);
    EXPECT_NE(readText(err).find(tempDir() + "none"), std::string::npos);
}

TEST_F(RunnerTest, ATourThatCannotBeReadStopsTheProgramWithOneLine)
{
    std::string program = gameProgram();
    std::string err = tempDir() + "stderr.txt";
    // tempDir() is a folder that exists, so the refusal must come from its kind and not from a
    // missing path.
    EXPECT_EQ(runProgram({program, "--headless", "--tour", tempDir()}, err, tempDir()), 2);
    std::string log = readText(err);
    EXPECT_NE(log.find("a folder, not a file"), std::string::npos) << log;
    // Exactly one newline means the reason is the whole log, with no start-up lines or second
    // error around it.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

} // namespace
