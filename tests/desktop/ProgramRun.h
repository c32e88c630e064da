#pragma once
// Runs build/bin/game as a player starts it, without a display, for the runner's end-to-end
// tests.

#include <string>
#include <vector>

// The runner program of this build.
std::string gameProgram();
// Runs a program without DISPLAY/WAYLAND_DISPLAY, its stderr into `errPath` when given and
// with XDG_DATA_HOME at `dataHome` when given (so its settings stay in the test's folder),
// its stdout into `outPath` when given.
// The exit code, or -1 when it could not start or did not exit.
int runProgram(std::vector<std::string> args, const std::string& errPath = "",
               const std::string& dataHome = "", const std::string& outPath = "");
std::string readText(const std::string& path);
