/*
 * Prepares the shared tool manager for a new screen and hangs a finished tool pager on the
 * layout's dressing table.
 */
#include "module/ToolScreenKit.h"

#include "component/runtimetool/ToolManager.h"
#include "component/runtimetool/ToolPageControl.h"
#include "util/QKVisibleRect.h"

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/ui/Helper.h"

using namespace engine;

namespace toolscreen {

void resetToolManager(Node* stage)
{
    ToolManager* manager = ToolManager::getInstance();
    manager->clear(true);
    // This drops installed callbacks too, so the reset has to come before the screen's onEnter,
    // which installs them.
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
    // The x value is corrected for screens that are not 640 wide. For a 640 by 200 table and a
    // visible width of 768, x is 320 - 64 = 256 and y is 100 + 15 = 115, before the border
    // arguments are applied.
    QKVisibleRect::setPosition(pager, tableSize.width / 2.f - (visible.width - 640.f) / 2.f,
                               tableSize.height / 2.f + 15.f, kBorderCenter, kBorderBottom);
    table->addChild(pager, 50);
    pager->setPage(page);
    pager->setIndicate("content/point_1.png", "content/point_2.png");
    return true;
}

} // namespace toolscreen
