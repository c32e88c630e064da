/*
 * Loads the tour before running anything, so a tour that does not load returns with exitCode still
 * -1 and its paths empty.
 */
#include "TourRun.h"

#include "ProgramRun.h"

TourRun playTour(const std::string& tour, const std::string& scene, const std::string& workDir)
{
    TourRun run;
    if (!loadTour(tour, run.steps, run.loadError)) return run;
    for (const TourStep& step : run.steps) {
        if (step.kind == TourStep::Kind::Shot) run.shots.push_back(step.name);
    }
    // `workDir` must end in a slash, as the file names are appended to it directly.
    run.shotsDir = workDir + "shots";
    run.stats = workDir + "stats.json";
    run.err = workDir + "stderr.txt";
    std::vector<std::string> args = {gameProgram(), "--headless"};
    if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
    args.insert(args.end(), {"--tour", tour, "--shots", run.shotsDir, "--stats", run.stats});
    run.exitCode = runProgram(args, run.err, workDir);
    return run;
}
