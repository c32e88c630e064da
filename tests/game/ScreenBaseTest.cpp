// Screens on the two bases: the back key walk, a layout's wired widgets and click sounds, the
// background picture and the lookups.
#include "util/KeypadDispatchCenter.h"
#include "util/PreloadHold.h"
#include "util/SingleTon.h"
#include "util/StudioLayer.h"
#include "util/WBLayer.h"

#include "util/QKAudioUtil.h"
#include "util/QKVisibleRect.h"

#include "support/TestApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/event/InputQueue.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Creates missing folders on the way, so names such as "studio/nested.csb" work in an empty
// directory.
void writeFile(const std::string& dir, const std::string& name, const std::string& bytes)
{
    std::filesystem::path path = std::filesystem::path(dir) / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps the sound bytes unchanged on every platform. The temporary stream closes
    // at the end of the statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes a picture of one flat colour. `dir` has to end with a separator, because the save below
// joins the two strings as they are.
void writePng(const std::string& dir, const std::string& name, int w, int h, Color4B c)
{
    std::filesystem::create_directories((std::filesystem::path(dir) / name).parent_path());
    // The cast comes first so that the whole product is computed as `size_t`.
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r; rgba[i + 1] = c.g; rgba[i + 2] = c.b; rgba[i + 3] = c.a;
    }
    Image* image = Image::create();
    image->initWithRawData(rgba.data(), rgba.size(), w, h, 8, false);
    image->saveToFile(dir + name, false);
}

// Half a second of a quiet tone, so a played click stays in the audio record for a while.
void writeWav(const std::string& dir, const std::string& name)
{
    // 4000 samples at 8000 per second make the half second.
    const uint32_t rate = 8000, samples = 4000;
    std::string data;
    // WAV numbers are stored low byte first, whatever the byte order of the machine.
    auto put32 = [&data](uint32_t v) { for (int i = 0; i < 4; ++i) data.push_back(char((v >> (8 * i)) & 0xff)); };
    auto put16 = [&data](uint16_t v) { data.push_back(char(v & 0xff)); data.push_back(char(v >> 8)); };
    // The header takes 44 bytes and the size field leaves out its own first 8, hence 36 plus the
    // data: 36 + 8000 = 8036. The fmt chunk is 16 bytes long and says PCM, one channel.
    data += "RIFF"; put32(36 + samples * 2); data += "WAVEfmt "; put32(16); put16(1); put16(1);
    // One channel of 16-bit samples gives 2 bytes per frame and 16000 bytes per second.
    put32(rate); put32(rate * 2); put16(2); put16(16); data += "data"; put32(samples * 2);
    // A square wave with a period of 20 samples, so 8000 / 20 = 400 Hz. The cast turns -800 into
    // its two's complement bits, which is how 16-bit WAV stores negative samples.
    for (uint32_t i = 0; i < samples; ++i) put16(static_cast<uint16_t>((i % 20 < 10) ? 800 : -800));
    writeFile(dir, name, data);
}

// The effect switch stays on, so a test that finds silence knows it came from one of the two it
// set. The config is reloaded at the end so that the audio helper takes up the stored values.
void setSoundSwitches(bool all, bool voice)
{
    UserDefault::getInstance()->setBoolForKey("AllAudio", all);
    UserDefault::getInstance()->setBoolForKey("VoiceAudio", voice);
    UserDefault::getInstance()->setBoolForKey("EffectMusic", true);
    QKAudioUtil::getInstance()->loadAudioConfig();
}

// Counts the effects in the engine's record whose path equals the one named in the layout. It is a
// count since the start of the test only while the tones are still in the record.
int playedCount(const std::string& path)
{
    int n = 0;
    for (const auto& e : AudioEngine::getInstance()->getRecord().effects) n += e.path == path ? 1 : 0;
    return n;
}

// A screen that answers the back key as told and remembers being asked.
class KeyScreen : public WBLayer {
public:
    // The screen is autoreleased, so it has to be added to a parent before the next frames run.
    // `asked` is kept as a pointer and must outlive the screen's last key press.
    static KeyScreen* create(std::vector<std::string>* asked, const std::string& name, bool takes)
    {
        auto* layer = new KeyScreen();
        layer->init();
        layer->autorelease();
        layer->setName(name);
        layer->setBackFunc([asked, name, takes] {
            asked->push_back(name);
            return takes;
        });
        return layer;
    }
};

// The layout of a screen whose widgets sit at several depths.
const char* kNestedLayout = R"({"root": {"type": "Node", "name": "root", "children": [
  {"type": "Button", "name": "btn_top", "position": [100, 800], "images": {"normal": "pics/btn.png"},
   "children": [{"type": "Node", "name": "btn_top_Audio",
                 "components": [{"type": "Audio", "name": "btn_top_Audio", "file": "sounds/top.wav"}]}]},
  {"type": "Node", "name": "panel", "position": [0, 0], "children": [
    {"type": "Layout", "name": "box", "size": [640, 600], "children": [
      {"type": "Button", "name": "btn_deep", "position": [300, 400], "images": {"normal": "pics/btn.png"}},
      {"type": "Node", "name": "deeper", "children": [
        {"type": "CheckBox", "name": "cb_deep", "position": [500, 200],
         "images": {"background": "pics/box.png", "cross": "pics/cross.png"},
         "children": [{"type": "Node", "name": "cb_deep_Audio",
                       "components": [{"type": "Audio", "name": "cb_deep_Audio", "file": "sounds/cb.wav"}]}]}
      ]}
    ]}
  ]},
  {"type": "Sprite", "name": "deco", "position": [50, 50], "images": {"image": "pics/box.png"}}
]}})";

// Records what reaches the two handlers and, for each, whether its sound had already played.
class RecordingScreen : public StudioLayer {
public:
    // Before `autorelease` nobody else owns the screen, so a failed one is deleted directly.
    static RecordingScreen* createWithCSB(const std::string& file)
    {
        auto* layer = new RecordingScreen();
        if (!layer->initWithCSBFile(file)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    struct Hit {
        std::string name;
        // Button events keep their own value, with 0 for began and 2 for ended. Check box events
        // are raised by 10, so the first tap on a clear box gives 10 and the next 11, and the two
        // kinds cannot be confused in one list.
        int type;
        int soundsBefore;
    };
    std::vector<Hit> hits;
    // Lets a test act from inside the handler, for instance remove the screen that is being
    // clicked.
    std::function<void(Ref*, TouchEventType)> onEnded;
    // Static, because it is read after the screen it counts has gone.
    static int destroyed;

    void onButtonClick(Ref* sender, TouchEventType type) override
    {
        auto* node = dynamic_cast<Node*>(sender);
        // The hit is stored before `onEnded` runs, since that may take the screen off the stage.
        hits.push_back({node->getName(), static_cast<int>(type), playedCount("sounds/top.wav")});
        if (type == TouchEventType::ENDED && onEnded) onEnded(sender, type);
    }
    void onCheckBoxClick(Ref* sender, CheckBoxEventType type) override
    {
        auto* node = dynamic_cast<Node*>(sender);
        hits.push_back({node->getName(), 10 + static_cast<int>(type), playedCount("sounds/cb.wav")});
    }

protected:
    ~RecordingScreen() override { ++destroyed; }
};
int RecordingScreen::destroyed = 0;

class ScreenBaseTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // From here on, relative names like "pics/btn.png" are found among the files written
        // below.
        FileUtils::getInstance()->addSearchPath(tempDir(), true);
        // The colours are far apart, so one pixel read back is enough to tell which background is
        // drawn: bg1 is red, bg2 is blue.
        writePng(tempDir(), "pics/btn.png", 80, 40, Color4B(0, 200, 0, 255));
        writePng(tempDir(), "pics/box.png", 40, 40, Color4B(0, 0, 200, 255));
        writePng(tempDir(), "pics/cross.png", 40, 40, Color4B(200, 0, 0, 255));
        writePng(tempDir(), "pics/bg1.png", 64, 64, Color4B(255, 0, 0, 255));
        writePng(tempDir(), "pics/bg2.png", 64, 64, Color4B(0, 0, 255, 255));
        writeWav(tempDir(), "sounds/top.wav");
        writeWav(tempDir(), "sounds/cb.wav");
        writeFile(tempDir(), "studio/nested.csb", kNestedLayout);
        // Click sounds need both switches, so every test starts with them on, whatever was stored
        // earlier.
        setSoundSwitches(true, true);
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }
    void TearDown() override
    {
        // The half-second tones may still be playing, so they are stopped while the app is still
        // up.
        AudioEngine::getInstance()->stopAllEffects();
        AppFixture::TearDown();
    }

    // The event only waits in the queue. The frame stepped at the end delivers it, so a test can
    // check the result right after the call.
    void releaseKey(int code)
    {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyReleased;
        e.keyCode = code;
        InputQueue::getInstance()->push(e);
        stepFrames(1);
    }
    void pressKey(int code)
    {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyPressed;
        e.keyCode = code;
        InputQueue::getInstance()->push(e);
        stepFrames(1);
    }

    Scene* scene = nullptr;
};

} // namespace

// --- back key ------------------------------------------------------------------------------

TEST_F(ScreenBaseTest, BackKeyWithNoScreenOnStageDoesNothing)
{
    backKey();
    // Screens are registered with the dispatcher only while they are on stage, so an empty scene
    // leaves no delegate.
    EXPECT_EQ(KeypadDispatchCenter::getInstance()->getDelegateCount(), 0u);
}

TEST_F(ScreenBaseTest, BackKeyGoesToTheNewestScreenFirstAndStopsAtTheFirstThatTakesIt)
{
    std::vector<std::string> asked;
    auto* older = KeyScreen::create(&asked, "older", true);
    auto* screen = KeyScreen::create(&asked, "screen", true);
    auto* popup = KeyScreen::create(&asked, "popup", false);
    scene->addChild(older);
    scene->addChild(screen);
    // The popup sits inside `screen`, not beside it. It is still asked first, because it came on
    // stage last.
    screen->addToUILayer(popup, 10, 0);
    stepFrames(1);

    backKey();
    // The popup passes, the screen takes it, the older screen is never asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(ScreenBaseTest, PopupThatPassesLetsTheScreenBelowTakeTheKey)
{
    std::vector<std::string> asked;
    auto* screen = KeyScreen::create(&asked, "screen", true);
    scene->addChild(screen);
    stepFrames(1);
    auto* popup = KeyScreen::create(&asked, "popup", false);
    scene->addChild(popup, 100);
    stepFrames(1);

    backKey();
    // The popup is a sibling this time and arrives a frame later. Passing works the same: the walk
    // goes on to the next older screen.
    EXPECT_EQ(asked, (std::vector<std::string>{"popup", "screen"}));
}

TEST_F(ScreenBaseTest, ScreenThatLeftTheStageIsNeverAsked)
{
    std::vector<std::string> asked;
    auto* screen = KeyScreen::create(&asked, "screen", false);
    // `gone` is the newer one and would take the key, so if it were still registered it would be
    // the only name in the list.
    auto* gone = KeyScreen::create(&asked, "gone", true);
    scene->addChild(screen);
    scene->addChild(gone);
    stepFrames(1);
    gone->removeFromParent();
    stepFrames(1);

    backKey();
    // The walk reaches the older screen even though the newer one left without ever being asked.
    EXPECT_EQ(asked, (std::vector<std::string>{"screen"}));
}

TEST_F(ScreenBaseTest, OnlyTheReleasedBackKeyActs)
{
    std::vector<std::string> asked;
    scene->addChild(KeyScreen::create(&asked, "screen", true));
    stepFrames(1);

    // 6 is the code of the back key. Pressing it leaves just a log line, and the screens are asked
    // when it is released.
    pressKey(6);
    releaseKey(7); // another key
    EXPECT_TRUE(asked.empty());
    EXPECT_TRUE(logContains("operator() 6 onKeyPressed"));
    releaseKey(6);
    EXPECT_EQ(asked, (std::vector<std::string>{"screen"}));
}

TEST_F(ScreenBaseTest, HandlerThatRemovesScreensAndPassesLeavesTheWalkSafe)
{
    std::vector<std::string> asked;
    auto* bottom = KeyScreen::create(&asked, "bottom", false);
    auto* top = KeyScreen::create(&asked, "top", false);
    scene->addChild(bottom);
    scene->addChild(top);
    stepFrames(1);
    // Set after creation, because this handler needs the fixture's scene, which `create` knows
    // nothing about.
    top->setBackFunc([&asked, this] {
        asked.push_back("top");
        scene->removeAllChildren(); // frees both screens but for the walk's references
        return false;
    });

    backKey();
    // "bottom" is still asked although it left the stage during the walk: the list of screens was
    // fixed when the key arrived, and it holds them until the walk ends.
    EXPECT_EQ(asked, (std::vector<std::string>{"top", "bottom"}));
    backKey();
    // By the second press both screens are unregistered, so the list does not grow.
    EXPECT_EQ(asked.size(), 2u);
}

// --- layout screens ------------------------------------------------------------------------

TEST_F(ScreenBaseTest, EveryButtonAndCheckBoxOfANestedLayoutReachesItsHandler)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->getRootNode(), nullptr);
    // The root is stretched to the visible width, whatever the layout file says, so its contents
    // can be laid out to the real screen.
    EXPECT_EQ(screen->getRootNode()->getContentSize().width, Director::getInstance()->getVisibleSize().width);
    scene->addChild(screen);
    stepFrames(1);

    ASSERT_TRUE(tapNode("btn_top"));
    ASSERT_TRUE(tapNode("btn_deep"));
    ASSERT_TRUE(tapNode("cb_deep"));
    // The second tap clears the box again, which gives the other check box event.
    ASSERT_TRUE(tapNode("cb_deep"));

    std::vector<std::string> ended;
    for (const auto& h : screen->hits) {
        // Buttons also report the start of a touch. Only ended and the check box events are kept,
        // so each tap leaves one entry.
        if (h.type == 2 || h.type >= 10) ended.push_back(h.name + ":" + std::to_string(h.type));
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"btn_top:2", "btn_deep:2", "cb_deep:10", "cb_deep:11"}));
}

TEST_F(ScreenBaseTest, EndedPlaysTheWidgetsSoundAfterTheHandlerAndOnlyEnded)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    scene->addChild(screen);
    stepFrames(1);
    Node* button = findNode("btn_top");
    ASSERT_NE(button, nullptr);
    // The position is relative to the parent, so it is converted before being used as a touch
    // point.
    const Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());

    touchBegan(at);
    // Two units keep the touch well inside the 80 by 40 button, so the release still counts as
    // ended and not as cancelled.
    touchMoved(at + Vec2(2, 0));
    EXPECT_EQ(playedCount("sounds/top.wav"), 0);
    touchEnded(at + Vec2(2, 0));

    // At least began, moved and ended.
    ASSERT_GE(screen->hits.size(), 3u);
    EXPECT_EQ(screen->hits.front().type, 0);
    EXPECT_EQ(screen->hits.back().type, 2);
    EXPECT_EQ(screen->hits.back().soundsBefore, 0); // the handler ran first
    EXPECT_EQ(playedCount("sounds/top.wav"), 1);

    // Cancelled plays nothing either.
    touchBegan(at);
    touchCancelled(at);
    EXPECT_EQ(playedCount("sounds/top.wav"), 1);
}

TEST_F(ScreenBaseTest, CheckBoxSoundsWhenSelectedAndWhenUnselected)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    scene->addChild(screen);
    stepFrames(1);
    tapNode("cb_deep");
    EXPECT_EQ(playedCount("sounds/cb.wav"), 1);
    tapNode("cb_deep");
    EXPECT_EQ(playedCount("sounds/cb.wav"), 2);
    // One sound had played when the second event came in, the one from the first tap. So the
    // handler runs before the sound for check boxes as well.
    EXPECT_EQ(screen->hits.back().soundsBefore, 1);
}

TEST_F(ScreenBaseTest, EitherSoundSwitchOffKeepsClicksSilent)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    scene->addChild(screen);
    stepFrames(1);
    // The three combinations with at least one switch off. Either one alone is enough to silence a
    // click.
    for (auto [all, voice] : {std::pair{false, true}, std::pair{true, false}, std::pair{false, false}}) {
        setSoundSwitches(all, voice);
        tapNode("btn_top");
        tapNode("cb_deep");
        EXPECT_EQ(playedCount("sounds/top.wav"), 0) << all << voice;
        EXPECT_EQ(playedCount("sounds/cb.wav"), 0) << all << voice;
    }
    size_t ended = 0;
    for (const auto& h : screen->hits) ended += (h.type == 2 || h.type >= 10) ? 1 : 0;
    // Three rounds with two widgets each give 6. Silence must not cost a click its handler.
    EXPECT_EQ(ended, 6u); // the handlers still ran
}

TEST_F(ScreenBaseTest, HandlerRemovingItsOwnScreenStillEndsTheClickSafely)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    scene->addChild(screen);
    stepFrames(1);
    // The counter runs on across the tests of one process, so only the difference means anything.
    const int destroyedBefore = RecordingScreen::destroyed;
    // Removing the screen drops the scene's reference in the middle of its own click. The click
    // code has to hold on to what it still uses until the sound has been played.
    screen->onEnded = [screen](Ref*, TouchEventType) { screen->removeFromParent(); };

    tapNode("btn_top");
    EXPECT_EQ(playedCount("sounds/top.wav"), 1); // the sound came after the screen left
    stepFrames(2);
    // Exactly one more: the reference held during the click is given back and the screen does not
    // leak.
    EXPECT_EQ(RecordingScreen::destroyed, destroyedBefore + 1);
    EXPECT_EQ(findNode("btn_top"), nullptr);
}

TEST_F(ScreenBaseTest, WidgetWithoutItsAudioNodePlaysNothing)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    scene->addChild(screen);
    stepFrames(1);
    tapNode("btn_deep");
    // The layout gives `btn_deep` no child named after it with `_Audio` at the end, so there is no
    // file to play and the click stays silent.
    EXPECT_TRUE(AudioEngine::getInstance()->getRecord().effects.empty());
}

TEST_F(ScreenBaseTest, MissingLayoutGivesAnEmptyScreenWithNullLookupsAndALogLine)
{
    auto* screen = StudioLayer::createWithCSB("studio/missing_screen.csb");
    // The screen is created even without its layout, so callers get an object and have to expect
    // null from its lookups.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getRootNode(), nullptr);
    EXPECT_EQ(screen->getActionTimeLine(), nullptr);
    // A null root is accepted by the lookup, which makes this chain work on a screen without a
    // layout.
    EXPECT_EQ(screen->findViewByName<ui::Button*>(screen->getRootNode(), "btn_top"), nullptr);
    EXPECT_TRUE(logContains("studio/missing_screen.csb"));
    scene->addChild(screen);
    // The empty screen also has to survive entering the stage and being drawn.
    stepFrames(2);
}

TEST_F(ScreenBaseTest, FindViewByNameCastsAndWiresOnlyWidgets)
{
    auto* screen = StudioLayer::createWithCSB("studio/nested.csb");
    Node* root = screen->getRootNode();
    EXPECT_NE(screen->findViewByName<Node*>(root, "deco"), nullptr);
    // `deco` is a sprite: it is found as a node, but the cast to a widget gives null. A wrong
    // widget type below gives null in the same way, so a result always has to be checked.
    EXPECT_EQ(screen->findViewByName<ui::Widget*>(root, "deco"), nullptr);
    EXPECT_EQ(screen->findViewByName<ui::CheckBox*>(root, "btn_deep"), nullptr);
    EXPECT_EQ(screen->findViewByName<ui::Button*>(root, "no_such"), nullptr);
    // The search starts with the root itself and not with its children.
    EXPECT_EQ(screen->findViewByName<Node*>(root, "root"), root);

    int custom = 0;
    auto* deep = screen->findViewByName<ui::Button*>(root, "btn_deep",
                                                     [&custom](Ref*, TouchEventType t) { custom += t == TouchEventType::ENDED; });
    ASSERT_NE(deep, nullptr);
    scene->addChild(screen);
    stepFrames(1);
    tapNode("btn_deep");
    // The handler passed to the lookup is called for every touch event, and ended comes once per
    // tap.
    EXPECT_EQ(custom, 1);
}

TEST_F(ScreenBaseTest, ThreeChildLayersAtTheirDepths)
{
    auto* screen = WBLayer::create();
    ASSERT_NE(screen, nullptr);
    // The gaps of 50 leave room for other children between the layers. Background, content and UI
    // are drawn in that order.
    EXPECT_EQ(screen->getBgLayer()->getLocalZOrder(), 0);
    EXPECT_EQ(screen->getContentLayer()->getLocalZOrder(), 50);
    EXPECT_EQ(screen->getUILayer()->getLocalZOrder(), 100);
    EXPECT_FALSE(screen->onBackKeyDown());
    auto* n = Node::create();
    // 7 is the depth and 3 the tag, which is why the child is found again under 3.
    screen->addToContentLayer(n, 7, 3);
    EXPECT_EQ(screen->getContentLayer()->getChildByTag(3), n);
    EXPECT_TRUE(screen->isNodeVisiable(n));
    screen->getContentLayer()->setVisible(false);
    // The node's own flag is still true. A hidden ancestor is enough to make it count as not
    // visible.
    EXPECT_FALSE(screen->isNodeVisiable(n));
}

TEST_F(ScreenBaseTest, SecondBackgroundOnlyChangesThePicture)
{
    QKVisibleRect::setupVisibleRect(640, 960);
    auto* studio = StudioLayer::createWithCSB("studio/nested.csb");
    studio->setBackground("pics/bg1.png");
    Sprite* first = studio->getBackgroundSprite();
    ASSERT_NE(first, nullptr);
    const Vec2 pos = first->getPosition();
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    EXPECT_FLOAT_EQ(pos.x, origin.x + visible.width / 2);
    EXPECT_FLOAT_EQ(pos.y, origin.y + visible.height / 2);
    // Moved off centre on purpose: a second call that placed the sprite anew would undo this
    // shift.
    first->setPosition(pos + Vec2(5, 5));

    studio->setBackground("pics/bg2.png");
    EXPECT_EQ(studio->getBackgroundSprite(), first);
    // The same sprite is used again, so repeated changes do not stack pictures in the background
    // layer.
    EXPECT_EQ(studio->getBgLayer()->getChildren().size(), 1u);
    EXPECT_EQ(first->getPosition(), pos + Vec2(5, 5));
    scene->addChild(studio);
    stepFrames(1);
    // Read at the shifted centre. Blue shows that the new picture is really drawn, not only that
    // the sprite was kept.
    const Color4B px = readDesignPixel(pos + Vec2(5, 5));
    EXPECT_GT(px.b, 200);
    EXPECT_LT(px.r, 50);
}

TEST_F(ScreenBaseTest, ABackgroundChangedAwayFromLeavesTheCacheUnlessShownElsewhere)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    auto* studio = StudioLayer::createWithCSB("studio/nested.csb");
    scene->addChild(studio);
    studio->setBackground("pics/bg1.png");
    stepFrames(1); // the new texture's autorelease is done: only the cache and the sprite hold it
    studio->setBackground("pics/bg2.png");
    // With the sprite on bg2, only the cache still held bg1, so it is dropped at once to free its
    // memory.
    EXPECT_EQ(cache->getTextureForKey("pics/bg1.png"), nullptr);
    EXPECT_EQ(studio->getBackgroundSprite()->getTexture(), cache->getTextureForKey("pics/bg2.png"));

    // A second user of bg2, so changing the background away from it must leave the texture in the
    // cache.
    Sprite* alsoShowsBg2 = Sprite::create("pics/bg2.png");
    ASSERT_NE(alsoShowsBg2, nullptr);
    // Beside the background, never over the pixel read below.
    alsoShowsBg2->setPosition(studio->getBackgroundSprite()->getPosition() + Vec2(200.f, 200.f));
    scene->addChild(alsoShowsBg2);
    studio->setBackground("pics/bg1.png");
    // Compared as pointers: the cache still has the same texture that the sprite shows, so a later
    // load would not make a second copy.
    EXPECT_EQ(alsoShowsBg2->getTexture(), cache->getTextureForKey("pics/bg2.png"));

    // A picture that does not load keeps the background, and its texture with it.
    studio->setBackground("pics/none.png");
    // The new picture is loaded before the old one is let go. The other way round, a failed load
    // would leave the background with nothing to show.
    EXPECT_EQ(studio->getBackgroundSprite()->getTexture(), cache->getTextureForKey("pics/bg1.png"));
    stepFrames(1);
    const Color4B px = readDesignPixel(studio->getBackgroundSprite()->getPosition());
    EXPECT_GT(px.r, 200) << int(px.r) << " " << int(px.g) << " " << int(px.b);
}

TEST_F(ScreenBaseTest, APreloadedBackgroundChangedAwayFromLeavesTooWhileTheOthersStayHeld)
{
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // The vector retains what it holds, standing in for a loading cover that has fetched both
    // pictures ahead of time.
    Vector<Texture2D*> loadedByTheCover;
    loadedByTheCover.pushBack(cache->addImage("pics/bg1.png"));
    loadedByTheCover.pushBack(cache->addImage("pics/bg2.png"));
    PreloadHold::attach(scene, loadedByTheCover);
    // The local references go, leaving the cache and the scene's hold as owners.
    loadedByTheCover.clear();
    auto* studio = StudioLayer::createWithCSB("studio/nested.csb");
    scene->addChild(studio);
    studio->setBackground("pics/bg1.png");
    stepFrames(1);

    studio->setBackground("pics/bg2.png");
    // The hold would keep bg1 alive for as long as the scene lives, so changing away has to take
    // the picture out of the hold as well as out of the cache.
    EXPECT_EQ(cache->getTextureForKey("pics/bg1.png"), nullptr) << "shown, then changed away from";
    // Sweeps out textures that nobody but the cache refers to. bg2 is shown and held, so it stays.
    // That the hold still has it is checked separately below.
    cache->removeUnusedTextures();
    ASSERT_NE(cache->getTextureForKey("pics/bg2.png"), nullptr);
    // The hold lives in the scene's user object, so putting another object there would release the
    // pictures.
    auto* hold = dynamic_cast<PreloadHold*>(scene->getUserObject());
    ASSERT_NE(hold, nullptr);
    ASSERT_EQ(hold->getPictures().size(), 1u);
    EXPECT_EQ(hold->getPictures().at(0), cache->getTextureForKey("pics/bg2.png"));
}

TEST_F(ScreenBaseTest, MissingBackgroundPictureIsLoggedAndRetriedLater)
{
    auto* studio = StudioLayer::createWithCSB("studio/nested.csb");
    studio->setBackground("pics/none.png");
    // A failed first load makes no sprite, which leaves the next call free to create one as if it
    // were the first.
    EXPECT_EQ(studio->getBackgroundSprite(), nullptr);
    EXPECT_TRUE(logContains("pics/none.png"));
    studio->setBackground("pics/bg1.png");
    EXPECT_NE(studio->getBackgroundSprite(), nullptr);
}

namespace {
// The constructor is private and the base is a friend, so `getInstance` is the only way to get an
// object.
class OneOfAKind : public SingleTon<OneOfAKind> {
public:
    int value = 0;

private:
    friend class SingleTon<OneOfAKind>;
    OneOfAKind() = default;
};
} // namespace

TEST(SingleTonBase, OneInstanceMadeOnFirstUse)
{
    // Written through one call and read through another, so a fresh object per call would show up
    // as 0. The test needs no app, hence no fixture.
    OneOfAKind::getInstance()->value = 42;
    EXPECT_EQ(OneOfAKind::getInstance(), OneOfAKind::getInstance());
    EXPECT_EQ(OneOfAKind::getInstance()->value, 42);
}

TEST_F(ScreenBaseTest, MusicSwitchShowsSoundOffAsSelectedAndFlipsAllAudio)
{
    auto* screen = RecordingScreen::createWithCSB("studio/nested.csb");
    scene->addChild(screen);
    stepFrames(1);
    // Ties the box to the overall sound switch and sets its mark from the current state. A mark
    // means sound off.
    screen->setMusicClick("cb_deep");
    auto* box = screen->findViewByName<ui::CheckBox*>(screen->getRootNode(), "cb_deep");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isSelected()); // sound on

    tapNode("cb_deep");
    EXPECT_FALSE(QKAudioUtil::getInstance()->getAudioState());
    // The handler runs before the click sound, so the sound already finds the switch off.
    EXPECT_EQ(playedCount("sounds/cb.wav"), 0); // switched off first, so no click sound
    tapNode("cb_deep");
    EXPECT_TRUE(QKAudioUtil::getInstance()->getAudioState());
    // The same order works the other way here: the sound is on again by the time the click is due,
    // so this one is heard.
    EXPECT_EQ(playedCount("sounds/cb.wav"), 1);
}
