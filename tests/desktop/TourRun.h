#pragma once
// A tour file played by the runner as `./run tour` plays it, for the runner's end-to-end tests:
// the tour's screenshot names, and the run's shots, statistics and log in the test's folder.

#include "Tour.h"

#include <string>
#include <vector>

struct TourRun {
    std::vector<TourStep> steps;
    std::vector<std::string> shots; // the screenshot names, in the tour's order
    std::string shotsDir, stats, err;
    std::string loadError; // why the tour file did not load; empty when it did
    int exitCode = -1;
};

// Loads `tour` and, when it loads, plays it headless, from `--scene scene` unless that is empty,
// with its shots under `workDir`shots, its statistics in `workDir`stats.json, its stderr in
// `workDir`stderr.txt and its settings in `workDir`.
TourRun playTour(const std::string& tour, const std::string& scene, const std::string& workDir);
