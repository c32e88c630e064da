// The frame statistics of whole runs of build/bin/game (--stats and the printed table), and
// the unit behaviour of the figures behind them.

#include "FrameStats.h"

#include "ProgramRun.h"

#include "support/TestApp.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

namespace {

nlohmann::json readJson(const std::string& path)
{
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* sceneNamed(const nlohmann::json& stats, const std::string& name)
{
    for (const nlohmann::json& scene : stats["scenes"]) {
        if (scene["name"] == name) {
            return &scene;
        }
    }
    return nullptr;
}

class FrameStatsTest : public AppFixture {};

TEST_F(FrameStatsTest, ThePlayToursStatisticsNameTheLaunchHomeAndPopupScreensWithTheirFigures)
{
    std::string stats = tempDir() + "stats.json";
    std::string out = tempDir() + "stdout.txt";
    std::string err = tempDir() + "stderr.txt";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--tour",
                          sourceRoot() + "assets/tours/play.tour", "--shots", tempDir(), "--stats",
                          stats},
                         err, tempDir(), out),
              0)
        << readText(err);
    nlohmann::json doc = readJson(stats);
    ASSERT_TRUE(doc.is_object()) << readText(stats);
    EXPECT_GT(doc["first_frame_ms"].get<double>(), 0.0);
    EXPECT_GT(doc["peak_rss_kb"].get<long>(), 0);
    EXPECT_EQ(doc["loading_min_seconds"].get<double>(), 2.0);

    int frames = 0;
    for (const char* name : {"LaunchScene", "HomeScene", "PopupLayer"}) {
        const nlohmann::json* scene = sceneNamed(doc, name);
        ASSERT_NE(scene, nullptr) << name << " is missing from " << doc.dump(1);
        EXPECT_GT((*scene)["frames"].get<int>(), 0) << name;
        EXPECT_GE((*scene)["entries"].get<int>(), 1) << name;
        EXPECT_EQ((*scene)["load_ms"].size(), (*scene)["entries"].get<size_t>()) << name;
        const nlohmann::json& wall = (*scene)["wall_ms"];
        EXPECT_GT(wall["median"].get<double>(), 0.0) << name;
        EXPECT_LE(wall["median"].get<double>(), wall["p95"].get<double>()) << name;
        EXPECT_LE(wall["p95"].get<double>(), wall["max"].get<double>()) << name;
        EXPECT_LE(wall["max_after_first"].get<double>(), wall["max"].get<double>()) << name;
        if (std::string(name) != "LaunchScene") {
            EXPECT_EQ(wall["max_after_first"], wall["max"]) << name << " holds no first frame";
        }
        EXPECT_GT((*scene)["draw_calls"]["max"].get<double>(), 0.0) << name;
        EXPECT_GT((*scene)["vertices"]["median"].get<double>(), 0.0) << name;
    }
    for (const nlohmann::json& scene : doc["scenes"]) frames += scene["frames"].get<int>();
    EXPECT_EQ(frames, doc["frames"].get<int>()) << "every drawn frame counts to one screen";
    // The title's rate-us prompt and quit question, then those the makeover screens raise:
    // each popup is an entry of its own.
    EXPECT_GE((*sceneNamed(doc, "PopupLayer"))["entries"].get<int>(), 2);
    EXPECT_GT((*sceneNamed(doc, "LaunchScene"))["texture_bytes"].get<size_t>(), 0u);

    // Each screen's peak resident memory; the highest of them is where the run's peak was
    // (the run's figure comes from a different kernel counter: a few per cent apart at most).
    const double runPeak = doc["peak_rss_kb"].get<double>();
    double highest = 0.0;
    for (const nlohmann::json& scene : doc["scenes"]) {
        const double peak = scene["peak_rss_kb"].get<double>();
        EXPECT_GT(peak, 0.0) << scene["name"];
        EXPECT_LE(peak, runPeak * 1.05) << scene["name"];
        highest = std::max(highest, peak);
    }
    EXPECT_GE(highest, runPeak * 0.95);

    // The table at the end names the same screens.
    std::string table = readText(out);
    for (const char* name : {"LaunchScene", "HomeScene", "PopupLayer", "first frame"}) {
        EXPECT_NE(table.find(name), std::string::npos) << table;
    }
}

TEST_F(FrameStatsTest, AStatisticsFileThatCannotBeWrittenFailsTheRun)
{
    std::string err = tempDir() + "stderr.txt";
    std::string stats = tempDir() + "no such folder/stats.json";
    EXPECT_EQ(runProgram({gameProgram(), "--headless", "--frames", "2", "--stats", stats}, err,
                         tempDir(), tempDir() + "stdout.txt"),
              1);
    EXPECT_NE(readText(err).find("cannot write the statistics file '" + stats + "'"),
              std::string::npos)
        << readText(err);
}

// A child made by fork shares its parent's pages until exec, and the kernel's usage figure keeps
// that image's peak: the run must report its own memory, not its starter's.
TEST_F(FrameStatsTest, ARunStartedByALargeProcessReportsItsOwnPeak)
{
    const size_t ballastBytes = size_t(384) << 20;
    std::vector<char> ballast(ballastBytes);
    std::fill(ballast.begin(), ballast.end(), char(1));
    std::string stats = tempDir() + "stats.json";
    std::string err = tempDir() + "stderr.txt";
    ASSERT_EQ(runProgram({gameProgram(), "--headless", "--frames", "3", "--stats", stats}, err,
                         tempDir(), tempDir() + "stdout.txt"),
              0)
        << readText(err);
    nlohmann::json doc = readJson(stats);
    ASSERT_TRUE(doc.is_object()) << readText(stats);
    double highest = 0.0;
    for (const nlohmann::json& scene : doc["scenes"]) {
        highest = std::max(highest, scene["peak_rss_kb"].get<double>());
    }
    const double runPeak = doc["peak_rss_kb"].get<double>();
    EXPECT_GT(highest, 0.0);
    EXPECT_LE(runPeak, highest * 1.05);
    EXPECT_LT(runPeak, double(ballastBytes / 1024));
    EXPECT_EQ(ballast[ballastBytes / 2], 1);
}

TEST_F(FrameStatsTest, WithoutAnyDrawnFrameTheFiguresAreEmptyNotMadeUp)
{
    FrameStats stats;
    EXPECT_EQ(stats.framesDrawn(), 0);
    EXPECT_LT(stats.firstFrameMs(), 0.0);
    EXPECT_TRUE(stats.rows().empty());
    std::string path = tempDir() + "empty.json";
    std::string error;
    ASSERT_TRUE(stats.writeJson(path, error)) << error;
    nlohmann::json doc = readJson(path);
    EXPECT_TRUE(doc["scenes"].empty());
    EXPECT_EQ(doc["frames"], 0);
}

} // namespace
