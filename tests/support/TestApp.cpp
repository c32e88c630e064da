/*
 * Runs the engine without a window for one test at a time, in frames of fixed length. setUp brings
 * the process-wide singletons to a known state and gives the test its own log capture and
 * temporary folder; tearDown lets go of both, while the GL view stays for the next test. In
 * between, the touch and key helpers queue an event and step a frame for it, so its effects can be
 * checked as soon as they return. Pixel and log readers only look at what the frames so far have
 * left behind.
 */
#include "support/TestApp.h"

#include "support/TestHost.h"

#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/director/Director.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HeadlessGLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "util/QKAudioUtil.h"
#include "util/SingleTon.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

using namespace engine;

namespace {
constexpr int kBackKeyCode = 6;

// A missing path gives false, and a link to a folder counts as a folder because stat follows
// links.
bool isDir(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
} // namespace

// The sink and the readers both take the mutex, so a line logged from another thread cannot change
// the list during a read.
struct TestApp::LogCapture {
    mutable std::mutex mutex;
    std::vector<LogLine> lines;
};

// Made once, on first use. A failed creation is remembered too: later calls return the same null
// without trying again.
HeadlessGLView* TestApp::view()
{
    static HeadlessGLView* instance = [] {
        HeadlessGLView* v = HeadlessGLView::create("test", Size(640.f, 960.f));
        if (v) {
            v->retain(); // lives as long as the process
        }
        return v;
    }();
    return instance;
}

bool TestApp::hasGL() { return view() != nullptr && view()->isOpenGLReady(); }

std::string TestApp::sourceRoot() { return std::string(GAME_SOURCE_DIR) + "/"; }

// The build's assets win over the source tree's; with neither the result is empty, and setUp then
// falls back to the source root.
std::string TestApp::assetRoot()
{
    std::string built = std::string(GAME_BINARY_DIR) + "/assets/";
    if (isDir(built)) {
        return built;
    }
    std::string source = sourceRoot() + "assets/";
    return isDir(source) ? source : std::string();
}

void TestApp::setUp(const Size& frameSize)
{
    _log = std::make_shared<LogCapture>();
    // The sink holds the capture weakly, so a line arriving after tearDown has released it is
    // dropped.
    std::weak_ptr<LogCapture> weak = _log;
    log::setSink([weak](const LogLine& line) {
        if (auto capture = weak.lock()) {
            std::lock_guard<std::mutex> lock(capture->mutex);
            capture->lines.push_back(line);
        }
    });

    GLView::setGLContextAttrs(GLContextAttrs());
    Director* director = Director::getInstance();
    HeadlessGLView* glView = view();
    if (glView) {
        glView->makeCurrent();
        // The view is shared, so an earlier test may have left another size. The frame size is
        // settled before the design resolution, which is fitted to it.
        if (glView->getFrameSize() != frameSize) {
            glView->setFrameSize(frameSize.width, frameSize.height);
        }
        glView->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::NO_BORDER);
    } else {
        ADD_FAILURE() << "no headless GL context: tests that draw cannot run";
    }
    director->setOpenGLView(glView);
    // The director cannot reach the armature cache (it does not depend on that module):
    // armature files of one test are dropped here so the next starts without them.
    ArmatureDataManager::getInstance()->removeAll();
    director->reset();
    // The game's run state (choices, flags, counters) starts fresh, as in a new run.
    SingleTonRegistry::endAll();
    director->setAnimationInterval(kFrame);
    director->setDefaultProjection();
    Clock::reset();
    // A fixed seed and a reset clock make each test see the same random numbers and times on every
    // run.
    Random::seed(20240101);
    InputQueue::getInstance()->clear();

    FileUtils* files = FileUtils::getInstance();
    files->reset();
    files->setDefaultResourceRootPath(assetRoot().empty() ? sourceRoot() : assetRoot());

    const char* tmp = std::getenv("TMPDIR");
    // TMPDIR counts only when it is an absolute path. mkdtemp writes the final name over the X's,
    // which is why it gets a writable, null-terminated copy.
    std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/gametest-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data())) {
        _tempDir = std::string(buffer.data()) + "/";
    } else {
        ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        // This folder is shared with other programs; tearDown recognises the name and leaves it
        // alone.
        _tempDir = "/tmp/";
    }
    files->setWritablePath(_tempDir);
    // Must follow the new writable path, so that values from the last test's folder do not carry
    // over.
    UserDefault::reloadFromDisk();
    // A host left running by an earlier test still has that test's folders, so it is started again
    // with the new ones.
    if (testhost::isStarted()) {
        testhost::clear();
        startHost();
    }
}

// Takes both folders from FileUtils, so it has to come after setUp has set them.
bool TestApp::startHost()
{
    FileUtils* files = FileUtils::getInstance();
    return testhost::start(files->getDefaultResourceRootPath(), files->getWritablePath());
}

void TestApp::tearDown()
{
    Director* director = Director::getInstance();
    ArmatureDataManager::getInstance()->removeAll();
    director->reset();
    SingleTonRegistry::endAll();
    // Sounds of this test do not play on into the next one (the next use reopens the device).
    // The game's audio front lives for the process in the game; here it goes with the test (its
    // track, its sound switches), so the next test makes a fresh one from its own settings.
    delete g_audioUtil;
    g_audioUtil = nullptr;
    AudioEngine::end();
    log::setSink(nullptr);
    _log.reset();
    if (!_tempDir.empty() && _tempDir != "/tmp/") {
        // With an error code, a removal that fails does not throw out of tearDown.
        std::error_code ignored;
        std::filesystem::remove_all(_tempDir, ignored);
    }
    _tempDir.clear();
    FileUtils::getInstance()->reset();
}

void TestApp::stepFrames(int frames)
{
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The host's events go first so that this frame's update already sees them; the flush goes
        // last so that what the frame stored is written before the next one.
        testhost::pump();
        director->step(kFrame);
        UserDefault::getInstance()->flushIfDirty();
    }
}

void TestApp::step(float seconds)
{
    // Rounds to the nearest frame, since a plain cast could lose one to float error: at 1/60 s a
    // frame, 0.55 s gives 33. Even a step of 0 runs one frame.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    stepFrames(frames < 1 ? 1 : frames);
}

// Each event gets a frame of its own, so a press and its release never share one.
void TestApp::pushTouch(int kind, const Vec2& point, int id)
{
    InputEvent event;
    event.kind = static_cast<InputEvent::Kind>(kind);
    event.id = id;
    event.location = point;
    InputQueue::getInstance()->push(event);
    stepFrames(1);
}

void TestApp::touchBegan(const Vec2& p, int id) { pushTouch(int(InputEvent::Kind::TouchBegan), p, id); }
void TestApp::touchMoved(const Vec2& p, int id) { pushTouch(int(InputEvent::Kind::TouchMoved), p, id); }
void TestApp::touchEnded(const Vec2& p, int id) { pushTouch(int(InputEvent::Kind::TouchEnded), p, id); }
void TestApp::touchCancelled(const Vec2& p, int id)
{
    pushTouch(int(InputEvent::Kind::TouchCancelled), p, id);
}

void TestApp::tap(const Vec2& point, int id)
{
    touchBegan(point, id);
    touchEnded(point, id);
}

// With 4 moves from x 0 to x 100 the touch passes 25, 50, 75 and 100, then is released at 100,
// taking 6 frames in all. With 0 moves it is pressed at one end and released at the other.
void TestApp::drag(const Vec2& from, const Vec2& to, int moves, int id)
{
    touchBegan(from, id);
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMoved(from + (to - from) * t, id);
    }
    touchEnded(to, id);
}

Node* TestApp::findNode(const std::string& name) const
{
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->findNodeByName(name) : nullptr;
}

bool TestApp::tapNode(const std::string& name, int id)
{
    Node* node = findNode(name);
    if (!node) {
        ADD_FAILURE() << "no node named '" << name << "' on the running scene";
        return false;
    }
    const Size& size = node->getContentSize();
    // The centre is in the node's own space; the conversion applies the transforms of the node and
    // its parents, so moved or scaled nodes are hit too.
    tap(node->convertToWorldSpace(Vec2(size.width / 2.f, size.height / 2.f)), id);
    return true;
}

void TestApp::backKey()
{
    InputEvent event;
    event.kind = InputEvent::Kind::KeyPressed;
    event.keyCode = kBackKeyCode;
    InputQueue::getInstance()->push(event);
    stepFrames(1);
    // The same event is sent again with only its kind changed, so the release carries the key code
    // of the press.
    event.kind = InputEvent::Kind::KeyReleased;
    InputQueue::getInstance()->push(event);
    stepFrames(1);
}

// Without a view, or with an empty size, the result is empty and no failure is reported; a
// rectangle outside the frame fails the test as well.
Pixels TestApp::readPixelsRect(int x, int y, int width, int height) const
{
    Pixels pixels;
    HeadlessGLView* glView = view();
    if (!glView || width <= 0 || height <= 0) {
        return pixels;
    }
    std::vector<unsigned char> raw(static_cast<size_t>(width) * height * 4);
    if (!glView->readPixels(Rect(float(x), float(y), float(width), float(height)), raw.data())) {
        ADD_FAILURE() << "pixels " << x << "," << y << " " << width << "x" << height
                      << " are outside the frame";
        return pixels;
    }
    pixels.width = width;
    pixels.height = height;
    pixels.data.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.data.size(); ++i) {
        // Four bytes make one pixel: pixel 2 is read from bytes 8 to 11.
        pixels.data[i] = Color4B(raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], raw[i * 4 + 3]);
    }
    return pixels;
}

Color4B TestApp::readPixel(int x, int y) const
{
    Pixels p = readPixelsRect(x, y, 1, 1);
    // A failed read looks the same as a fully transparent black pixel.
    return p.data.empty() ? Color4B(0, 0, 0, 0) : p.data[0];
}

Color4B TestApp::readDesignPixel(const Vec2& designPoint) const
{
    HeadlessGLView* glView = view();
    if (!glView) {
        return Color4B(0, 0, 0, 0);
    }
    Vec2 frame = glView->convertDesignPointToFrame(designPoint);
    // floor keeps a point just outside the frame outside: -0.3 becomes -1, where a plain cast
    // would give 0 and read an edge pixel.
    return readPixel(static_cast<int>(std::floor(frame.x)), static_cast<int>(std::floor(frame.y)));
}

bool TestApp::saveScreenshot(const std::string& path) const
{
    HeadlessGLView* glView = view();
    if (!glView) {
        return false;
    }
    int w = static_cast<int>(glView->getFrameSize().width);
    int h = static_cast<int>(glView->getFrameSize().height);
    std::vector<unsigned char> raw(static_cast<size_t>(w) * h * 4);
    if (!glView->readPixels(Rect(0.f, 0.f, float(w), float(h)), raw.data(), true)) {
        return false;
    }
    Image* image = Image::create();
    return image && image->initWithRawData(raw.data(), raw.size(), w, h, 8, false) &&
           image->saveToFile(path, true);
}

bool TestApp::logContains(const std::string& text) const { return logCount(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice counts once. Outside setUp and
// tearDown there is no capture and the count is 0.
int TestApp::logCount(const std::string& text) const
{
    if (!_log) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(_log->mutex);
    int count = 0;
    for (const auto& line : _log->lines) {
        if (line.message.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

std::vector<LogLine> TestApp::logLines() const
{
    if (!_log) {
        return {};
    }
    std::lock_guard<std::mutex> lock(_log->mutex);
    // The copy is made under the lock, so the caller can go through it while logging continues.
    return _log->lines;
}

void TestApp::clearLog()
{
    if (_log) {
        std::lock_guard<std::mutex> lock(_log->mutex);
        _log->lines.clear();
    }
}

void SceneFixture::SetUp()
{
    // The base comes first because its setUp resets the director, which would drop a scene started
    // earlier.
    AppFixture::SetUp();
    scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    stepFrames(1);
}
