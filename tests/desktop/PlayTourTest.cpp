// The play tour, run as `./run play` runs it without a display: every screen it walks through
// leaves a screenshot that shows something and differs from the screen before it. And the
// program's exit codes for a tour that cannot be played.

#include "ProgramRun.h"
#include "ShotCompare.h"
#include "TourRun.h"

#include "support/TestApp.h"

#include "engine/render/Image.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <algorithm>

#include <cstdlib>
#include <cstring>

using namespace engine;

namespace {

class PlayTourTest : public AppFixture {
protected:
    std::string writeTour(const std::string& text)
    {
        std::string path = tempDir() + "test.tour";
        FILE* out = std::fopen(path.c_str(), "w");
        std::fputs(text.c_str(), out);
        std::fclose(out);
        return path;
    }
};

TEST_F(PlayTourTest, ThePlayTourWalksTheWholeChainAndShotsEveryScreen)
{
    const TourRun run = playTour(sourceRoot() + "assets/tours/play.tour", "", tempDir());
    ASSERT_TRUE(run.loadError.empty()) << run.loadError;
    const std::vector<std::string>& shots = run.shots;
    const std::string& shotsDir = run.shotsDir;
    ASSERT_GE(shots.size(), 3u) << "the tour shows the splash and the title screen";
    ASSERT_EQ(run.exitCode, 0) << readText(run.err);

    expectEachShotNew(shotsDir, shots, 0.01);

    // From the title the tour plays through the intro story to the story map: its shots name
    // the screens they show, each differs from the others, and the runner saw those screens.
    std::vector<std::string> storyShots, mapShots;
    for (const std::string& shot : shots) {
        if (shot.find("story") != std::string::npos) storyShots.push_back(shot);
        if (shot.find("map") != std::string::npos) mapShots.push_back(shot);
    }
    ASSERT_GE(storyShots.size(), 1u) << "a shot of the story's narration";
    ASSERT_GE(mapShots.size(), 2u) << "a shot of the map's intro and one after it";
    std::vector<std::string> later = storyShots;
    later.insert(later.end(), mapShots.begin(), mapShots.end());
    for (size_t i = 0; i < later.size(); ++i) {
        for (size_t j = i + 1; j < later.size(); ++j) {
            RefPtr<Image> a(Image::create()), b(Image::create());
            ASSERT_TRUE(a->initWithImageFile(shotsDir + "/" + later[i]));
            ASSERT_TRUE(b->initWithImageFile(shotsDir + "/" + later[j]));
            EXPECT_GT(differingShare(*a, *b), 0.05) << later[i] << " and " << later[j] << " look alike";
        }
    }
    nlohmann::json doc = nlohmann::json::parse(readText(run.stats), nullptr, false);
    ASSERT_TRUE(doc.is_object()) << readText(run.stats);
    std::vector<std::string> seen;
    for (const nlohmann::json& scene : doc["scenes"]) seen.push_back(scene["name"].get<std::string>());

    // The whole chain, in the order a player meets it: each screen is shot under its own name
    // and the runner saw it come, after the one before.
    struct ChainScreen {
        const char* shotWord;
        const char* scene;
    };
    const ChainScreen chain[] = {{"story", "StoryScene"},     {"map", "MapScene"},
                                 {"spa", "SpaScene"},         {"makeup", "MakeUpScene"},
                                 {"dress", "DressUpScene"},   {"nail", "NailPresetScene"},
                                 {"photo", "PhotoScene"}};
    auto after = seen.begin();
    for (const ChainScreen& screen : chain) {
        SCOPED_TRACE(screen.scene);
        EXPECT_TRUE(std::any_of(shots.begin(), shots.end(),
                                [&](const std::string& shot) { return shot.find(screen.shotWord) != std::string::npos; }))
            << "a shot names the screen";
        auto found = std::find(after, seen.end(), std::string(screen.scene));
        ASSERT_NE(found, seen.end()) << "the runner saw the screen after the one before";
        after = found;
    }
}

TEST_F(PlayTourTest, TheTitleScreensPrivacyButtonOpensThePageTheRunnerWasGiven)
{
    // After the splash, the privacy button by its name, as a player taps it.
    std::string tour = writeTour("wait 6.5\ntap btn_PrivacyPolicy\nwait 0.2\n");
    std::string err = tempDir() + "stderr.txt";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--tour", tour, "--privacy-url",
                          "https://example.org/privacy"},
                         err, tempDir()),
              0)
        << readText(err);
    std::string log = readText(err);
    EXPECT_NE(log.find("openURL https://example.org/privacy"), std::string::npos) << log;
}

TEST_F(PlayTourTest, ATourNamingANodeThatIsNotOnTheSceneEndsTheProgramWithAnError)
{
    std::string tour = writeTour("wait 0.5\ntap btn_nowhere\nshot after.png\n");
    std::string err = tempDir() + "stderr.txt";
    EXPECT_EQ(runProgram({gameProgram(), "--headless", "--tour", tour, "--shots", tempDir()}, err,
                         tempDir()),
              1);
    std::string log = readText(err);
    EXPECT_NE(log.find("tour '" + tour + "' line 2: no node named 'btn_nowhere' on the running "
                       "scene"),
              std::string::npos)
        << log;
    struct stat st;
    EXPECT_NE(::stat((tempDir() + "after.png").c_str(), &st), 0);
}

TEST_F(PlayTourTest, AMalformedTourStopsTheProgramBeforeTheGameStarts)
{
    std::string tour = writeTour("wait 1\nshot start.png\nwait for it\n");
    std::string err = tempDir() + "stderr.txt";
    EXPECT_EQ(runProgram({gameProgram(), "--headless", "--tour", tour, "--shots", tempDir()}, err,
                         tempDir()),
              2);
    std::string log = readText(err);
    EXPECT_NE(log.find("tour '" + tour + "' line 3: 'wait' takes SECONDS"), std::string::npos)
        << log;
    struct stat st;
    EXPECT_NE(::stat((tempDir() + "start.png").c_str(), &st), 0) << "the tour was played";
}

} // namespace
