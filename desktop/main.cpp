// build/bin/game: the desktop runner. See Runner.h and README.md.

#include "Runner.h"

#include "NativeEntry.h"
#include "manage/GameHelper.h"
#include "scene/HomeScene.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The game's application delegate, made once and alive for the whole process.
engine::Application* makeGameApp() { return game_app_native_init(nullptr); }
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
    if (options.privacyUrl.empty()) {
        const char* fromEnvironment = std::getenv("GAME_PRIVACY_URL");
        options.privacyUrl = fromEnvironment ? fromEnvironment : "";
    }
    HomeScene::setPrivacyPageURL(options.privacyUrl);
    GameHelper::setAppTitle(options.appTitle);
    return runGame(options, makeGameApp);
}
