// build/bin/game: the desktop runner. See Runner.h and README.md.

#include "Runner.h"

#if __has_include("NativeEntry.h")
#include "NativeEntry.h"
#define GAME_HAS_DELEGATE 1
#endif

#include <cstdio>

namespace {
// The game's application delegate (made once, alive for the whole process), or null while
// the game has none: the demo runs then.
engine::Application* makeGameApp()
{
#ifdef GAME_HAS_DELEGATE
    return game_app_native_init(nullptr);
#else
    return nullptr;
#endif
}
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
