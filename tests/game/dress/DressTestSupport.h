#pragma once
// The wardrobe as a player reaches it: through the scene flow (loading cover, fade) with the
// stand-in host, the asset pack's search paths, and helpers that open a category by its check
// box and put an item on by tapping its cell, and read which picture a model slot shows.

#include "support/TestApp.h"

#include "component/gridview/GridView.h"
#include "manage/GameController.h"
#include "manage/SceneController.h"
#include "myComponent/IapRewardAdapter.h"
#include "scene/DressUpScene.h"
#include "scene/MapScene.h"
#include "util/SpineAtlasPages.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ActionTimeline.h"

#include <algorithm>
#include <string>

class DressFixture : public AppFixture {
protected:
    bool withHost() const override { return true; }

    void SetUp() override
    {
        AppFixture::SetUp();
        // The search paths as the application delegate sets them at launch.
        for (const char* path : {"content/", "studio/", "animation/", "sounds/"}) {
            engine::FileUtils::getInstance()->addSearchPath(path);
        }
        // The loading cover's two seconds are not what these tests look at.
        _loadingMinTime = SceneController::getInstance()->getLoadingMinTime();
        SceneController::getInstance()->setLoadingMinTime(0.f);
        MapScene::_isFirst = true;
        MapScene::_vScrollOffset = engine::Vec2::ZERO;
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        stepFrames(1);
    }

    void TearDown() override
    {
        SceneController::getInstance()->setLoadingMinTime(_loadingMinTime);
        AppFixture::TearDown();
    }

    // The layer of that name on the running scene once no transition runs; else null.
    template <typename T>
    static T* settled(const std::string& name)
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
        return dynamic_cast<T*>(running->getChildByName(name));
    }

    template <typename T>
    T* waitFor(const std::string& name, float limit = 12.f)
    {
        for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
            if (T* layer = settled<T>(name)) return layer;
            stepFrames(1);
        }
        return nullptr;
    }

    // Through the scene flow, as the make-up table's finishing tool enters it; then past the
    // table's entry slide and the list's scroll to its top.
    DressUpScene* enterWardrobe()
    {
        GameController::getInstance()->enterDressupScene(false);
        stepFrames(2);
        DressUpScene* scene = waitFor<DressUpScene>("DressUpScene");
        if (scene) step(kEntrySeconds);
        return scene;
    }

    // The table's "in" (20 frames) and the list's 1 s scroll after it, with a margin.
    static constexpr float kEntrySeconds = 1.6f;
    // A category choice: "out", 0.9 s, then "in" (20 frames) and the grid's 0.5 s scroll to
    // its top; back to the list: the same, and the list's 1 s scroll to its top.
    static constexpr float kCategorySeconds = 1.6f;
    static constexpr float kReturnSeconds = 2.f;

    static engine::SkeletonAnimation* model(DressUpScene* scene) { return scene->getModel(); }

    // The pack path of the picture the slot shows ("" for a slot without a picture).
    static std::string shownPicture(DressUpScene* scene, const std::string& slot)
    {
        engine::spSlot* found = scene->getModel()->findSlot(slot);
        if (!found || !found->attachment) return "";
        engine::spAtlasRegion* region = spine_pages::regionOf(found->attachment);
        if (!region || !region->page || !region->page->texture) return "";
        const std::string path = region->page->texture->getPath();
        const std::string root = assetRoot();
        return path.compare(0, root.size(), root) == 0 ? path.substr(root.size()) : path;
    }

    static bool showsBlank(DressUpScene* scene, const std::string& slot)
    {
        return shownPicture(scene, slot) == DressUpScene::kBlank;
    }

    static bool listShowsBoxesFromTheTop(const std::string& category)
    {
        const auto& all = DressUpScene::kCategories;
        return std::find(all.begin(), all.begin() + 4, category) != all.begin() + 4;
    }

    // Opens the category as a player does: back from an open grid first, the list dragged to
    // its lower half for the last four boxes, then a tap on the box.
    void openCategory(DressUpScene* scene, const std::string& category)
    {
        const bool gridShown = findNode("return")->isVisible();
        if (gridShown && scene->getItemAdapter()->getType() == category) return;
        if (gridShown) {
            ASSERT_TRUE(tapNode("return"));
            step(kReturnSeconds);
        }
        if (!listShowsBoxesFromTheTop(category)) {
            drag(engine::Vec2(535.f, 150.f), engine::Vec2(535.f, 550.f), 8);
            step(0.8f);
        }
        ASSERT_TRUE(tapNode(category));
        step(kCategorySeconds);
    }

    // The world centre of grid cell `index` (1-based).
    static engine::Vec2 cellCentre(DressUpScene* scene, long index)
    {
        engine::Node* cell = scene->getGrid()->getItemNode(index);
        if (!cell) return engine::Vec2(-1.f, -1.f);
        const engine::Size size = cell->getContentSize();
        return cell->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
    }

    // Opens the category when needed and taps item `index` (one of the first four, which the
    // grid shows without scrolling).
    void chooseItem(DressUpScene* scene, const std::string& category, long index)
    {
        openCategory(scene, category);
        tap(cellCentre(scene, index));
        stepFrames(1);
    }

    static bool effectPlayed(const std::string& path)
    {
        // Started, whether or not it has ended since: a short sound can end in the wall time
        // a slow step takes.
        const engine::AudioRecord record = engine::AudioEngine::getInstance()->getRecord();
        return std::any_of(record.startedEffects.begin(), record.startedEffects.end(),
                           [&path](const std::string& started) { return started.find(path) != std::string::npos; });
    }

private:
    float _loadingMinTime = 0.f;
};
