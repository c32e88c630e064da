#include "component/runtimetool/OperateLogic.h"

void OperateLogic::setData(ToolBean* bean)
{
    _bean = bean;
    dataRefresh();
}

void OperateLogic::setToolAndNode(Tool* tool, engine::Node* layer)
{
    _tool = tool;
    _layer = layer;
}
