#pragma once
// The real game launched to its title, then the magic-water mix entered through the scene
// flow, with the player's moves on it: a shelf bottle dragged into the jar, the wand stirred.

#include "game/story/StoryMapFixture.h"

#include "component/runtimetool/Tool.h"
#include "manage/GameController.h"
#include "myComponent/FindPosSprite.h"
#include "scene/MixWaterScene.h"
#include "util/UtilSet.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>

class MixFixture : public StoryMapFixture {
protected:
    // A point inside the jar, where a dropped bottle pours.
    static constexpr engine::Vec2 kJarPoint{320.f, 420.f};

    MixWaterScene* enterMix()
    {
        engine::RefPtr<MixWaterScene> previous(settled<MixWaterScene>("MixWaterScene"));
        GameController::getInstance()->enterMixScene(true);
        MixWaterScene* mix = nullptr;
        for (int frame = 0; frame < static_cast<int>(12.f / kFrame) && !mix; ++frame) {
            stepFrames(1);
            MixWaterScene* up = settled<MixWaterScene>("MixWaterScene");
            if (up != previous.get()) mix = up;
        }
        loadingCovers.clear();
        if (mix) step(1.5f); // the targets pop up
        return mix;
    }

    // The shelf bottle of that number.
    static Tool* bottle(MixWaterScene* mix, int number) { return mix->getTool(1, number); }

    static engine::Vec2 worldOf(engine::Node* node)
    {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    // The player drags the bottle from the shelf to the point and lets go.
    void dropBottle(MixWaterScene* mix, int number, const engine::Vec2& to = kJarPoint)
    {
        Tool* tool = bottle(mix, number);
        ASSERT_NE(tool, nullptr) << "bottle " << number;
        drag(worldOf(tool), to, 12);
    }

    // Frames until no pour runs; false after `limit` seconds.
    bool waitUntilIdle(MixWaterScene* mix, float limit = 6.f)
    {
        for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
            if (!mix->isBusy()) return true;
            stepFrames(1);
        }
        return false;
    }

    // The three targets poured, in display order; the wand has come in.
    void pourAll(MixWaterScene* mix)
    {
        const std::vector<int> targets = mix->getTargets();
        for (int number : targets) {
            dropBottle(mix, number);
            ASSERT_TRUE(waitUntilIdle(mix)) << "bottle " << number;
        }
        step(0.8f);
    }

    static int notTarget(MixWaterScene* mix)
    {
        for (int n = 1; n <= 9; ++n) {
            const auto& targets = mix->getTargets();
            if (std::find(targets.begin(), targets.end(), n) == targets.end()) return n;
        }
        return 0;
    }

    static bool locked()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running && running->getChildByTag(UtilSet::kLockTag) != nullptr;
    }
};
