#pragma once
// The make-up table on the headless app as a player meets it: the scene running with the
// search paths and the host of the game, its pager settled on page 1, and the player's hands:
// tools dragged from the pager onto the face and rubbed along a line, page swipes, taps on the
// item panel's cells, pixels of the face.

#include "support/TestApp.h"

#include "component/gridview/GridView.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "manage/GameData.h"
#include "scene/MakeUpScene.h"
#include "util/ScribbleSpineNode.h"
#include "util/SpineUtils.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/Slot.h"
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace makeuptest {

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 14)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline engine::Color4B hex(unsigned rgb)
{
    return engine::Color4B((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255);
}

class MakeUpFixture : public AppFixture {
protected:
    bool withHost() const override { return true; }

    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(TestApp::hasGL());
        // The search paths as the application delegate sets them at launch.
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            engine::FileUtils::getInstance()->addSearchPath(path);
        }
        ScribbleSpineNode::clearScribbleNodeInCache();
    }

    void TearDown() override
    {
        ToolManager::releaseManager();
        ScribbleSpineNode::clearScribbleNodeInCache();
        SpineUtils::clearDisplayTexs();
        AppFixture::TearDown();
    }

    // The table on stage, its entry done: the pager has scrolled from page 6 to page 1.
    MakeUpScene* open(bool settle = true)
    {
        engine::Scene* scene = MakeUpScene::scene();
        engine::Director::getInstance()->runWithScene(scene);
        stepFrames(2);
        _table = dynamic_cast<MakeUpScene*>(scene->getChildByName("MakeUpScene"));
        if (_table && settle) step(2.f);
        return _table;
    }

    Tool* tool(int page, int index) const { return _table ? _table->getTool(page, index) : nullptr; }
    int page() const { return _table && _table->getPager() ? _table->getPager()->getCurPageIndex() : 0; }

    // Where the player puts a finger on the tool: the centre of its picture.
    static engine::Vec2 toolPoint(Tool* tool)
    {
        engine::Sprite* picture = tool->getNormalSprite();
        const engine::Size size = picture->getContentSize();
        return picture->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }

    // One swipe across the pager towards later (forward) or earlier pages, and its glide.
    void swipe(bool forward)
    {
        const float y = toolPoint(tool(page(), 1)).y + 30.f;
        const engine::Vec2 from(forward ? 560.f : 80.f, y), to(forward ? 80.f : 560.f, y);
        drag(from, to, 8);
        step(0.5f);
    }
    // The pages before the one next to the target go by as a swipe turns them (the pager's
    // turn with its page callback); the last turn is the player's swipe.
    void goToPage(int target)
    {
        if (target > page() + 1) {
            _table->getPager()->scrollToPage(target - 1, true);
            step(0.3f);
        }
        for (int guard = 0; guard < 12 && page() != target; ++guard) swipe(target > page());
    }

    // The tool lifted off the pager (a short move up starts using it), carried to `from`, moved
    // along to `to` and put down.
    void stroke(Tool* tool, const engine::Vec2& from, const engine::Vec2& to, int moves = 12)
    {
        const engine::Vec2 start = toolPoint(tool);
        touchBegan(start);
        touchMoved(start + engine::Vec2(0.f, 14.f));
        for (int i = 1; i <= 6; ++i) touchMoved(start + (from - start) * (i / 6.f));
        for (int i = 1; i <= moves; ++i) touchMoved(from + (to - from) * (static_cast<float>(i) / moves));
        touchEnded(to);
        step(1.f); // the tool flies home
    }

    // The centre of the quad the slot was last drawn with (world space: the layers sit at the
    // origin).
    engine::Vec2 slotCentre(const std::string& name) const { return centreOf(_table->getModel(), name); }
    static engine::Vec2 centreOf(engine::SkeletonAnimation* model, const std::string& name)
    {
        engine::spSlot* slot = model ? model->findSlot(name) : nullptr;
        if (!slot) return engine::Vec2::ZERO;
        const float* q = slot->quad;
        return engine::Vec2((q[0] + q[2] + q[4] + q[6]) / 4.f, (q[1] + q[3] + q[5] + q[7]) / 4.f);
    }

    // Taps the panel's cell (1-based) once the panel has settled; the click is heard as the
    // finger lifts.
    void tapItem(long index)
    {
        GridView* grid = _table->getItemGrid();
        engine::Node* cell = grid ? grid->getItemNode(index) : nullptr;
        ASSERT_NE(cell, nullptr) << "no cell " << index;
        const engine::Size size = cell->getContentSize();
        tap(cell->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f)));
    }

    bool panelShown() const { return _table->getGridPanel() && _table->getGridPanel()->isVisible(); }

    static bool effectPlayed(const std::string& path)
    {
        // Started, whether or not it has ended since: a short sound can end in the wall time
        // a slow step takes.
        const engine::AudioRecord record = engine::AudioEngine::getInstance()->getRecord();
        return std::find(record.startedEffects.begin(), record.startedEffects.end(), path) !=
               record.startedEffects.end();
    }

    MakeUpScene* _table = nullptr;
};

} // namespace makeuptest
