#pragma once
// The headless app every engine and game test runs in: one real GL context per process
// (a HeadlessGLView), the director reset between tests, files and settings in a fresh temporary
// folder per test, frame stepping at 1/60 s, touches and the back key as a player gives them,
// pixel read-back and screenshots, and the log lines of the test.
//
// Use AppFixture as a test fixture, or hold a TestApp in any fixture and call setUp/tearDown.

#include "engine/base/Types.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class HeadlessGLView;
class Node;
class Scene;
struct LogLine;
} // namespace engine

// RGBA pixels read from the frame; (0, 0) is the bottom-left pixel.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<engine::Color4B> data; // bottom row first
    engine::Color4B at(int x, int y) const { return data[static_cast<size_t>(y) * width + x]; }
};

class TestApp {
public:
    static constexpr float kFrame = 1.f / 60.f;
    static constexpr float kDesignWidth = 640.f;
    static constexpr float kDesignHeight = 960.f;

    // The process's one headless view (made on first use; 640 x 960 frame).
    static engine::HeadlessGLView* view();
    // False when no GL context could be made (tests that draw should then fail loudly).
    static bool hasGL();

    // A clean app: frame of the given size with the 640 x 960 design fitted NO_BORDER, the
    // director reset onto the view, the game's run-state singletons new, clock and random
    // seed reset, the input queue emptied, the resource root at the asset pack with no search
    // paths, the key-value store empty in a new temporary writable folder, and the log captured.
    void setUp(const engine::Size& frameSize = engine::Size(640.f, 960.f));
    // Ends the running scenes, the game's run state and every sound, releases the log capture
    // and removes the temporary folder.
    void tearDown();

    // Starts the stand-in host (the JVM, once per process) with its folders in this test's
    // temporary folder; host::records() then shows what the game asked of it. Once started,
    // every later test of the binary gets it with default settings pointed at its own
    // folders, no records and no queued events, and every frame pumps its events. False when
    // the build has no host or it failed.
    bool startHost();

    // Advances whole frames of 1/60 s covering `seconds` (at least one frame).
    void step(float seconds);
    void stepFrames(int frames);

    // Touches in design coordinates (y up); each one is followed by one frame.
    void touchBegan(const engine::Vec2& point, int id = 0);
    void touchMoved(const engine::Vec2& point, int id = 0);
    void touchEnded(const engine::Vec2& point, int id = 0);
    void touchCancelled(const engine::Vec2& point, int id = 0);
    void tap(const engine::Vec2& point, int id = 0);
    // Began at `from`, `moves` moves along the line, ended at `to`.
    void drag(const engine::Vec2& from, const engine::Vec2& to, int moves = 5, int id = 0);
    // The first node of that name on the running scene (depth first), or null.
    engine::Node* findNode(const std::string& name) const;
    // Taps the world centre of the named node; false (and a test failure) when not found.
    bool tapNode(const std::string& name, int id = 0);
    // The back key (Escape / Backspace on desktop, code 6): pressed and released, a frame each.
    void backKey();

    // The pixel at frame position (x, y) in pixels, origin bottom-left (640 x 960 frame: the
    // same as design units).
    engine::Color4B readPixel(int x, int y) const;
    // The pixel under a design point.
    engine::Color4B readDesignPixel(const engine::Vec2& designPoint) const;
    Pixels readPixelsRect(int x, int y, int width, int height) const;
    // Saves the whole frame as a PNG (RGB); false when it could not be written.
    bool saveScreenshot(const std::string& path) const;

    bool logContains(const std::string& text) const;
    // How many captured lines contain the text.
    int logCount(const std::string& text) const;
    std::vector<engine::LogLine> logLines() const;
    void clearLog();

    // The per-test temporary folder (the writable path), ending in '/'.
    const std::string& tempDir() const { return _tempDir; }
    // The asset pack the resource root points at ("" when it was not built).
    static std::string assetRoot();
    // The source tree's root, ending in '/'.
    static std::string sourceRoot();

private:
    void pushTouch(int kind, const engine::Vec2& point, int id);

    std::string _tempDir;
    struct LogCapture;
    std::shared_ptr<LogCapture> _log;
};

// A fixture over TestApp; override frameSize() for another screen (e.g. 768 x 1024).
class AppFixture : public ::testing::Test, public TestApp {
protected:
    virtual engine::Size frameSize() const { return engine::Size(640.f, 960.f); }
    // Game tests answer true: the host is started before the test body runs.
    virtual bool withHost() const { return false; }
    void SetUp() override
    {
        TestApp::setUp(frameSize());
        if (withHost()) {
            ASSERT_TRUE(startHost()) << "the stand-in host did not start";
        }
    }
    void TearDown() override { TestApp::tearDown(); }
};

// An AppFixture whose director already runs an empty `scene`, one frame stepped.
class SceneFixture : public AppFixture {
protected:
    void SetUp() override;
    engine::Scene* scene = nullptr;
};
