// The node helper as the nail salon and the story map use it.
#include "commonlayer/NodeKit.h"
#include "manage/GameHelper.h"

#include "support/TestApp.h"

#include "engine/armature/ArmatureTestFiles.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/Widget.h"

#include <cctype>

using namespace engine;

namespace {

// Gives the tests touch targets with known edges. A square at (270, 430) reaches to (370, 530), so
// its centre is (320, 480), the point that several tests tap.
class NodeKitTest : public SceneFixture {
protected:
    // A 100 x 100 square with its bottom-left corner at (x, y).
    LayerColor* square(float x, float y, Node* parent = nullptr)
    {
        auto* node = LayerColor::create(Color4B(0, 255, 0, 255), 100, 100);
        node->setPosition(Vec2(x, y));
        (parent ? parent : scene)->addChild(node);
        // The parent holds the node from here on; the returned pointer is good for as long as the
        // node stays in the tree.
        return node;
    }
};

} // namespace

TEST_F(NodeKitTest, LockTwiceLeavesOneLayerAndOneUnlockRemovesIt)
{
    NodeKit* kit = NodeKit::getInstance();
    int touches = 0;
    auto* below = square(270, 430);
    // isTouchBegan() adds 0 or 1, so one tap counts once although it also reports an end.
    kit->addNodeEvent(below, [&](NodeKit::_EventParams e) { touches += e.isTouchBegan(); });
    stepFrames(1);

    kit->lockScreen();
    kit->lockScreen();
    int locks = 0;
    // Counts all children with the tag, because getChildByTag() returns just one and would hide a
    // second lock layer.
    for (Node* c : scene->getChildren()) locks += c->getTag() == NodeKit::kLockTag;
    EXPECT_EQ(locks, 1);
    EXPECT_FLOAT_EQ(scene->getChildByTag(NodeKit::kLockTag)->getGlobalZOrder(), 65534.f);
    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 0);

    kit->unlockScreen();
    // The lock is not counted: two calls to lockScreen() are undone by a single unlock, and
    // touches reach the square again.
    EXPECT_EQ(scene->getChildByTag(NodeKit::kLockTag), nullptr);
    tap(Vec2(320, 480));
    EXPECT_EQ(touches, 1);
}

TEST_F(NodeKitTest, LockOfTheUtilitySingletonIsLeftAlone)
{
    UtilSet::getInstance()->lockScreen();
    NodeKit::getInstance()->lockScreen();
    // Both singletons have locked the same scene. This unlock may take away only its own layer, so
    // the one tagged kLockTag has to survive it.
    UtilSet::getInstance()->unlockScreen();
    EXPECT_NE(scene->getChildByTag(NodeKit::kLockTag), nullptr);
    NodeKit::getInstance()->unlockScreen();
    EXPECT_EQ(scene->getChildByTag(NodeKit::kLockTag), nullptr);
}

TEST_F(NodeKitTest, NodeInsideAnInvisibleParentNeverClaimsATouch)
{
    auto* parent = Node::create();
    scene->addChild(parent);
    auto* node = square(270, 430, parent);
    int calls = 0;
    NodeKit::getInstance()->addNodeEvent(node, [&](NodeKit::_EventParams) { ++calls; });
    // Hides the parent only; the node's own visible flag stays true. The touch test therefore has
    // to look at the ancestors as well as the node.
    parent->setVisible(false);
    stepFrames(1);
    tap(Vec2(320, 480));
    EXPECT_EQ(calls, 0);
    parent->setVisible(true);
    tap(Vec2(320, 480));
    EXPECT_EQ(calls, 2); // began and ended
}

TEST_F(NodeKitTest, DragMovesTheNodeByTheFingersMovementAndReportsEachPhase)
{
    auto* node = square(100, 100);
    std::vector<int> types;
    Ref* target = nullptr;
    NodeKit::getInstance()->addNodeMoveEvent(node, [&](NodeKit::_EventParams e) {
        // Records the phase numbers in order: 0 for began, 1 for moved and 2 for ended, so a drag
        // with two moves gives 0, 1, 1, 2.
        types.push_back(e.type);
        target = e.getRef<Node>();
    });
    stepFrames(1);

    touchBegan(Vec2(150, 150));
    touchMoved(Vec2(170, 140));
    touchMoved(Vec2(200, 190));
    touchEnded(Vec2(200, 190));
    // The finger went from (150, 150) to (200, 190), a movement of (50, 40), and the node from
    // (100, 100) by the same amount. It keeps its distance to the finger instead of jumping to it.
    EXPECT_EQ(node->getPosition(), Vec2(150, 140));
    EXPECT_EQ(types, (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(target, node);

    types.clear();
    // The node now covers (150, 140) to (250, 240). A touch that does not begin on it reports no
    // later phase either.
    touchBegan(Vec2(600, 900)); // outside the node
    touchMoved(Vec2(610, 900));
    touchEnded(Vec2(610, 900));
    EXPECT_TRUE(types.empty());
    EXPECT_EQ(node->getPosition(), Vec2(150, 140));
}

TEST_F(NodeKitTest, DelayedCallWithANodeDiesWithTheNode)
{
    int calls = 0;
    auto* node = Node::create();
    scene->addChild(node);
    NodeKit::getInstance()->delayInvoked(0.3f, [&] { ++calls; }, node);
    step(0.1f);
    // Removed at 0.1 s, before the 0.3 s delay is over. The step that follows runs well past the
    // due time, so a call that was still pending would show.
    node->removeFromParent();
    step(0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeKitTest, DelayedCallWithoutANodeRunsOnceAndCanBeCancelled)
{
    int calls = 0;
    // The returned key is the handle for cancelling; it has the 36 characters of a randomUUID()
    // string.
    const std::string key = NodeKit::getInstance()->delayInvoked(0.2f, [&] { ++calls; });
    EXPECT_EQ(key.size(), 36u);
    step(0.1f);
    EXPECT_EQ(calls, 0);
    step(0.2f);
    EXPECT_EQ(calls, 1);
    // Long enough for two more periods of 0.2 s, so a timer that repeats would raise the count.
    step(0.5f);
    EXPECT_EQ(calls, 1);

    const std::string dropped = NodeKit::getInstance()->delayInvoked(0.2f, [&] { ++calls; });
    // Cancelled before any time has passed, so the count stays at the 1 left by the first call.
    NodeKit::getInstance()->cancelDelayInvoked(dropped);
    step(0.5f);
    EXPECT_EQ(calls, 1);
}

TEST(NodeKitIds, RandomUUIDHasDashesAndLettersOnly)
{
    NodeKit* kit = NodeKit::getInstance();
    const std::string upper = kit->randomUUID(false), lower = kit->randomUUID(true);
    // Loops over addresses, so that comparing with &upper tells which case to expect.
    for (const std::string* id : {&upper, &lower}) {
        ASSERT_EQ(id->size(), 36u);
        for (size_t i = 0; i < id->size(); ++i) {
            const char c = (*id)[i];
            // Four dashes split the 32 letters into groups of 8, 4, 4, 4 and 12. Digits are not
            // accepted in the other places.
            if (i == 8 || i == 13 || i == 18 || i == 23) EXPECT_EQ(c, '-');
            else if (id == &upper) EXPECT_TRUE(c >= 'A' && c <= 'Z') << *id;
            else EXPECT_TRUE(c >= 'a' && c <= 'z') << *id;
        }
    }
    EXPECT_NE(kit->randomUUID(false), kit->randomUUID(false));
}

TEST(NodeKitChains, ChainRunsEachAnimationAfterTheOneBeforeCompletesUpToSequenceEnd)
{
    // A stand-in armature: reports start on play, and completion when told.
    std::vector<std::string> played;
    bool attached = true;
    AnimationChain chain;
    // namesUntilEnd() stops at "SequenceEnd", so "z" is dropped and the chain is x, y. The second
    // callback plays a name and the third is called when the chain lets go of the armature.
    chain.start(AnimationChain::namesUntilEnd("x", "y", "SequenceEnd", "z"), [&](const std::string& name) { played.push_back(name); }, [&] { attached = false; });
    EXPECT_EQ(played, (std::vector<std::string>{"x"}));

    // The start of x does not detach the chain, because y is still waiting for x to complete.
    chain.onMovementEvent(AnimationChain::kStart, "x");
    EXPECT_TRUE(attached);
    chain.onMovementEvent(AnimationChain::kComplete, "x");
    EXPECT_EQ(played, (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(chain.current(), "y");
    // y is the last: the chain lets go as soon as y starts.
    chain.onMovementEvent(AnimationChain::kStart, "y");
    EXPECT_FALSE(attached);
    EXPECT_FALSE(chain.isRunning());
    // A completion that arrives after the chain has let go plays nothing more, so the list stays
    // at two names.
    chain.onMovementEvent(AnimationChain::kComplete, "y");
    EXPECT_EQ(played.size(), 2u);
}

TEST(NodeKitChains, ChainsOfTwoArmaturesDoNotMix)
{
    NodeKit* kit = NodeKit::getInstance();
    int a = 0, b = 0;
    std::vector<std::string> playedA, playedB;
    // The address is only a key here, so two plain ints can take the place of armatures. The null
    // last argument means that no callback is wanted when the chain lets go.
    kit->chainFor(&a).start({"a1", "a2", "a3"}, [&](const std::string& n) { playedA.push_back(n); }, nullptr);
    kit->chainFor(&b).start({"b1", "b2"}, [&](const std::string& n) { playedB.push_back(n); }, nullptr);
    kit->chainFor(&a).onMovementEvent(AnimationChain::kComplete, "a1");
    kit->chainFor(&a).onMovementEvent(AnimationChain::kComplete, "a2");
    // Arrives after two events of the other chain and must still move this one from b1 to b2.
    kit->chainFor(&b).onMovementEvent(AnimationChain::kComplete, "b1");
    EXPECT_EQ(playedA, (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(playedB, (std::vector<std::string>{"b1", "b2"}));
    // The kit outlives this test while a and b do not; an entry left behind could be found again
    // under a reused stack address.
    kit->dropChain(&a);
    kit->dropChain(&b);
}

TEST_F(NodeKitTest, MarginHelpersKeepTheSidesMarkedToStay)
{
    auto* w = ui::Widget::create();
    NodeKit* kit = NodeKit::getInstance();
    w->getLayoutParameter()->setMargin(ui::Margin(1, 2, 3, 4));
    // The values go left, top, right, bottom. kKeepMargin leaves a side as it is, so only the top
    // changes, from 2 to 10.
    kit->widgetMarginTo(w, NodeKit::kKeepMargin, 10, NodeKit::kKeepMargin, NodeKit::kKeepMargin);
    EXPECT_EQ(w->getLayoutParameter()->getMargin(), ui::Margin(1, 10, 3, 4));
    // Here the values are added: left 1 + 5 = 6, right 3 - 1 = 2, bottom 4 + 1 = 5, and the top
    // keeps its 10.
    kit->widgetMarginBy(w, 5, NodeKit::kKeepMargin, -1, 1);
    EXPECT_EQ(w->getLayoutParameter()->getMargin(), ui::Margin(6, 10, 2, 5));

    w->setPosition(Vec2(10, 10));
    // A duration of 0 moves at once, without a frame. The margins follow the move of (4, 6): left
    // 6 + 4 = 10, top 10 - 6 = 4, right 2 - 4 = -2, bottom 5 + 6 = 11.
    kit->widgetMoveBy(w, 0.f, Vec2(4, 6));
    EXPECT_EQ(w->getPosition(), Vec2(14, 16));
    EXPECT_EQ(w->getLayoutParameter()->getMargin(), ui::Margin(10, 4, -2, 11));
}

TEST(NodeKitText, SplitEdgesTakesTheTextBetweenTheLastLeftEdgeAndTheNextRightEdge)
{
    EXPECT_EQ(NodeKit::splitEdges("a[b]c[d]e", "[", "]"), "d");
    EXPECT_EQ(NodeKit::splitEdges("a[bc>>", "[", ">>"), "bc");
    EXPECT_EQ(NodeKit::splitEdges("abc", "[", "]"), "");
    // Both edges occur, but the right one stands before the last left one, so nothing lies between
    // them and the result is empty.
    EXPECT_EQ(NodeKit::splitEdges("a]b[c", "[", "]"), "");
}

TEST_F(NodeKitTest, NodeRectIsTheWorldOriginWithTheContentSize)
{
    auto* parent = Node::create();
    parent->setPosition(Vec2(10, 20));
    scene->addChild(parent);
    auto* node = square(5, 5, parent);
    node->setScale(2.f);
    const Rect r = NodeKit::getInstance()->getNodeRect(node);
    // Still 100 although the node is scaled by 2: the rect takes the content size without the
    // scale.
    EXPECT_FLOAT_EQ(r.size.width, 100.f);
    // The test points are measured from the returned origin, so they hold wherever the scale puts
    // the corner.
    EXPECT_TRUE(NodeKit::getInstance()->isPointInNode(r.origin + Vec2(1, 1), node));
    EXPECT_FALSE(NodeKit::getInstance()->isPointInNode(r.origin - Vec2(1, 1), node));
}

TEST_F(NodeKitTest, CaptureAtKeptScaleHoldsTheNodesPixels)
{
    const Size visible = Director::getInstance()->getVisibleSize();
    auto* panel = LayerColor::create(Color4B(0, 0, 255, 255), visible.width, visible.height);
    // Red over the left half of the blue panel, so the capture has a different colour on each side
    // and a shifted or shrunken picture shows up.
    auto* mark = LayerColor::create(Color4B(255, 0, 0, 255), visible.width / 2, visible.height);
    panel->addChild(mark);
    scene->addChild(panel);
    RenderTexture* rt = NodeKit::getInstance()->captureScreen({panel}, visible, true);
    ASSERT_NE(rt, nullptr);
    Image* image = rt->newImage(true);
    const int w = image->getWidth(), h = image->getHeight();
    // Four bytes a pixel, row after row; the cast makes the offset a size_t before it is
    // multiplied.
    auto px = [&](int x, int y) { return image->getData() + (static_cast<size_t>(y) * w + x) * 4; };
    // Both samples lie at half height, so they do not depend on whether the rows run up or down:
    // byte 0 is red at a quarter of the width, byte 2 is blue at three quarters.
    EXPECT_GT(px(w / 4, h / 2)[0], 200);
    EXPECT_GT(px(3 * w / 4, h / 2)[2], 200);
    // Capturing must leave the panel where it was in the scene.
    EXPECT_EQ(panel->getPosition(), Vec2(0, 0));
}

// --- bone armatures ------------------------------------------------------------------------

namespace {
// Adds a loaded "hero" armature to the scene for each test. A fatal failure in SetUp() skips the
// test body, so the tests can use hero without checking it.
class NodeKitArmatureTest : public NodeKitTest {
protected:
    void SetUp() override
    {
        NodeKitTest::SetUp();
        const std::string path = armaturetest::writeFile(tempDir(), "hero.ExportJson", armaturetest::heroDocument());
        // The data must be registered before Armature::create("hero"), which finds it by name.
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(path));
        hero = Armature::create("hero");
        ASSERT_NE(hero, nullptr);
        hero->setPosition(Vec2(320, 480));
        scene->addChild(hero);
        stepFrames(1);
    }
    void TearDown() override
    {
        // The data manager is a singleton, so its entries would otherwise last into the next test.
        ArmatureDataManager::getInstance()->removeAll();
        NodeKitTest::TearDown();
    }
    Armature* hero = nullptr;
};
} // namespace

TEST_F(NodeKitArmatureTest, ChainPlaysEachAnimationAfterTheLastCompletesThenLetsGo)
{
    NodeKit* kit = NodeKit::getInstance();
    // "SequenceEnd" closes the argument list; it is not an animation to play. The first name
    // starts within this call, before any frame.
    kit->sequenceAniamtions(hero, "move", "cycle", "SequenceEnd");
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "move");
    step(0.3f);
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "move");
    step(0.4f); // "move" lasts 30 frames
    EXPECT_EQ(hero->getAnimation()->getCurrentMovementID(), "cycle");
    step(0.1f);
    // The chain is finished once its last animation has started; "cycle" itself goes on playing.
    EXPECT_FALSE(kit->chainFor(hero).isRunning());
    EXPECT_TRUE(logContains("cycle = cycle, t = 0, size = 0"));
}

TEST_F(NodeKitArmatureTest, BoneTargetIsANodeNamedAfterTheBone)
{
    std::vector<std::string> names;
    NodeKit::getInstance()->addBoneEvent(scene, hero, "body", [&](NodeKit::_EventParams e) {
        // Keeps the end of the touch only, so a single tap gives one name and not two.
        if (e.isTouchEnded()) names.push_back(e.getRef<Node>()->getName());
    });
    Node* proxy = scene->getChildByName("body");
    ASSERT_NE(proxy, nullptr);
    stepFrames(1);
    // The centre is worked out in the target's own space and then turned into a world point, so
    // the tap lands wherever the target was put.
    tap(proxy->convertToWorldSpace(Vec2(proxy->getContentSize().width / 2, proxy->getContentSize().height / 2)));
    EXPECT_EQ(names, (std::vector<std::string>{"body"}));

    NodeKit::getInstance()->addBoneEvent(scene, hero, "no_bone", nullptr);
    EXPECT_TRUE(logContains("The Bone is nullptr"));
}

TEST_F(NodeKitArmatureTest, BoneTargetTakesTheDisplayCentresWorldPointAsItsPositionInTheParent)
{
    Node* display = hero->getBone("body")->getDisplayRenderNode();
    ASSERT_NE(display, nullptr);
    const Size size = display->getContentSize();
    const Vec2 centre = display->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));

    // A parent off the world origin shifts the target by its own offset.
    Node* parent = Node::create();
    parent->setPosition(Vec2(40, -30));
    scene->addChild(parent);
    int taps = 0;
    NodeKit::getInstance()->addBoneEvent(parent, hero, "body", [&taps](NodeKit::_EventParams e) {
        taps += e.isTouchEnded();
    });
    Node* proxy = parent->getChildByName("body");
    ASSERT_NE(proxy, nullptr);
    EXPECT_NEAR(proxy->getPosition().x, centre.x, 0.01f);
    EXPECT_NEAR(proxy->getPosition().y, centre.y, 0.01f);
    // The display's world point is used unchanged as a position inside the parent, so the parent's
    // offset is added on top: a centre at (300, 500) puts the target at (340, 470) in the world.
    const Vec2 world = parent->convertToWorldSpace(proxy->getPosition());
    EXPECT_NEAR(world.x, centre.x + 40, 0.01f);
    EXPECT_NEAR(world.y, centre.y - 30, 0.01f);
    EXPECT_EQ(proxy->getContentSize(), size);

    stepFrames(1);
    tap(world);
    EXPECT_EQ(taps, 1) << "the target is where its world position says";
}

TEST_F(NodeKitArmatureTest, SkinsSwapHideAndShow)
{
    NodeKit* kit = NodeKit::getInstance();
    Bone* arm = hero->getBone("arm");
    ASSERT_NE(arm, nullptr);
    // Hiding works through the opacity of the display node: the bone keeps its display, and
    // showBone() only has to bring the opacity back to 255.
    kit->hideBone(hero, "arm");
    EXPECT_EQ(arm->getDisplayRenderNode()->getOpacity(), 0);
    kit->showBone(hero, "arm");
    EXPECT_EQ(arm->getDisplayRenderNode()->getOpacity(), 255);
    // A null armature is reported in the log and the call returns.
    kit->hideBone(nullptr, "arm");
    EXPECT_TRUE(logContains("Armature can not be nullptr!"));

    kit->changeBoneSkin(hero, "arm", "missing_skin.png"); // logged, nothing changes
    EXPECT_TRUE(logContains("missing_skin.png"));
    kit->setBonesBlendFuncAlpha(hero);
    EXPECT_EQ(arm->getBlendFunc().src, BlendFunc::ALPHA_PREMULTIPLIED.src);
}

TEST_F(NodeKitArmatureTest, SkinWithScaleBecomesTheBonesFirstDisplay)
{
    auto* skin = Sprite::create();
    GameHelper::getInstance()->changeSkinWithScale(hero, "body", skin, 0.5f);
    Bone* body = hero->getBone("body");
    // The new sprite takes index 0 of the display list, and that index is also the one on show.
    EXPECT_EQ(body->getDisplayList().at(0), skin);
    EXPECT_EQ(body->getDisplayIndex(), 0);
    EXPECT_EQ(skin->getPosition(), Vec2(5, 10)); // the bone's (10, 20) times (1 - 0.5)
    EXPECT_FLOAT_EQ(skin->getScaleX(), 0.5f);

    auto* other = Sprite::create();
    NodeKit::getInstance()->changeSkinWithScale(hero, "arm", other, 1.f);
    EXPECT_EQ(hero->getBone("arm")->getDisplayList().at(0), other);
}

TEST_F(NodeKitArmatureTest, FreshArmatureLeavesNoDataBehind)
{
    // The same file that SetUp() wrote and loaded, so its data is already registered when
    // createArmature() runs.
    const std::string path = tempDir() + "hero.ExportJson";
    Armature* fresh = UtilSet::getInstance()->createArmature(path, "hero");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->getBone("arm"), nullptr);
    // The data is gone after the call, even though the fixture had loaded it before, while the new
    // armature keeps its bones.
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isFileLoaded(path));
    // The name is a valid one but the file does not exist, so the result is null.
    EXPECT_EQ(UtilSet::getInstance()->createArmature(tempDir() + "none.ExportJson", "hero"), nullptr);
}
