// build/bin/game: the desktop runner. See Runner.h and README.md.

#include "Runner.h"

#include <cstdio>

namespace {
// The game's application delegate, once it exists; until then the demo runs.
std::unique_ptr<engine::Application> makeGameApp() { return nullptr; }
} // namespace

int main(int argc, char** argv)
{
    RunnerOptions options;
    std::string error;
    if (!parseRunnerOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "game: %s\n%s", error.c_str(), runnerUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(runnerUsage(), stdout);
        return 0;
    }
    return runGame(options, makeGameApp);
}
