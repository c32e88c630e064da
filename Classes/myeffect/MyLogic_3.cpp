/*
 * Stores a world rectangle for each listed bone on refresh, then looks up where each move starts
 * and reports the name found. The rectangles are those of the last refresh, so a part that moves
 * later needs another.
 */
#include "myeffect/MyLogic_3.h"

#include "component/runtimetool/LogicKit.h"
#include "component/runtimetool/ToolBean.h"
#include "util/StringHelper.h"

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"

#include <vector>

using namespace engine;

void MyLogic_3::dataRefresh()
{
    // No particle: the base refresh is left out on purpose.
    _rects.clear();
    _armature = logickit::armatureOf(_bean);
    if (!_armature) return;
    std::vector<std::string> names;
    StringHelper::splitWithForm(_bean->boneName, names);
    for (const std::string& name : names) {
        LOGD("OperateLogic", "bone name = %s", name.c_str());
        Bone* bone = _armature->getBone(name);
        Node* display = bone ? bone->getDisplayRenderNode() : nullptr;
        // A name without a bone or display gets no rectangle and is never reported.
        if (display) _rects[name] = logickit::worldRect(display);
    }
}

void MyLogic_3::touchMove(const Vec2& from, const Vec2&)
{
    const std::string name = isInRect(from);
    if (name != "no_rect") dispatchLogicEvent("logic_done", name);
}
