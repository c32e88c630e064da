#pragma once
// The desktop runner: sets up files and the view from the options, starts the application
// delegate, and runs it in a window (from the monotonic clock) or headless (a fixed number
// of 1/60 s frames, then an optional screenshot).

#include "RunnerOptions.h"

#include "engine/platform/Application.h"

#include <functional>

// Gives the game's delegate, which lives for the whole process (the runner never deletes
// it); null while the game has none (the demo runs instead).
using AppFactory = std::function<engine::Application*()>;

// Returns the process exit code.
int runGame(const RunnerOptions& options, const AppFactory& makeGameApp);

// The asset pack next to the running program (bin/../assets/), or "" when there is none.
std::string defaultAssetFolder();
