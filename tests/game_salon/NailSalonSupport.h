#pragma once
// The nail salon's two screens as a player meets them: the hand screen on a running scene with
// the stand-in host, and the helpers the salon tests share: opening a nail, turning the design
// screen's pager to a category, tapping an icon of a grid, finishing, and reading what a nail
// of the hand shows.

#include "game/nailsalon/NailTestSupport.h"

#include "nailsalon/NailDesignLayer.h"
#include "scene/NailPresetScene.h"

#include "component/gridview/GridView.h"
#include "manage/GameData.h"
#include "myComponent/IAPAdapterExt.h"
#include "myComponent/PageViewer.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/CheckBox.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace nailtest {

// Where the pager's row of category buttons lies on screen (a swipe there turns a page).
constexpr float kPagerRowY = 116.f;
// The entrance of a design screen: the table's slide, the first panel and its icons' hop.
constexpr float kDesignEntrance = 3.f;
// A category change: the panel out and in, and the hop of its icons.
constexpr float kCategoryChange = 2.5f;

inline bool near(const engine::Color4B& a, const engine::Color4B& b, int tolerance = 14)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string text(const engine::Color4B& c)
{
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

class NailSalonFixture : public NailFixture {
protected:
    bool withHost() const override { return true; }
    void SetUp() override
    {
        NailFixture::SetUp();
        NailPresetScene::resetSaving();
    }
    void TearDown() override
    {
        if (salon) salon->removeFromParent();
        salon = nullptr;
        NailPresetScene::resetSaving();
        NailFixture::TearDown();
    }

    // The hand screen on the scene, once the button bar's opening fold (over the camera and
    // next buttons for its first second) has closed again.
    NailPresetScene* openSalon()
    {
        salon = NailPresetScene::create();
        EXPECT_NE(salon, nullptr);
        if (!salon) return nullptr;
        scene->addChild(salon);
        step(1.6f);
        return salon;
    }

    NailDesignLayer* design() const { return salon ? salon->getDesignLayer() : nullptr; }

    // Taps nail d (1 to 5) of the hand and waits for the design screen's entrance.
    NailDesignLayer* openNail(int d)
    {
        EXPECT_TRUE(tapNode("f_nail_" + std::to_string(d)));
        step(kDesignEntrance);
        return design();
    }

    // A category of the open design screen, its page turned to by swipes as a player does.
    void chooseDesignCategory(const std::string& name)
    {
        NailDesignLayer* layer = design();
        ASSERT_NE(layer, nullptr);
        int page = 0;
        for (const NailDesignLayer::Category& c : NailDesignLayer::categories()) {
            if (name == c.name) page = c.page;
        }
        ASSERT_GT(page, 0) << name;
        PageViewer* pager = layer->getPager();
        for (int turns = 0; turns < 4 && pager->getCurPageIndex() + 1 != page; ++turns) {
            const bool forward = pager->getCurPageIndex() + 1 < page;
            const engine::Vec2 right(560.f, kPagerRowY), left(200.f, kPagerRowY);
            drag(forward ? right : left, forward ? left : right);
            step(0.5f);
        }
        ASSERT_EQ(pager->getCurPageIndex() + 1, page) << name;
        ASSERT_TRUE(tapNode(name));
        step(kCategoryChange);
    }

    // Taps icon `index` (from 1) of a grid where it stands on screen now.
    void tapItem(IAPAdapterExt* adapter, long index)
    {
        ASSERT_NE(adapter, nullptr);
        engine::Node* cell = adapter->getItem(index);
        ASSERT_NE(cell, nullptr) << "no icon " << index;
        const engine::Size size = cell->getContentSize();
        const engine::Vec2 centre = cell->convertToWorldSpace(engine::Vec2(size.width / 2.f, size.height / 2.f));
        ASSERT_TRUE(centre.x > 0.f && centre.x < kDesignWidth) << "icon " << index << " is off screen";
        tap(centre);
    }

    // The design screen's nail under the finger, in the nail layer's own units (its picture).
    void paintAcross(float nailY, float fromX = 15.f, float toX = 145.f)
    {
        const engine::Vec2 origin(kClipRect.getMinX(), kClipRect.getMinY());
        drag(origin + engine::Vec2(fromX, nailY), origin + engine::Vec2(toX, nailY), 12);
    }

    // Done (or apply-all) on the open design screen; the hand shows the nail a frame later.
    void finishDesign(const char* button = NailDesignLayer::kDoneName)
    {
        ASSERT_TRUE(tapNode(button));
        stepFrames(2);
    }

    // The skin of nail d on the hand.
    engine::Sprite* handNail(int d) const
    {
        engine::Bone* bone = salon->getHand()->getBone("f_nail_" + std::to_string(d));
        return bone ? dynamic_cast<engine::Sprite*>(bone->getDisplayRenderNode()) : nullptr;
    }

    // What nail d of the hand shows at a point of its picture (the nail layer's units).
    engine::Color4B handNailPixel(int d, const engine::Vec2& nailPoint)
    {
        engine::Sprite* skin = handNail(d);
        EXPECT_NE(skin, nullptr);
        if (!skin) return engine::Color4B();
        stepFrames(1);
        return readDesignPixel(skin->convertToWorldSpace(nailPoint));
    }

    // How many of these sounds were started so far (the record keeps the last 64 starts): a
    // short line may already have ended, however fast the test steps its frames.
    static int effectsStarted(const std::vector<std::string>& paths)
    {
        const engine::AudioRecord record = engine::AudioEngine::getInstance()->getRecord();
        return int(std::count_if(record.startedEffects.begin(), record.startedEffects.end(),
                                 [&](const std::string& path) {
                                     return std::find(paths.begin(), paths.end(), path) != paths.end();
                                 }));
    }

    NailPresetScene* salon = nullptr;
};

} // namespace nailtest
