#pragma once
// The base of the tool screens whose tools' logic objects report through events (the spa,
// the magic-water mix): a layout screen with a model that, every time it enters the stage,
// installs its tool callbacks in the tool manager (begin, move, end, touchTool, notUse; the
// click callback is the scene's own) and, while it lives, hears the logic events
// "logic_done", "logic_begin" and "logic_move". Subclasses make and prepare the model in
// three steps while the screen is built, and override the hooks they need.

#include "util/StudioLayer.h"

#include <string>

class Tool;

namespace engine {
class EventCustom;
class EventListenerCustom;
} // namespace engine

class ToolScreenLayer : public StudioLayer {
public:
    bool initWithFile(const std::string& path) override;
    bool initWithCSBFile(const std::string& path) override;
    bool initWithNoFile();

    bool onBackKeyDown() override { return true; }
    void onEnter() override;

protected:
    ToolScreenLayer() = default;
    ~ToolScreenLayer() override;

    // --- The model, in build order --------------------------------------------------------
    virtual void initModel() = 0;
    virtual void replaceModel() = 0;
    virtual void preHideModel() = 0;

    // --- Hooks of the tools and their logic events ----------------------------------------
    virtual void toolAdded(Tool*) {}
    virtual bool touchTool(Tool*) { return true; }
    virtual void toolCanNotUse(Tool*) {}
    virtual void toolBegin(Tool*) {}
    virtual void toolMove(Tool*) {}
    virtual void toolEnd(Tool*) {}
    virtual void logicDone(engine::EventCustom*) {}
    virtual void logicBegin(engine::EventCustom*) {}
    virtual void logicMove(engine::EventCustom*) {}

private:
    bool finishInit();

    engine::EventListenerCustom* _logicDoneListener = nullptr;
    engine::EventListenerCustom* _logicBeginListener = nullptr;
    engine::EventListenerCustom* _logicMoveListener = nullptr; // the three retained
};
