#include "module/ToolScreenKit.h"

#include "component/runtimetool/ToolPageControl.h"
#include "util/QKVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/ui/Helper.h"

using namespace engine;

namespace toolscreen {

bool listenToLogicEvents(EventDispatcher* events, EventListenerCustom*& done, EventListenerCustom*& begin,
                         EventListenerCustom*& move, const EventHandler& onDone, const EventHandler& onBegin,
                         const EventHandler& onMove)
{
    if (!events) return false;
    done = events->addCustomEventListener("logic_done", onDone);
    begin = events->addCustomEventListener("logic_begin", onBegin);
    move = events->addCustomEventListener("logic_move", onMove);
    for (EventListenerCustom* listener : {done, begin, move}) {
        if (listener) listener->retain();
    }
    return true;
}

void stopListening(EventDispatcher* events, std::initializer_list<EventListenerCustom*> listeners)
{
    for (EventListenerCustom* listener : listeners) {
        if (!listener) continue;
        if (events) events->removeEventListener(listener);
        listener->release();
    }
}

void installToolCallbacks(const ToolManager::ToolCallback& begin, const ToolManager::ToolCallback& move,
                          const ToolManager::ToolCallback& end, const ToolManager::TouchToolCallback& touchTool,
                          const ToolManager::ToolCallback& notUse)
{
    ToolManager* manager = ToolManager::getInstance();
    manager->setToolBeginCallback(begin);
    manager->setToolMoveCallback(move);
    manager->setToolEndCallback(end);
    manager->setTouchToolCallback(touchTool);
    manager->setToolNotUseCallback(notUse);
}

void resetToolManager(Node* stage)
{
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    manager->clearToolfnCall();
    manager->registerManager(stage, 49);
}

bool placePagerOnTable(ToolPageControl* pager, Node* root, int page, const char* screen, const char* layout)
{
    if (!pager) return false;
    Node* table = root ? ui::Helper::seekNodeByName(root, "make_table") : nullptr;
    if (!table) {
        LOGE("ToolScreenKit", "%s: %s has no \"make_table\"; the tools are not shown", screen, layout);
        return false;
    }
    const Size visible = Director::getInstance()->getVisibleSize();
    const Size tableSize = table->getContentSize();
    pager->setAnchorPoint(Vec2(0.5f, 0.f));
    QKVisibleRect::setPosition(pager, tableSize.width / 2.f - (visible.width - 640.f) / 2.f,
                               tableSize.height / 2.f + 15.f, kBorderCenter, kBorderBottom);
    table->addChild(pager, 50);
    pager->setPage(page);
    pager->setIndicate("content/point_1.png", "content/point_2.png");
    return true;
}

} // namespace toolscreen
