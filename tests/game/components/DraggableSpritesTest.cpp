// The sprites that follow the finger: the icon reporting the target rectangles its response
// point crosses, and the placing sprite kept inside the screen.
#include "myComponent/FindPosSprite.h"
#include "myComponent/MoveIconSprite.h"

#include "engine/armature/ArmatureTestFiles.h"
#include "game/components/ComponentTestSupport.h"
#include "support/TestApp.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/Bone.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrame.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;
using ::testing::ElementsAre;

namespace {

using Rect_ = MoveIconSprite::RectEventType;
using Touch_ = MoveIconSprite::TouchEventType;

// The callbacks set in icon() append to touches and rects, so a test can check the kind and order
// of the reports after a whole gesture. Tests that call MoveIconSprite::create themselves get an
// icon without callbacks.
class DraggableSpritesTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        _icon = components::writeFlatPng(tempDir(), "icon.png", 40, 40, Color4B(230, 30, 30, 255));
    }
    MoveIconSprite* icon()
    {
        MoveIconSprite* s = MoveIconSprite::create(_icon);
        EXPECT_NE(s, nullptr);
        scene->addChild(s);
        s->touchEventCallback = [this](MoveIconSprite*, Touch_ type) { touches.push_back(type); };
        s->rectEventCallback = [this](MoveIconSprite*, int id, Rect_ type) { rects.emplace_back(id, type); };
        stepFrames(1);
        return s;
    }

    std::string _icon;
    std::vector<Touch_> touches;
    std::vector<std::pair<int, Rect_>> rects;
};

TEST_F(DraggableSpritesTest, TheIconReportsEnteringAndLeavingEachRectangleItCrosses)
{
    MoveIconSprite* s = icon();
    // A count this gesture does not reach, which keeps RESPONSE out of the expected list.
    s->setResponsCount(100);
    s->addResponseRect(Rect(100, 100, 100, 100)); // id 0
    s->addResponseRect(Rect(300, 100, 100, 100)); // id 1
    touchBegan(Vec2(50, 150));
    EXPECT_EQ(s->getPosition(), Vec2(50, 150)) << "the icon jumps under the finger";
    touchMoved(Vec2(150, 150));
    touchMoved(Vec2(250, 150));
    touchMoved(Vec2(350, 150));
    touchMoved(Vec2(150, 150)); // straight from the second rectangle into the first
    touchEnded(Vec2(150, 150));
    // The first move into a rectangle reports ENTER and MOVE_INSIDE together. The jump from x 350
    // to 150 reports leaving rectangle 1 before entering 0, and a release inside ends in DROP, not
    // LEAVE.
    EXPECT_THAT(rects, ElementsAre(std::make_pair(0, Rect_::ENTER), std::make_pair(0, Rect_::MOVE_INSIDE),
                                   std::make_pair(0, Rect_::LEAVE),
                                   std::make_pair(1, Rect_::ENTER), std::make_pair(1, Rect_::MOVE_INSIDE),
                                   std::make_pair(1, Rect_::LEAVE),
                                   std::make_pair(0, Rect_::ENTER), std::make_pair(0, Rect_::MOVE_INSIDE),
                                   std::make_pair(0, Rect_::DROP)));
    // Four moves, then the release, which adds ENDED_INSIDE because the point is in a rectangle.
    // The touch down itself adds no entry.
    EXPECT_THAT(touches, ElementsAre(Touch_::MOVED, Touch_::MOVED, Touch_::MOVED, Touch_::MOVED, Touch_::ENDED,
                                     Touch_::ENDED_INSIDE));
    EXPECT_EQ(s->getPosition(), Vec2(150, 150));
}

TEST_F(DraggableSpritesTest, EveryThirdMoveInsideIsAResponseWithACountOfTwo)
{
    MoveIconSprite* s = icon();
    s->setResponsCount(2);
    s->addResponseRect(Rect(100, 100, 200, 200));
    touchBegan(Vec2(50, 150));
    // x runs from 110 to 160 in steps of 10, inside the rectangle's 100 to 300, so no LEAVE
    // interrupts the count.
    for (int i = 1; i <= 6; ++i) touchMoved(Vec2(100.f + 10.f * float(i), 150));
    std::vector<int> responses;
    int moves = 0;
    for (const auto& [id, type] : rects) {
        if (type == Rect_::MOVE_INSIDE) ++moves;
        // MOVE_INSIDE is counted as the list is walked, so moves holds the number of the move that
        // a RESPONSE follows. With a count of 2 that is the third, and after the count restarts,
        // the sixth.
        if (type == Rect_::RESPONSE) responses.push_back(moves);
    }
    EXPECT_EQ(rects.front(), std::make_pair(0, Rect_::ENTER));
    EXPECT_EQ(moves, 6);
    EXPECT_THAT(responses, ElementsAre(3, 6));
    touchCancelled(Vec2(160, 150));
    EXPECT_EQ(touches.back(), Touch_::CANCELLED);
}

TEST_F(DraggableSpritesTest, RectanglesAreKeptOnceAndIdsStayPositions)
{
    MoveIconSprite* s = icon();
    s->addResponseRect(Rect(0, 0, 10, 10));
    s->addResponseRect(Rect(0, 0, 10, 10));
    EXPECT_EQ(s->getResponseRects().size(), 1u);
    EXPECT_TRUE(logContains("This rect is already exist. Please do not add it again!"));
    // Empties the list so that the ids of the node rectangles below start at 0.
    s->removeAllRect();

    std::vector<Node*> nodes;
    for (int i = 0; i < 3; ++i) {
        Node* n = Node::create();
        n->setContentSize(Size(50, 50));
        n->setPosition(Vec2(100.f * float(i), 500));
        scene->addChild(n);
        s->addResponseRectByNode(n);
        nodes.push_back(n);
    }
    // A node whose box is already there is not remembered under an id that does not exist.
    Node* twin = Node::create();
    twin->setContentSize(Size(50, 50));
    twin->setPosition(Vec2(0, 500));
    scene->addChild(twin);
    s->addResponseRectByNode(twin);
    EXPECT_EQ(s->getResponseRects().size(), 3u);
    EXPECT_EQ(s->getRectNodeById(3), nullptr);
    EXPECT_EQ(s->getResponseRects()[1], Rect(100, 500, 50, 50));

    // The later rectangles and their nodes move down one id together, so nodes[1] takes id 0. The
    // point (120, 520) lies in its box, x 100 to 150 and y 500 to 550, and is found under 0.
    s->removeRectById(0);
    EXPECT_EQ(s->getResponseRects().size(), 2u);
    EXPECT_EQ(s->getRectNodeById(0), nodes[1]);
    EXPECT_EQ(s->getRectNodeById(1), nodes[2]);
    EXPECT_EQ(s->getRectNodeById(2), nullptr);
    EXPECT_EQ(s->isInRect(Vec2(120, 520)), 0);
    // Only ids 0 and 1 are left; an id beyond either end must leave the list as it is.
    s->removeRectById(5);
    s->removeRectById(-1);
    EXPECT_TRUE(logContains("no rect id 5"));
    EXPECT_EQ(s->getResponseRects().size(), 2u);
}

TEST_F(DraggableSpritesTest, RemovingTheRectangleThePointIsInForgetsIt)
{
    MoveIconSprite* s = icon();
    s->setResponsCount(100);
    s->addResponseRect(Rect(100, 100, 100, 100));
    s->addResponseRect(Rect(300, 100, 100, 100));
    touchBegan(Vec2(350, 150));
    touchMoved(Vec2(360, 150)); // inside id 1
    s->removeRectById(0);       // id 1 becomes 0
    touchMoved(Vec2(250, 150));
    touchEnded(Vec2(250, 150));
    // The point was in the second rectangle, whose id fell from 1 to 0 while the finger was still
    // down. x 250 lies between the two rectangles, so a LEAVE is due, and it has to carry the new
    // id.
    EXPECT_EQ(rects.back(), std::make_pair(0, Rect_::LEAVE));
}

TEST_F(DraggableSpritesTest, TheJudgePositionIsTheResponsePointInTheWorld)
{
    Node* panel = Node::create();
    panel->setPosition(Vec2(100, 50));
    scene->addChild(panel);
    MoveIconSprite* s = MoveIconSprite::create(_icon);
    s->setPosition(Vec2(10, 10));
    panel->addChild(s);
    stepFrames(1);
    EXPECT_EQ(s->getResponsePoint(), Vec2(0.5f, 0.5f));
    // The default response point is the icon's centre, which is also its position: panel (100, 50)
    // plus (10, 10). The point (1, 1) is the upper right corner of the 40 x 40 icon, 20 further
    // each way, hence (130, 80).
    EXPECT_EQ(s->getJudgePosition(), Vec2(110, 60));
    s->setResponsePoint(Vec2(1, 1));
    EXPECT_EQ(s->getJudgePosition(), Vec2(130, 80));
}

TEST_F(DraggableSpritesTest, ADragPointStaysUnderThePreviousFingerPosition)
{
    MoveIconSprite* s = icon();
    // Makes the icon's lower-left corner the grip. Following the current finger at (230, 210)
    // would put the centre at (250, 230), so the expected (220, 220) tells the two apart.
    s->setDragPoint(Vec2(0, 0));
    touchBegan(Vec2(200, 200));
    touchMoved(Vec2(230, 210));
    // The lower-left corner under (200, 200): the centre 20 up and right of it.
    EXPECT_EQ(s->getPosition(), Vec2(220, 220));
    touchEnded(Vec2(230, 210));
}

TEST_F(DraggableSpritesTest, WithoutCallbacksOrWhenDisabledTouchesAreSafe)
{
    MoveIconSprite* s = MoveIconSprite::create(_icon);
    scene->addChild(s);
    s->addResponseRect(Rect(100, 100, 100, 100));
    stepFrames(1);
    // The path ends in the rectangle, so touch and rectangle reports both fall due with no
    // callback set.
    drag(Vec2(50, 150), Vec2(150, 150), 3);
    EXPECT_EQ(s->getPosition(), Vec2(150, 150));
    s->setEventAble(false);
    drag(Vec2(400, 400), Vec2(450, 450), 2);
    EXPECT_EQ(s->getPosition(), Vec2(150, 150));
    s->setEventAble(true);
    // With dragging off the icon still jumps to the touch down at (400, 400) but does not follow
    // the finger to (450, 450).
    s->setDragAble(false);
    drag(Vec2(400, 400), Vec2(450, 450), 2);
    EXPECT_EQ(s->getPosition(), Vec2(400, 400));
    EXPECT_EQ(MoveIconSprite::create(tempDir() + "none.png"), nullptr);
}

TEST_F(DraggableSpritesTest, ABonesRectangleIsItsDisplayScaledByTheBone)
{
    armaturetest::writeFile(tempDir(), "hero.ExportJson", armaturetest::heroDocument());
    // The data has to be registered before Armature::create can find "hero" by name. The manager
    // is shared, so the entry is removed at the end of the test.
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(tempDir() + "hero.ExportJson"));
    Armature* armature = Armature::create("hero");
    ASSERT_NE(armature, nullptr);
    armature->setPosition(Vec2(300, 300));
    scene->addChild(armature);
    stepFrames(1);
    MoveIconSprite* s = icon();
    Bone* body = armature->getBone("body");
    ASSERT_NE(body, nullptr);
    s->addResponseRectByBone(body);
    ASSERT_EQ(s->getResponseRects().size(), 1u);
    const Rect r = s->getResponseRects()[0];
    EXPECT_EQ(r.origin, body->getDisplayRenderNode()->convertToWorldSpace(Vec2::ZERO));
    EXPECT_NEAR(r.size.width, 32.f, 1e-3f);
    EXPECT_NEAR(r.size.height, 32.f, 1e-3f);

    // Index -1 leaves the bone without a display and so without a rectangle to take. Neither this
    // bone nor a null one may change the count of 1.
    body->changeDisplayWithIndex(-1, true);
    s->addResponseRectByBone(body);
    s->addResponseRectByBone(nullptr);
    EXPECT_EQ(s->getResponseRects().size(), 1u);
    ArmatureDataManager::getInstance()->removeArmatureFileInfo(tempDir() + "hero.ExportJson");
}

// --- The placing sprite ---------------------------------------------------------------------

TEST_F(DraggableSpritesTest, ThePlacingSpriteStopsAtTheEdgeOfTheScreen)
{
    FindPosSprite* s = FindPosSprite::create(_icon);
    ASSERT_NE(s, nullptr);
    s->setPosition(Vec2(600, 480));
    scene->addChild(s);
    int moves = 0, ends = 0;
    s->setMoveCallback([&moves](Ref*) { ++moves; });
    s->setEndCallback([&ends](Ref*) { ++ends; });
    stepFrames(1);
    touchBegan(Vec2(600, 480));
    // The moves go to x 620, 640, 660, 680 and 700. The first two are accepted and the other three
    // are refused with a log line each. The limit holds for the sprite's position, which may stand
    // on the edge itself.
    for (int i = 1; i <= 5; ++i) touchMoved(Vec2(600.f + 20.f * float(i), 480));
    EXPECT_EQ(s->getPosition(), Vec2(640, 480));
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(logCount("==== out of range ===="), 3);
    touchEnded(Vec2(700, 480));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(logContains("Vec2(640, 480)"));
}

TEST_F(DraggableSpritesTest, ThePlacingSpriteTakesOnlyTouchesOnItselfWhileEnabled)
{
    FindPosSprite* s = FindPosSprite::create(_icon);
    s->setPosition(Vec2(300, 300));
    scene->addChild(s);
    stepFrames(1);
    // The 40 x 40 sprite covers 280 to 320 both ways, so this touch starts beside it.
    drag(Vec2(100, 100), Vec2(150, 150), 2);
    EXPECT_EQ(s->getPosition(), Vec2(300, 300));
    s->setEnable(false);
    // This drag starts on the sprite, so only the disabled state can keep it in place.
    drag(Vec2(300, 300), Vec2(350, 350), 2);
    EXPECT_EQ(s->getPosition(), Vec2(300, 300));
    s->setEnable(true);
    drag(Vec2(300, 300), Vec2(350, 350), 2);
    EXPECT_EQ(s->getPosition(), Vec2(350, 350));

    // Made from a frame it has no touch handling.
    Texture2D* texture = s->getTexture();
    FindPosSprite* still = FindPosSprite::createWithSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(0, 0, 40, 40)));
    ASSERT_NE(still, nullptr);
    still->setPosition(Vec2(500, 500));
    scene->addChild(still);
    stepFrames(1);
    drag(Vec2(500, 500), Vec2(550, 550), 2);
    EXPECT_EQ(still->getPosition(), Vec2(500, 500));
    EXPECT_EQ(FindPosSprite::create(tempDir() + "none.png"), nullptr);
}

} // namespace
