// bench_tour: plays assets/tours/play.tour headless with frame statistics (build/bin/game
// --stats) and prints each screen's load time and frame cost beside the floor, a bare EGL
// program measured in the same run (EglFloor.h); then plays it once more as the next start,
// with the shader binaries the first one stored. Options: --tour FILE, --floor-frames N.

#include "EglFloor.h"

#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 960;

std::string programFolder()
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string();
}

std::string defaultTour()
{
#ifdef GAME_SOURCE_DIR
    return std::string(GAME_SOURCE_DIR) + "/assets/tours/play.tour";
#else
    return "assets/tours/play.tour";
#endif
}

// Runs the program with stdout and stderr into files; its exit code, or -1.
int run(std::vector<std::string> args, const std::string& outPath, const std::string& errPath)
{
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size())));
    return values[std::min(values.size(), std::max<size_t>(rank, 1)) - 1];
}

// One headless play of the tour with its data folder under `work`; its statistics, or null
// (with the reason on stderr).
nlohmann::json playTour(const std::string& folder, const std::string& tour,
                        const std::filesystem::path& work)
{
    std::error_code ignored;
    std::filesystem::create_directories(work / "data", ignored);
    std::string stats = (work / "stats.json").string();
    ::setenv("XDG_DATA_HOME", (work / "data").c_str(), 1);
    int code = run({folder + "/game", "--headless", "--tour", tour, "--shots",
                    (work / "shots").string(), "--stats", stats},
                   (work / "stdout.txt").string(), (work / "stderr.txt").string());
    if (code != 0) {
        std::fprintf(stderr, "bench_tour: the tour '%s' failed (exit %d); see %s\n", tour.c_str(),
                     code, (work / "stderr.txt").c_str());
        return nullptr;
    }
    std::ifstream in(stats);
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        std::fprintf(stderr, "bench_tour: the statistics '%s' cannot be read\n", stats.c_str());
        return nullptr;
    }
    return doc;
}

double largest(const nlohmann::json& values)
{
    double out = 0.0;
    for (const nlohmann::json& v : values) {
        out = std::max(out, v.get<double>());
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    std::string tour = defaultTour();
    int floorFrames = 600;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--tour" && i + 1 < argc) {
            tour = argv[++i];
        } else if (arg == "--floor-frames" && i + 1 < argc) {
            floorFrames = std::max(1, std::atoi(argv[++i]));
        }
        // Anything else is meant for the Google Benchmark programs `./run bench` also runs.
    }
    ::setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    FloorResult floor = measureEglFloor(kWidth, kHeight, floorFrames);
    if (!floor.ok) {
        std::fprintf(stderr, "bench_tour: the EGL floor could not be measured: %s\n",
                     floor.error.c_str());
        return 1;
    }

    std::string folder = programFolder();
    std::filesystem::path work = std::filesystem::path(folder).parent_path() / "bench-tour";
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    // The first start of a fresh install, then the next one: a fresh data folder again, with
    // only the shader binaries the first start stored (saved progress would change the tour).
    nlohmann::json doc = playTour(folder, tour, work / "first");
    if (doc.is_null()) return 1;
    const std::filesystem::path shaders = std::filesystem::path(engine::FileUtils::kAppFolderName) /
                                          "shader-cache";
    std::filesystem::create_directories(work / "next" / "data" / shaders.parent_path(), ignored);
    std::filesystem::copy(work / "first" / "data" / shaders, work / "next" / "data" / shaders,
                          std::filesystem::copy_options::recursive, ignored);
    nlohmann::json next = playTour(folder, tour, work / "next");
    if (next.is_null()) return 1;

    double floorMedian = percentile(floor.frameMs, 0.5);
    std::printf("bench_tour: %s, %dx%d, frames with GL finished\n", tour.c_str(), kWidth, kHeight);
    std::printf("floor (bare EGL, one full-screen textured quad): median %.2f ms, p95 %.2f ms, "
                "max %.2f ms over %d frames\n",
                floorMedian, percentile(floor.frameMs, 0.95), percentile(floor.frameMs, 1.0),
                floorFrames);
    std::printf("%-14s %5s %10s %10s %7s %22s %10s\n", "screen", "in", "load ms", "wait ms",
                "frames", "frame ms med/p95/max", "x floor");
    for (const nlohmann::json& scene : doc["scenes"]) {
        const nlohmann::json& wall = scene["wall_ms"];
        char frame[48];
        std::snprintf(frame, sizeof(frame), "%.2f/%.2f/%.2f", wall["median"].get<double>(),
                      wall["p95"].get<double>(), wall["max"].get<double>());
        std::printf("%-14s %5d %10.1f %10.1f %7d %22s %10.1f\n",
                    scene["name"].get<std::string>().c_str(), scene["entries"].get<int>(),
                    largest(scene["load_ms"]), largest(scene["loading_wait_ms"]),
                    scene["frames"].get<int>(), frame,
                    floorMedian > 0.0 ? wall["median"].get<double>() / floorMedian : 0.0);
    }
    std::printf("first start: first frame %.1f ms after process start; peak resident %.1f MB\n",
                doc["first_frame_ms"].get<double>(), doc["peak_rss_kb"].get<double>() / 1024.0);
    std::printf("next start (shader binaries stored): first frame %.1f ms; peak resident %.1f MB\n",
                next["first_frame_ms"].get<double>(), next["peak_rss_kb"].get<double>() / 1024.0);
    return 0;
}
