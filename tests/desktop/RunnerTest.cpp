#include "RunnerOptions.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

using namespace engine;

namespace {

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
    EXPECT_EQ(options.frames, -1);
    EXPECT_TRUE(options.screenshot.empty());
}

TEST(RunnerOptionsTest, HeadlessRunsTakeFramesScreenshotAndSize)
{
    RunnerOptions options;
    std::string error;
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
    };
    for (const auto& c : cases) {
        RunnerOptions options;
        std::string error;
        EXPECT_FALSE(parse(c.args, options, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Runs a program without a display, its stderr into `errPath` when given; the exit code.
int runProgram(std::vector<std::string> args, const std::string& errPath = "")
{
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0) {
            envStrings.push_back(entry);
        }
    }
    std::vector<char*> env;
    for (auto& e : envStrings) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class RunnerTest : public AppFixture {};

TEST_F(RunnerTest, AHeadlessRunSavesAScreenshotOfTheDemoScene)
{
    std::string shot = tempDir() + "demo shot.png";
    std::string program = std::string(GAME_BINARY_DIR) + "/bin/game";
    ASSERT_EQ(runProgram({program, "--headless", "--demo", "--frames", "60", "--screenshot", shot,
                          "--size", "768x1024"}),
              0);
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(shot));
    EXPECT_EQ(image->getWidth(), 768);
    EXPECT_EQ(image->getHeight(), 1024);
    // The top-left corner shows the demo's pale background, not an empty black frame.
    const unsigned char* p = image->getData();
    EXPECT_EQ(p[0], 250);
    EXPECT_EQ(p[1], 232);
    EXPECT_EQ(p[2], 240);
}

TEST_F(RunnerTest, WithoutADisplayAWindowedRunFallsBackToHeadlessAndSaysSo)
{
    std::string program = std::string(GAME_BINARY_DIR) + "/bin/game";
    std::string err = tempDir() + "stderr.txt";
    std::string shot = tempDir() + "fallback.png";
    ASSERT_EQ(runProgram({program, "--demo", "--frames", "5", "--screenshot", shot}, err), 0);
    std::string log = readText(err);
    EXPECT_NE(log.find("no display for a window; running headless"), std::string::npos) << log;
    EXPECT_TRUE(Image::create()->initWithImageFile(shot));
}

TEST_F(RunnerTest, BadOptionsOrAMissingAssetFolderStopTheProgramBeforeItStarts)
{
    std::string program = std::string(GAME_BINARY_DIR) + "/bin/game";
    std::string err = tempDir() + "stderr.txt";
    EXPECT_EQ(runProgram({program, "--frames", "none"}, err), 2);
    EXPECT_NE(readText(err).find("--frames"), std::string::npos);
    EXPECT_EQ(runProgram({program, "--headless", "--assets", tempDir() + "none"}, err), 2);
    EXPECT_NE(readText(err).find(tempDir() + "none"), std::string::npos);
}

} // namespace
