// The window view under a private X server (Xvfb): mouse and keys become InputQueue events in
// design coordinates. Skipped where Xvfb is not installed.

#include "engine/event/InputQueue.h"
#include "engine/platform/WindowGLView.h"
#include "support/TestApp.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <string>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace engine;

namespace {

class XServer {
public:
    bool start()
    {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) {
            return false;
        }
        // The server picks a free display and writes its number to fd 3 (-displayfd);
        // -terminate ends it with its last client, even when this test is killed.
        int fds[2];
        if (::pipe(fds) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]); // before the dup2: it may be fd 3
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1280x24",
                              "-nolisten", "tcp", "-terminate", nullptr};
        int spawned = posix_spawn(&_pid, argv[0], &actions, nullptr, const_cast<char**>(argv),
                                  environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (spawned != 0) {
            _pid = 0;
            ::close(fds[0]);
            return false;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        while (::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) {
            return false;
        }
        _oldDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
        _hadDisplay = std::getenv("DISPLAY") != nullptr;
        ::setenv("DISPLAY", (":" + number).c_str(), 1);
        return true;
    }
    ~XServer()
    {
        if (_pid > 0) {
            ::kill(_pid, SIGTERM);
            ::waitpid(_pid, nullptr, 0);
            if (!_hadDisplay) {
                ::unsetenv("DISPLAY");
            } else {
                ::setenv("DISPLAY", _oldDisplay.c_str(), 1);
            }
        }
    }

private:
    pid_t _pid = 0;
    std::string _oldDisplay;
    bool _hadDisplay = false;
};

void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode key)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

TEST(WindowInputTest, MouseIsTouchZeroAndEscapeOrBackspaceIsTheBackKey)
{
    // The process's headless view keeps Mesa's driver loaded, as it is for every other test.
    // Alone, the window's display would unload the driver when it ends, and the leak checker
    // would take the driver's own blocks, no longer reachable from its unmapped data, for ours.
    ASSERT_TRUE(TestApp::hasGL());
    XServer x;
    if (!x.start()) {
        GTEST_SKIP() << "no Xvfb to open a window on";
    }
    RefPtr<WindowGLView> view(WindowGLView::create("input test", Size(768, 1024)));
    ASSERT_TRUE(view) << "no window on the private X server";
    EXPECT_TRUE(view->isWindowed());
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    view->pollEvents();
    InputQueue::getInstance()->clear();

    pushMouse(SDL_MOUSEMOTION, 10, 10); // no button held: not a touch
    pushMouse(SDL_MOUSEBUTTONDOWN, 0, 0);
    pushMouse(SDL_MOUSEMOTION, 384, 512);
    pushMouse(SDL_MOUSEBUTTONUP, 384, 512);
    pushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    pushKey(SDL_KEYUP, SDLK_ESCAPE);
    pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    pushKey(SDL_KEYDOWN, SDLK_a);
    view->pollEvents();

    std::vector<InputEvent> events = InputQueue::getInstance()->takeAll();
    ASSERT_EQ(events.size(), 6u);
    using Kind = InputEvent::Kind;
    EXPECT_EQ(events[0].kind, Kind::TouchBegan);
    EXPECT_EQ(events[0].id, 0);
    // The frame's top-left corner is the visible rectangle's top-left in design units.
    EXPECT_NEAR(events[0].location.x, 0.f, 0.01);
    EXPECT_NEAR(events[0].location.y, 1088.f / 1.2f, 0.01);
    EXPECT_EQ(events[1].kind, Kind::TouchMoved);
    EXPECT_NEAR(events[1].location.x, 320.f, 0.01);
    EXPECT_NEAR(events[1].location.y, 480.f, 0.01);
    EXPECT_EQ(events[2].kind, Kind::TouchEnded);
    EXPECT_EQ(events[3].kind, Kind::KeyPressed);
    EXPECT_EQ(events[3].keyCode, 6);
    EXPECT_EQ(events[4].kind, Kind::KeyReleased);
    EXPECT_EQ(events[4].keyCode, 6);
    EXPECT_EQ(events[5].kind, Kind::KeyPressed);
    EXPECT_EQ(events[5].keyCode, 6);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    view->pollEvents();
    EXPECT_TRUE(view->windowShouldClose());
    view->end();
}

} // namespace
