#pragma once
// The real game launched to its title screen, with the helpers the story and map tests share:
// entering a screen through the scene flow and waiting until it has faded in, the effects that
// play now, and the loading covers seen on the way.

#include "game/GameFlowSupport.h"

#include "commonlayer/PopupLayer.h"
#include "scene/MapScene.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/director/TransitionScene.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

class StoryMapFixture : public GameFlowFixture {
protected:
    void SetUp() override
    {
        GameFlowFixture::SetUp();
        // The first-visit state lives for the process; every test starts a fresh run.
        MapScene::_isFirst = true;
        MapScene::_vScrollOffset = engine::Vec2::ZERO;
        launchToHome();
    }

    // The layer of that name on the running scene once no transition runs; else null.
    template <typename T>
    T* settled(const std::string& name) const
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running || dynamic_cast<engine::TransitionScene*>(running)) return nullptr;
        return dynamic_cast<T*>(running->getChildByName(name));
    }

    // How many popups the running scene shows (a question asked on the back key, say).
    int popupsShown() const
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) return 0;
        int count = 0;
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                count += dynamic_cast<PopupLayer*>(child) != nullptr;
                walk(child);
            }
        };
        walk(running);
        return count;
    }

    // Steps frame by frame (noting every loading cover) until the named layer has faded in.
    template <typename T>
    T* waitFor(const std::string& name, float limit = 12.f)
    {
        for (int frame = 0; frame < static_cast<int>(limit / kFrame); ++frame) {
            if (T* layer = settled<T>(name)) return layer;
            stepFrames(1);
            noteLoading();
        }
        return nullptr;
    }

    // Remembers the loading cover on stage now, if any.
    void noteLoading()
    {
        if (LoadingScene* cover = loadingCoverOnStage()) loadingCovers.insert(cover);
    }

    static bool effectPlaying(const std::string& path)
    {
        const engine::AudioRecord record = engine::AudioEngine::getInstance()->getRecord();
        return std::any_of(record.effects.begin(), record.effects.end(),
                           [&path](const engine::PlayingEffect& e) { return e.path == path; });
    }

    // Started, whether or not it has ended since: a short sound can end in the wall time a
    // slow step takes.
    static bool effectStarted(const std::string& path)
    {
        const engine::AudioRecord record = engine::AudioEngine::getInstance()->getRecord();
        return std::find(record.startedEffects.begin(), record.startedEffects.end(), path) !=
               record.startedEffects.end();
    }

    std::set<const void*> loadingCovers;
};
