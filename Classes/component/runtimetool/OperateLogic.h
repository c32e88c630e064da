#pragma once
// A tool's logic: the work a tool does on the scene's model while the player uses it. The tool
// retains its logic, binds it to itself and to the tool manager's parent layer, hands it its
// ToolBean and forwards the touch phases to it at the tool's response point (world space).
// The base does nothing in the touch phases; the logic classes override them.

#include "component/runtimetool/RuntimeObject.h"

#include "engine/base/Vec2.h"

class Tool;
class ToolBean;

namespace engine {
class Node;
}

class OperateLogic : public RuntimeObject {
public:
    RUNTIME_CREATOR(OperateLogic)

    // Points the logic at the tool's own record (not owned; the tool outlives its logic's use)
    // and lets it read it again.
    void setData(ToolBean* bean);
    // The tool it works for and the layer it may add nodes to (neither retained).
    void setToolAndNode(Tool* tool, engine::Node* layer);

    ToolBean* getData() const { return _bean; }
    Tool* getTool() const { return _tool; }
    engine::Node* getLayer() const { return _layer; }

    // Runs after every setData.
    virtual void dataRefresh() {}
    virtual void touchDown(const engine::Vec2& point) {}
    virtual void touchMove(const engine::Vec2& from, const engine::Vec2& to) {}
    virtual void touchEnd(const engine::Vec2& point) {}
    virtual void touchClick(const engine::Vec2& point) {}

protected:
    OperateLogic() = default;

    ToolBean* _bean = nullptr;
    Tool* _tool = nullptr;
    engine::Node* _layer = nullptr;
};
