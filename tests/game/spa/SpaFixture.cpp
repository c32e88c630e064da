/*
 * Brings the game up, replaces the running scene with the spa and gives the tests helpers that
 * read the model and move the finger. SetUp has to run first, since the helpers work on the scene
 * it stores in _spa. The look-ups give null or zero when something is missing, while turnTo uses
 * the pager directly. A stroke is built from single touch events: the pick-up leaves the finger
 * down at _finger, rubbing moves it on, and the release ends the touch there.
 */
#include "game/spa/SpaFixture.h"

#include "component/runtimetool/ToolPageControl.h"
#include "util/UtilSet.h"

#include "host/jvm/HostControl.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using namespace engine;

void SpaFixture::SetUp()
{
    // The launch only (search paths, registry, host), not the way to the title screen.
    GameFlowFixture::SetUp();
    // These are static and keep their values from one test to the next, so they are reset before
    // the launch.
    MapScene::_isFirst = true;
    MapScene::_vScrollOffset = Vec2::ZERO;
    launch();
    stepFrames(1);
    _spa = enterSpa();
    ASSERT_NE(_spa, nullptr) << "the spa never came up";
}

SpaScene* SpaFixture::enterSpa()
{
    Scene* scene = SpaScene::scene();
    if (!scene) return nullptr;
    Director::getInstance()->replaceScene(scene);
    stepFrames(2);
    SpaScene* spa = waitFor<SpaScene>("SpaScene");
    // The layout's opening and the pager's first layout.
    if (spa) step(0.5f);
    return spa;
}

Tool* SpaFixture::tool(int page, int index) const
{
    return _spa && _spa->getPager() ? _spa->getPager()->getTool(page, index) : nullptr;
}

spSlot* SpaFixture::slot(const std::string& name) const
{
    return _spa && _spa->getModel() ? _spa->getModel()->findSlot(name) : nullptr;
}

float SpaFixture::alpha(const std::string& name) const
{
    spSlot* found = slot(name);
    EXPECT_NE(found, nullptr) << name;
    // Outside the range of any alpha, so a later comparison with 0 or 1 fails too.
    return found ? found->color.a : -100.f;
}

Vec2 SpaFixture::slotCentre(const std::string& name) const
{
    spSlot* found = slot(name);
    if (!found) return Vec2::ZERO;
    const float* q = found->quad;
    return Vec2((q[0] + q[2] + q[4] + q[6]) / 4.f, (q[1] + q[3] + q[5] + q[7]) / 4.f);
}

void SpaFixture::swipePage(bool forward)
{
    const Vec2 right(560.f, kToolRowY), left(100.f, kToolRowY);
    drag(forward ? right : left, forward ? left : right, 8);
    step(0.6f);
}

void SpaFixture::turnTo(int page)
{
    ToolPageControl* pager = _spa->getPager();
    // At most eight swipes, so a pager that does not turn ends in the failed check below and not
    // in an endless loop.
    for (int tries = 0; tries < 8 && pager->getCurPageIndex() != page; ++tries) {
        swipePage(pager->getCurPageIndex() < page);
    }
    ASSERT_EQ(pager->getCurPageIndex(), page);
}

void SpaFixture::pickUp(Tool* tool, const Vec2& point, int side)
{
    ASSERT_NE(tool, nullptr);
    pickUpFrom(tool->convertToWorldSpaceAR(Vec2::ZERO) + Vec2(static_cast<float>(side), 0.f), point);
}

void SpaFixture::pickUpFrom(const Vec2& start, const Vec2& point)
{
    touchBegan(start);
    touchMoved(start + Vec2(0.f, 15.f)); // steeper than 45 degrees: the tool goes with the finger
    const int moves = 8;
    for (int i = 1; i <= moves; ++i) {
        // Eight equal steps, the last of them exactly on the point: over 80 units the finger moves
        // 10 at a time.
        touchMoved(start + (point - start) * (static_cast<float>(i) / moves));
    }
    _finger = point;
}

void SpaFixture::rub(const Vec2& point, int moves)
{
    for (int i = 0; i < moves; ++i) {
        // The offsets run (3, 2), (3, -2), (-3, 2), (-3, -2) and start again, so each move really
        // changes the position.
        _finger = point + Vec2((i % 4 < 2) ? 3.f : -3.f, (i % 2 == 0) ? 2.f : -2.f);
        touchMoved(_finger);
    }
}

void SpaFixture::stroke(Tool* tool, const Vec2& point, int moves)
{
    pickUp(tool, point);
    rub(point, moves);
    lift();
}

int SpaFixture::hostCalls(const std::string& call)
{
    const std::vector<std::string> records = host::records();
    return static_cast<int>(std::count_if(records.begin(), records.end(),
                                          [&call](const std::string& r) { return r.find(call) != std::string::npos; }));
}

bool SpaFixture::screenLocked()
{
    Scene* running = Director::getInstance()->getRunningScene();
    return running && running->getChildByTag(UtilSet::kLockTag) != nullptr;
}
