#pragma once
// Every scene change after the launch splash: the next scene is built by a stored closure
// once a loading scene has been up for two whole seconds, its resources are in and its
// cover layer's advert (if any) has closed; a 0.25 s check decides. An advert that never
// closes is given up 30 s after the change began. Also keeps the ids of the current and
// previous module screens for the advert rule. The pictures the next screen builds with are
// loaded by the loading scene while it covers the change; when the cover's time is up, what is
// still loading is finished at once, so the next screen comes at the same frame however slow
// the loading was.

#include "engine/base/Ref.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Layer;
class Scene;
} // namespace engine

// The screens that count for the advert rule.
enum ModuleType {
    kModuleNone = 0,
    kModuleHome = 1,
    kModuleSpa = 4,
    kModuleMakeUp = 5,
    kModuleDressUp = 6,
    kModuleNailPreset = 7,
    kModulePhoto = 8,
    kModuleMap = 9,
};

class SceneController : public engine::Ref {
public:
    // Whole seconds of game time, counted from the change's start, after which a change stops
    // waiting for an advert that came on screen and never closed.
    static constexpr float kAdvertShownLimit = 30.f;

    static SceneController* getInstance();

    ~SceneController() override;
    virtual void pushLoaing(engine::Layer* layer);
    virtual void replaceLoaing(engine::Layer* layer);
    virtual engine::Scene* getLoadingScene(engine::Layer* layer);
    virtual void pushScene(engine::Scene* scene);
    virtual void replaceScene(engine::Scene* scene);
    virtual engine::Scene* getNextScene();
    virtual void setNextScene(std::function<engine::Scene*()> closure);
    // The pictures of the next screen, for the loading scene of the change (it takes them).
    void setNextSceneResources(std::vector<std::string> paths) { _nextResources = std::move(paths); }
    std::vector<std::string> takeNextSceneResources() { return std::move(_nextResources); }
    virtual void timeCheckSchedule(float dt);
    virtual float getLoadingMaxTime() const { return _loadingMaxTime; }
    virtual void setLoadingMaxTime(float seconds) { _loadingMaxTime = seconds; }
    virtual float getLoadingMinTime() const { return _loadingMinTime; }
    virtual void setLoadingMinTime(float seconds) { _loadingMinTime = seconds; }
    virtual bool gotoNextScene();
    virtual void checkGotoNext();

    void loadingComplete() { _resLoaded = true; }
    void resLoading() { _resLoaded = false; }
    void enterLoading() { _inLoading = true; }
    void exitLoading() { _inLoading = false; }
    bool isInloading() const { return _inLoading; }
    void setAdsShow() { _adShown = true; }
    void setAdClose(bool closed) { _adClosed = closed; }

    void setCurrentModule(ModuleType module);
    ModuleType getCurrentModule() const { return _currentModule; }
    ModuleType getPreModule() const { return _preModule; }

    // True while a change waits for its conditions (the 0.25 s check runs).
    bool isChanging() const;

private:
    SceneController() = default;
    void startCheck();
    // The engine clock's whole seconds: game time, so a wall-clock jump changes nothing.
    static int64_t clockSeconds();

    float _loadingMaxTime = 5.f;
    float _loadingMinTime = 2.f;
    std::function<engine::Scene*()> _nextScene;
    std::vector<std::string> _nextResources;
    bool _resLoaded = false;
    bool _minReached = false;
    bool _adClosed = false;
    bool _adShown = false;
    // The change gave up waiting for the advert (logged once).
    bool _adGivenUp = false;
    bool _inLoading = false;
    int64_t _startSeconds = 0;
    // The loading scene was pushed over a scene (popping it returns there) or replaced one.
    bool _pushedLoading = false;
    ModuleType _currentModule = kModuleNone;
    ModuleType _preModule = kModuleNone;
};
