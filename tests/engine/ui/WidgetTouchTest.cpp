// Widgets driven by touches as a player gives them: taps, drags out, check boxes, clipping,
// and callbacks that remove their own screen.
#include "UiTestSupport.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Helper.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"

#include <vector>

using namespace engine;
using namespace engine::ui;

namespace {

using TouchType = Widget::TouchEventType;

class WidgetTouchTest : public AppFixture {
protected:
    // Pictures are written before a button loads them, and the scene has been stepped once, so
    // touches already reach what a test adds to it.
    void SetUp() override
    {
        AppFixture::SetUp();
        uitest::writePng(tempDir(), "btn.png", 100, 60);
        uitest::writePng(tempDir(), "box.png", 40, 40);
        uitest::useFolder(tempDir());
        scene = uitest::runScene(*this);
    }
    // A button from one picture, centred at (200, 300), recording what it hears.
    Button* addButton(Node* parent)
    {
        Button* b = Button::create("btn.png");
        b->setPosition(200, 300);
        parent->addChild(b);
        // Touch events and clicks are recorded apart because a release may end a touch without
        // being a click.
        b->addTouchEventListener([this](Ref*, TouchType t) { events.push_back(t); });
        b->addClickEventListener([this](Ref*) { ++clicks; });
        return b;
    }

    Scene* scene = nullptr;
    std::vector<TouchType> events;
    int clicks = 0;
};

TEST_F(WidgetTouchTest, TapCallsBeganThenEndedAndClicks)
{
    Button* b = addButton(scene);
    // The button takes the size of its picture. Centred at (200, 300) it spans x 150 to 250, so
    // the second tap at 260 misses by 10.
    EXPECT_EQ(b->getContentSize(), Size(100, 60));
    tap(Vec2(210, 310));
    EXPECT_EQ(events, (std::vector<TouchType>{TouchType::BEGAN, TouchType::ENDED}));
    EXPECT_EQ(clicks, 1);

    events.clear();
    tap(Vec2(260, 300));  // beside it
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTouchTest, DragOutEndsCancelledWithoutClick)
{
    addButton(scene);
    drag(Vec2(200, 300), Vec2(400, 300));
    // The least a drag can give is a begin, one move and the cancel. Checking the count first
    // keeps front, back and events[1] valid.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), TouchType::BEGAN);
    EXPECT_EQ(events[1], TouchType::MOVED);
    EXPECT_EQ(events.back(), TouchType::CANCELED);
    EXPECT_EQ(clicks, 0);
}

TEST_F(WidgetTouchTest, AReleaseClicksOnlyInsideTheButtonWithOrWithoutMovesBefore)
{
    // The button spans (150..250, 270..330).
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 release;
        int clicks;
    } cases[] = {
        {"lifted outside, no move", {}, Vec2(400, 600), 0},
        {"lifted outside after a move inside", {Vec2(205, 305)}, Vec2(400, 600), 0},
        {"lifted inside after moving out and back", {Vec2(400, 600), Vec2(205, 305)},
         Vec2(210, 310), 1},
        {"lifted inside, no move", {}, Vec2(240, 320), 1},
    };
    Button* b = addButton(scene);
    // One button serves all rows, so a highlight left over from one case would show up in the
    // next. Both records are reset because the checks read the last event and the total clicks.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        clicks = 0;
        touchBegan(Vec2(200, 300));
        for (const Vec2& move : c.moves) touchMoved(move);
        touchEnded(c.release);
        EXPECT_EQ(clicks, c.clicks);
        // touchBegan lands on the button's centre, so events is expected to hold at least the
        // begin when back is called.
        EXPECT_EQ(events.back(), c.clicks ? TouchType::ENDED : TouchType::CANCELED);
        EXPECT_FALSE(b->isHighlighted());
    }
}

TEST_F(WidgetTouchTest, DisabledHiddenOrClippedWidgetsIgnoreTouches)
{
    Button* b = addButton(scene);
    b->setTouchEnabled(false);
    tap(Vec2(200, 300));
    b->setTouchEnabled(true);
    b->setVisible(false);
    tap(Vec2(200, 300));
    b->setVisible(true);
    EXPECT_TRUE(events.empty());

    // In a clipping panel that covers only the button's left half.
    Layout* panel = Layout::create();
    panel->setContentSize(Size(200, 600));
    panel->setClippingEnabled(true);
    scene->addChild(panel);
    // Removing the button drops its parent's reference, which may be the last one. The extra
    // retain keeps it alive until the panel holds it, and release then gives that reference back.
    b->retain();
    b->removeFromParentAndCleanup(false);
    panel->addChild(b);
    b->release();
    // The panel ends at x = 200 and the button runs from 150 to 250. The point at 230 is on the
    // button but clipped away, while 170 is inside both and gives a begin and an end.
    tap(Vec2(230, 300));
    EXPECT_TRUE(events.empty());
    tap(Vec2(170, 300));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTouchTest, ButtonWithoutPressedPictureZoomsWhilePressed)
{
    Button* b = addButton(scene);
    // The zoom is added to the normal scale of 1, so 0.2 makes the picture 1.2 times as large
    // while pressed. It is read from the renderer, and the release puts it back to 1.
    b->setZoomScale(0.2f);
    touchBegan(Vec2(200, 300));
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_NEAR(b->getNormalRenderer()->getScaleX(), 1.2f, 1e-4);
    touchEnded(Vec2(200, 300));
    EXPECT_NEAR(b->getNormalRenderer()->getScaleX(), 1.f, 1e-4);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, MarginsSetThroughTheLayoutParameterMoveTheWidgetAtTheNextPass)
{
    Layout* panel = Layout::create();
    panel->setContentSize(Size(400, 400));
    scene->addChild(panel);
    Button* b = Button::create("btn.png");
    panel->addChild(b);
    LayoutComponent* layout = b->getLayoutParameter();
    ASSERT_NE(layout, nullptr);
    // Asking again returns the same object, so changes made through the kept pointer reach the
    // button.
    EXPECT_EQ(b->getLayoutParameter(), layout);
    layout->setHorizontalEdge(LayoutComponent::Horizontal::RIGHT);
    layout->setVerticalEdge(LayoutComponent::Vertical::TOP);
    // The margin's order is left, top, right, bottom. With right 20 and top 10, and half of the
    // 100 x 60 button taken off, the centre lands at x = 400 - 20 - 50 = 330 and y = 400 - 10 - 30
    // = 360.
    layout->setMargin(Margin(0, 10, 20, 0));
    Helper::doLayout(panel);
    EXPECT_TRUE(uitest::near(b->getPosition(), Vec2(400 - 20 - 50, 400 - 10 - 30)));
    // Changes the top value alone and keeps the right margin of 20. The button itself moves with
    // the layout pass in the stepped frame, to (430, 270).
    layout->setTopMargin(100);
    EXPECT_EQ(layout->getMargin(), Margin(0, 100, 20, 0));
    panel->setContentSize(Size(500, 400));  // a panel lays its children out before it draws
    stepFrames(1);
    EXPECT_TRUE(uitest::near(b->getPosition(), Vec2(500 - 20 - 50, 400 - 100 - 30)));
}

TEST_F(WidgetTouchTest, DimmedButtonStillReportsTouches)
{
    Button* b = addButton(scene);
    // Brightness changes the look and not the input: unlike setTouchEnabled(false), it lets the
    // begin and the end through.
    b->setBright(false);
    EXPECT_FALSE(b->isBright());
    tap(Vec2(200, 300));
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(WidgetTouchTest, CheckBoxFlipsBeforeItsCallback)
{
    CheckBox* box = CheckBox::create("box.png", "", "box.png");
    box->setPosition(100, 100);
    scene->addChild(box);
    std::vector<std::pair<CheckBox::EventType, bool>> seen;
    // The state is read inside the callback, at the moment of the call, so the pairs show that the
    // box has flipped before its listener hears of it.
    box->addEventListener([&](Ref* sender, CheckBox::EventType type) {
        seen.emplace_back(type, static_cast<CheckBox*>(sender)->isSelected());
    });
    tap(Vec2(100, 100));
    tap(Vec2(100, 100));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(CheckBox::EventType::SELECTED, true));
    EXPECT_EQ(seen[1], std::make_pair(CheckBox::EventType::UNSELECTED, false));

    // Setting the state from code shows the cross just as a tap does but tells no listener, so a
    // screen can restore a saved choice without setting off its handler.
    box->setSelected(true);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(seen.size(), 2u);  // no event from setSelected
    EXPECT_TRUE(box->getFrontCrossRenderer()->isVisible());
}

TEST_F(WidgetTouchTest, CallbackMayRemoveItsOwnScreen)
{
    Layer* screen = Layer::create();
    scene->addChild(screen);
    Button* b = Button::create("btn.png");
    b->setPosition(200, 300);
    screen->addChild(b);
    int ended = 0;
    b->addTouchEventListener([&](Ref*, TouchType t) {
        // The begin event also arrives here and must leave the screen alone, so that the removal
        // happens during the release, while the button is still reporting it.
        if (t != TouchType::ENDED) return;
        ++ended;
        screen->removeFromParent();  // the screen and its button go at once
    });
    tap(Vec2(200, 300));
    // After the removal neither screen nor b may be used, so the checks read the counter and the
    // scene. The last tap falls on the empty place and must not count.
    stepFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tap(Vec2(200, 300));
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetTouchTest, DragOverAButtonInAScrollViewScrollsAndCancelsTheButton)
{
    ScrollView* view = ScrollView::create();
    view->setContentSize(Size(300, 400));
    view->setInnerContainerSize(Size(300, 1200));
    view->setBounceEnabled(false);
    scene->addChild(view);
    const float top = view->getInnerContainerPosition().y;
    // 400 - 1200 = -800 puts the top of the content at the top of the view.
    EXPECT_FLOAT_EQ(top, -800.f);  // the content starts at its top
    Button* b = Button::create("btn.png");
    b->setPosition(150, 1000);  // 200 in the view
    view->addChild(b);
    b->addTouchEventListener([this](Ref*, TouchType t) { events.push_back(t); });
    // The drag starts on the button's centre and moves up by 100. The button hears the touch
    // first, then loses it to the scroll view, so its last event is a cancel and the content has
    // moved by more than 50.
    drag(Vec2(150, 200), Vec2(150, 300), 4);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), TouchType::CANCELED);
    EXPECT_GT(view->getInnerContainerPosition().y, top + 50.f);
}

} // namespace
