#pragma once
// A tool's logic: the work a tool does on the scene's model while the player uses it. The tool
// retains its logic, binds it to itself and to the tool manager's parent layer, hands it its
// ToolBean and forwards the touch phases to it at the tool's response point (world space).
//
// The base plays the bean's sounds (a looping one from touch-down to touch-end, a click one on
// a tap) and shows the bean's particle at the tool's action point while the finger is down.
// Logics report progress with the custom events "logic_begin", "logic_move", "logic_done" and
// "logic_click", whose user data is a LogicData. Timers of a logic run on the engine scheduler
// with the logic as target; they stop when the logic goes or its tool leaves the stage.

#include "component/runtimetool/LogicData.h"
#include "component/runtimetool/RuntimeObject.h"

#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

class Tool;
class ToolBean;

namespace engine {
class ParticleSystem;
}

class OperateLogic : public RuntimeObject {
public:
    RUNTIME_CREATOR(OperateLogic)

    // Points the logic at the tool's own record (not owned; the tool outlives its logic's use)
    // and lets it read it again (dataRefresh).
    void setData(ToolBean* bean);
    // The tool it works for and the layer it adds what it makes to (neither retained).
    void setToolAndNode(Tool* tool, engine::Node* layer);

    ToolBean* getData() const { return _bean; }
    Tool* getTool() const { return _tool; }
    engine::Node* getLayer() const { return _layer; }
    // What the logic produced or adopted (retained by the list).
    engine::Vector<engine::Node*>& getLogicResults() { return _results; }
    // Empties the list, releasing its nodes, without removing them from the scene.
    void forceClearResult() { _results.clear(); }

    // Runs after every setData: makes the bean's particle (hidden at (-100, -100), z 50).
    virtual void dataRefresh();
    // Loop sound on, particle shown at the tool's action point.
    virtual void touchDown(const engine::Vec2& point);
    // The particle follows the action point.
    virtual void touchMove(const engine::Vec2& from, const engine::Vec2& to);
    // Loop sound off, particle hidden and put away.
    virtual void touchEnd(const engine::Vec2& point);
    // The click sound, once.
    virtual void touchClick(const engine::Vec2& point);
    // Appends the node unless it already is in the list.
    virtual void addResult(engine::Node* node);
    virtual void clearResults() {}

    // The loop sound playing (0: none).
    int getLoopSoundId() const { return _loopSoundId; }
    engine::ParticleSystem* getParticle() const { return _particle; }

protected:
    OperateLogic() = default;
    ~OperateLogic() override;

    // Sends one logic event with {tool, name}.
    void dispatchLogicEvent(const char* eventName, const std::string& name);
    // Timers with this logic as target, keyed by name; a timer stops by itself once the tool is
    // off the stage. once: a single call after `seconds`.
    void startTimer(const std::string& key, float seconds, bool once, const std::function<void()>& tick);
    void stopTimer(const std::string& key);
    // A particle of the bean's file that removes itself when done, at `point` on the layer;
    // nothing (one log line) when the file cannot be made.
    void burstParticle(const engine::Vec2& point);

    ToolBean* _bean = nullptr;
    engine::Vector<engine::Node*> _results;
    Tool* _tool = nullptr;
    engine::Node* _layer = nullptr;
    int _loopSoundId = 0;
    engine::ParticleSystem* _particle = nullptr;

private:
    void removeParticle();
};
