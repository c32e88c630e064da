#pragma once
// The tool manager: the process-wide node that owns the tools of the current scene and turns
// the player's touches into tool phases. Default runs once at registration; a touch on a tool
// runs Before; holding it 0.3 s or moving it more than 10 units starts Using (logic down, the
// begin callback); a release after that runs After, a release before it is a tap (Click). The
// phases' effects are made by name from the runtime registry; the logic gets the touch at the
// tool's response point; the scene hears of each phase through its callbacks.
//
// Only one finger drives the tools: while a touch holds a tool, other fingers are ignored.
// The manager outlives scenes: each tool scene calls clear(true), clearToolfnCall() and
// registerManager(its content layer, z) before registering its tools.

#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

class OperateLogic;
class Tool;

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
} // namespace engine

class ToolManager : public engine::Node {
public:
    using ToolCallback = std::function<void(Tool*)>;
    using TouchToolCallback = std::function<bool(Tool*)>;

    // Made on the first call (as big as the window) and kept until releaseManager().
    static ToolManager* getInstance();
    // Clears the manager (when it has a parent) and its callbacks and lets it go; the next
    // getInstance() makes a fresh one, with empty name lists.
    static void releaseManager();

    // Adds the manager to `parent` at z and installs its swallowing touch listener. Refused
    // (assertion) while it still has a parent: call clear() first.
    void registerManager(engine::Node* parent, int z);
    void unregisterManager();
    // Removes the touch listener and leaves the parent; with forgetTools, releases the tools.
    // The active and current tool are cleared; the name lists and max z stay.
    void clear(bool forgetTools);

    // Appends the tool (once), makes its logic and runs its Default effect. Needs a parent.
    void registerTool(Tool* tool);
    const engine::Vector<Tool*>& getTools() const { return _tools; }

    // Each returns the name's index in its list, appending the name the first time.
    int addDefaultEffect(const std::string& name);
    int addBeforeEffect(const std::string& name);
    int addUsingEffect(const std::string& name);
    int addAfterEffect(const std::string& name);
    int addClickEffect(const std::string& name);
    int addLogic(const std::string& name);
    // A new logic object for the name at that index (autoreleased), or null.
    OperateLogic* getLogic(int index);
    // Runs the effect of that index of `names` on the tool, unless the index is out of range,
    // the name is "none", the tool is action-locked or no effect class has the name.
    void executeEffect(Tool* tool, int index, const std::vector<std::string>& names, bool activeMode);

    // Scenes replay a tool's After or Click effect through executeEffect with these lists.
    const std::vector<std::string>& getAfterNames() const { return _afterNames; }
    const std::vector<std::string>& getClickNames() const { return _clickNames; }

    // The scene's callbacks; each receives the current tool. A null callback is skipped.
    void setToolBeginCallback(const ToolCallback& callback) { _beginCallback = callback; }
    void setToolMoveCallback(const ToolCallback& callback) { _moveCallback = callback; }
    void setToolEndCallback(const ToolCallback& callback) { _endCallback = callback; }
    void setToolClickCallback(const ToolCallback& callback) { _clickCallback = callback; }
    // Asked before a tool is used: false refuses it (the notUse callback then runs).
    void setTouchToolCallback(const TouchToolCallback& callback) { _touchToolCallback = callback; }
    void setToolNotUseCallback(const ToolCallback& callback) { _notUseCallback = callback; }
    void clearToolfnCall();

    // The active tool is latched by an effect; touches that hit no tool go to it.
    void enterActive(Tool* tool) { _activeTool = tool; }
    // Unlatches it: its logic ends and its After effect runs.
    void exitActive();
    bool isActive(Tool* tool) const { return tool && tool == _activeTool; }
    // False when the touchTool callback refuses the current tool.
    bool isToolCanUse();

    // Lets the current tool be driven again (the pager hands a touch back).
    void toolEnterUse();
    // Stops driving the current tool: its z comes back, After runs, its action lock is cleared;
    // it stays current, so the rest of the touch is ignored and the next touch-down cleans up.
    void toolExitUse();
    // Stops driving and forgets the current tool, running its After effect when asked.
    void toolExit(bool runAfter);
    // Starts the 0.3 s hold (again from zero when it was running).
    void delayToExecuteMoveEffect();
    // Cancels the hold; with markStarted the touch counts as having started using.
    void stopExecuteMoveEffect(bool markStarted);
    // The hold's end: using starts (logic down, Using effect, begin callback).
    void executeMoveEffect(float dt);

    Tool* getCurrentTool() const { return _currentTool; }
    Tool* getActiveTool() const { return _activeTool; }
    // Set by the tool pager while a touch it forwards is undecided between tool and page.
    void setToolInScroll(bool inScroll) { _toolInScroll = inScroll; }
    bool isToolInScroll() const { return _toolInScroll; }
    // True once the current touch started using (or was taken as a tap).
    bool isExecuteMove() const { return _usingStarted; }

    // The touch phases, from the manager's own listener or forwarded by the tool pager.
    bool toolTouchBegin(engine::Touch* touch, engine::Event* event);
    void toolTouchMove(engine::Touch* touch, engine::Event* event);
    void toolTouchEnd(engine::Touch* touch, engine::Event* event);
    void toolTouchCancel(engine::Touch* touch, engine::Event* event);

protected:
    ToolManager() = default;
    ~ToolManager() override;
    bool init() override;

private:
    static ToolManager* create();

    // The touch phases' helpers.
    void dropLeftOverTool();
    Tool* findTouchedTool(engine::Touch* touch, engine::Event* event);
    void refuseCurrentTool();
    void startUsingByMove();
    void endTap();
    void restoreZ(Tool* tool);
    bool ownsTouch(const engine::Touch* touch) const;
    // Forgets the ended touch on the tool (it stays registered).
    void releaseTouch(Tool* tool);
    // Runs a callback with the current tool, unless it has none (an effect may clear it).
    void callWithCurrent(const ToolCallback& callback);
    void runPhase(Tool* tool, int index, const std::vector<std::string>& names);

    float _moveDistance = 0.f;
    bool _toolInScroll = false;
    ToolCallback _beginCallback;
    ToolCallback _moveCallback;
    ToolCallback _endCallback;
    ToolCallback _clickCallback;
    TouchToolCallback _touchToolCallback;
    ToolCallback _notUseCallback;
    bool _activeMode = false;
    bool _usingStarted = false;
    bool _inUse = true;
    engine::Vector<Tool*> _tools;
    Tool* _activeTool = nullptr;
    Tool* _currentTool = nullptr;
    std::vector<std::string> _defaultNames;
    std::vector<std::string> _beforeNames;
    std::vector<std::string> _afterNames;
    std::vector<std::string> _usingNames;
    std::vector<std::string> _clickNames;
    std::vector<std::string> _logicNames;
    int _maxZ = 0;
    int _savedZ = 0;
    // The finger that holds the tools (-1: none); other fingers are ignored meanwhile.
    int _touchId = -1;
};
