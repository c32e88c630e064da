/*
 * Runs a program as a child process with a controlled environment and redirected output, and waits
 * for it to end. The arguments and environment are first gathered as strings, then handed to
 * posix_spawn as null-terminated pointer arrays. The call blocks until the child is gone, so a
 * caller can read the redirected files with readText straight afterwards.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

std::string gameProgram() { return std::string(GAME_BINARY_DIR) + "/bin/game"; }

int runProgram(std::vector<std::string> args, const std::string& errPath,
               const std::string& dataHome, const std::string& outPath)
{
    // The pointers lead into the strings of args, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        // The "=" is part of each prefix, so a variable whose name merely begins with DISPLAY is
        // kept. An inherited XDG_DATA_HOME is dropped only when a new one replaces it, which
        // avoids two entries for one name.
        if (entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
            (dataHome.empty() || entry.rfind("XDG_DATA_HOME=", 0) != 0)) {
            envStrings.push_back(entry);
        }
    }
    if (!dataHome.empty()) {
        envStrings.push_back("XDG_DATA_HOME=" + dataHome);
    }
    // Pointers are taken only once envStrings is complete, because a push_back that reallocates
    // could leave earlier ones dangling.
    std::vector<char*> env;
    for (auto& e : envStrings) {
        env.push_back(e.data());
    }
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    if (!outPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
    }
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal has no exit code and gives -1, the same as a failed spawn.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
