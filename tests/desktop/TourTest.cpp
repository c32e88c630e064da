// The tour format and its player, in process: steps reach the running scene as a player's
// touches and back key, and a step that cannot be done stops the tour with its line.

#include "Tour.h"
#include "TourPlayer.h"

#include "support/TestApp.h"

#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <sys/stat.h>

#include <cmath>
#include <fstream>

using namespace engine;

namespace {

TEST(TourFormatTest, EachStepKindIsReadWithItsValuesCommentsAndBlankLinesAreSkipped)
{
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_TRUE(parseTour("# a tour\n\nwait 1.5   # the splash\ntap btn_play\ntap 320 480.5\n"
                          "  drag 10 20 300 400\ndrag 0 0 5 5 2\nback\r\nshot home/01_title.png\n",
                          steps, error))
        << error;
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].kind, TourStep::Kind::Wait);
    EXPECT_FLOAT_EQ(steps[0].seconds, 1.5f);
    EXPECT_EQ(steps[0].line, 3);
    EXPECT_EQ(steps[1].kind, TourStep::Kind::TapNode);
    EXPECT_EQ(steps[1].name, "btn_play");
    EXPECT_EQ(steps[2].kind, TourStep::Kind::TapPoint);
    EXPECT_EQ(steps[2].from, Vec2(320.f, 480.5f));
    EXPECT_EQ(steps[3].kind, TourStep::Kind::Drag);
    EXPECT_EQ(steps[3].from, Vec2(10.f, 20.f));
    EXPECT_EQ(steps[3].to, Vec2(300.f, 400.f));
    // The first drag gives no duration and gets the default of 0.3 s; the second one's fifth
    // number, 2, replaces it.
    EXPECT_FLOAT_EQ(steps[3].seconds, 0.3f);
    EXPECT_FLOAT_EQ(steps[4].seconds, 2.f);
    EXPECT_EQ(steps[5].kind, TourStep::Kind::Back);
    EXPECT_EQ(steps[6].kind, TourStep::Kind::Shot);
    EXPECT_EQ(steps[6].name, "home/01_title.png");
    EXPECT_EQ(steps[6].line, 9);
}

// Each case breaks one rule: a missing, extra, non-numeric, negative or too large value, a number
// with trailing text, or a shot path that is absolute, climbs out of its folder, holds a space or
// is not a .png.
TEST(TourFormatTest, AMalformedLineIsRefusedWithItsNumberAndWhatTheStepTakes)
{
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"wait\n", "line 1: 'wait' takes SECONDS"},
        {"wait soon\n", "line 1: 'wait' takes SECONDS"},
        {"wait -1\n", "line 1: 'wait' takes SECONDS"},
        {"wait 2s\n", "line 1: 'wait' takes SECONDS"},
        {"wait 100000\n", "line 1: 'wait' takes SECONDS"},
        {"wait 1\n\ntap\n", "line 3: 'tap' takes NODE_NAME or X Y"},
        {"tap 10 twenty\n", "line 1: 'tap' takes NODE_NAME or X Y"},
        {"tap a b c\n", "line 1: 'tap' takes NODE_NAME or X Y"},
        {"drag 1 2 3\n", "line 1: 'drag' takes X1 Y1 X2 Y2 [SECONDS]"},
        {"drag 1 2 3 4 5 6\n", "line 1: 'drag' takes X1 Y1 X2 Y2 [SECONDS]"},
        {"drag 1 2 3 x\n", "line 1: 'drag' takes X1 Y1 X2 Y2 [SECONDS]"},
        {"back now\n", "line 1: 'back' takes nothing"},
        {"shot\n", "line 1: 'shot' takes FILE.png"},
        {"shot home.jpg\n", "line 1: 'shot' takes FILE.png"},
        {"shot ../../outside.png\n", "line 1: 'shot' takes FILE.png"},
        {"shot /tmp/x.png\n", "line 1: 'shot' takes FILE.png"},
        {"shot home/01 title.png\n", "line 1: 'shot' takes FILE.png"},
        {"# fine\nclick btn_play\n", "line 2: unknown step 'click' (wait, tap, drag, back, shot)"},
    };
    for (const auto& c : cases) {
        std::vector<TourStep> steps;
        std::string error;
        EXPECT_FALSE(parseTour(c.text, steps, error)) << c.text;
        // `rfind` from position 0 can only match at the start, so this checks a prefix and leaves
        // the parser free to add detail after it.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
        // A refused tour hands back no steps, even those read before the bad line, as in the case
        // where a valid `wait 1` comes before a bare `tap`.
        EXPECT_TRUE(steps.empty());
    }
}

class TourFileTest : public AppFixture {};

TEST_F(TourFileTest, AnUnreadableTourIsNamedInTheErrorAndNothingIsPlayed)
{
    mkdir((tempDir() + "folder.tour").c_str(), 0755);
    // Opening a pipe that has no writer blocks, so a loader that opened the path without looking
    // at its type first would hang here instead of failing.
    mkfifo((tempDir() + "pipe.tour").c_str(), 0600);
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {"no/such.tour", "No such file or directory"},
        {tempDir() + "folder.tour", "a folder, not a file"},
        {tempDir() + "pipe.tour", "not a regular file"},
    };
    for (const Case& c : cases) {
        std::vector<TourStep> steps{TourStep()};
        std::string error;
        EXPECT_FALSE(loadTour(c.path, steps, error)) << c.path;
        EXPECT_EQ(error, "tour '" + c.path + "': cannot be read (" + c.reason + ")");
    }
}

TEST_F(TourFileTest, ErrorLinesShowControlBytesEscaped)
{
    std::string path = tempDir() + "bad.tour";
    // The bad step's name holds an escape sequence and a bell, which would act on a terminal if
    // the error were printed raw.
    std::ofstream(path, std::ios::binary) << "wait 1\n\x1b[2Jboom\x07 now\n";
    std::vector<TourStep> steps;
    std::string error;
    ASSERT_FALSE(loadTour(path, steps, error));
    EXPECT_NE(error.find("line 2: unknown step '\\x1B[2Jboom\\x07'"), std::string::npos) << error;
    // `unsigned char` keeps bytes from 0x80 up positive; as a signed char they would compare as
    // less than 0x20.
    for (unsigned char c : error) EXPECT_GE(c, 0x20) << error;
    // The explicit length of 5 is needed because the string holds a zero byte, where the plain
    // constructor would stop after `a`.
    EXPECT_EQ(printableText(std::string("a\0b\x7f\n", 5)), "a\\x00b\\x7F\\x0A");
}

// A scene with a named button that records where it was touched, and a key listener.
class TourPlayerTest : public AppFixture {
protected:
    // Builds a panel at (100, 600) with the button inside it at (20, 30). The button is 80 x 40,
    // so its centre in the scene is x = 100 + 20 + 40 = 160 and y = 600 + 30 + 20 = 650, which is
    // where a tap by name has to land.
    void SetUp() override
    {
        AppFixture::SetUp();
        Scene* scene = Scene::create();
        scene->setName("TourTestScene");
        LayerColor* panel = LayerColor::create(Color4B(200, 60, 90, 255), 200.f, 100.f);
        panel->setPosition(Vec2(100.f, 600.f));
        scene->addChild(panel);
        LayerColor* button = LayerColor::create(Color4B(30, 160, 90, 255), 80.f, 40.f);
        button->setName("deep_button");
        button->setPosition(Vec2(20.f, 30.f));
        panel->addChild(button);

        auto* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* t, Event*) {
            _seen.push_back("began " + point(t->getLocation()));
            // Returning true claims the touch; without it the listener would get neither the moves
            // nor the end.
            return true;
        };
        touches->onTouchMoved = [this](Touch* t, Event*) { ++_moves; };
        touches->onTouchEnded = [this](Touch* t, Event*) {
            _seen.push_back("ended " + point(t->getLocation()));
        };
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](EventKeyboard::KeyCode code, Event*) {
            // The back key is recorded on release, so a tour step that only pressed it would leave
            // no entry.
            if (code == EventKeyboard::KeyCode::KEY_BACK) {
                _seen.push_back("back");
            }
        };
        EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
        dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);
        Director::getInstance()->runWithScene(scene);
        // This frame is stepped outside `play`, so `_frames` does not count it.
        stepFrames(1);
    }

    // Rounds to whole units so that small float errors in the coordinate conversion do not break
    // the text comparison.
    static std::string point(const Vec2& p)
    {
        return std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.y));
    }

    // Parses and plays a tour in one go. A false result can come from either stage, and `error`
    // tells which.
    bool play(const std::string& text, std::string& error)
    {
        std::vector<TourStep> steps;
        if (!parseTour(text, steps, error)) {
            return false;
        }
        // The player does not step the game itself: it calls this function for each frame it
        // needs. The result tells it whether the game is still running, which is how a director
        // that has ended stops a tour.
        TourPlayer player("test.tour", tempDir() + "shots", [this] {
            ++_frames;
            stepFrames(1);
            return !Director::getInstance()->isEnded();
        });
        return player.play(steps, error);
    }

    std::vector<std::string> _seen;
    // Moves are counted and not listed in `_seen`, since a drag makes one on each frame.
    int _moves = 0;
    // Adds up over all `play` calls of a test.
    int _frames = 0;
};

// Checks the order and place of the input in `_seen`, and its timing in frames of 1/60 s.
TEST_F(TourPlayerTest, StepsReachTheSceneAsAPlayersTouchesAndBackKey)
{
    std::string error;
    ASSERT_TRUE(play("wait 0.5\n"
                     "tap deep_button\n"  // a grandchild, tapped at its centre in the scene
                     "tap 10 20\n"
                     "drag 100 100 400 700 0.5\n"
                     "back\n",
                     error))
        << error;
    std::vector<std::string> expected = {"began 160,650", "ended 160,650", "began 10,20",
                                         "ended 10,20",   "began 100,100", "ended 400,700",
                                         "back"};
    EXPECT_EQ(_seen, expected);
    // The count covers the whole tour, so it also shows that the two taps made no moves.
    EXPECT_EQ(_moves, 30); // one move a frame for 0.5 s
    // 30 waited, 2 + 2 for the taps, 1 + 30 + 1 for the drag, 2 for the back key.
    EXPECT_EQ(_frames, 68);
}

TEST_F(TourPlayerTest, AShotSavesTheFrameUnderTheShotsFolder)
{
    std::string error;
    ASSERT_TRUE(play("wait 0.1\nshot screens/panel.png\n", error)) << error;
    Image* image = Image::create();
    ASSERT_TRUE(image->initWithImageFile(tempDir() + "shots/screens/panel.png"));
    ASSERT_EQ(image->getWidth(), 640);
    ASSERT_EQ(image->getHeight(), 960);
    // The panel (rows from the top) is where the scene drew it.
    const unsigned char* p = image->getData() + ((960 - 650) * 640 + 105) * 4;
    EXPECT_EQ(p[0], 200);
    EXPECT_EQ(p[1], 60);
    EXPECT_EQ(p[2], 90);
}

TEST_F(TourPlayerTest, ANodeThatIsNotOnTheSceneStopsTheTourAtItsLine)
{
    std::string error;
    EXPECT_FALSE(play("wait 0.1\n# the next one is missing\ntap btn_missing\nshot after.png\n",
                      error));
    EXPECT_EQ(error, "tour 'test.tour' line 3: no node named 'btn_missing' on the running scene "
                     "'TourTestScene'");
    struct stat st;
    // A non-zero result from `stat` means the file is not there, so the shot after the failed tap
    // was not taken.
    EXPECT_NE(::stat((tempDir() + "shots/after.png").c_str(), &st), 0) << "later steps ran";
    EXPECT_TRUE(_seen.empty());
}

// The first tour succeeds, which shows that the second fails because of `end()` and not because of
// the setup.
TEST_F(TourPlayerTest, AGameThatEndsDuringTheTourStopsIt)
{
    std::string error;
    ASSERT_TRUE(play("wait 0.1\n", error)) << error;
    Director::getInstance()->end();
    EXPECT_FALSE(play("wait 1\n", error));
    EXPECT_EQ(error, "tour 'test.tour' line 1: the game ended before this step");
}

} // namespace
