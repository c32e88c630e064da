/*
 * Turns the data rows of a tool table into tools on a pager. loadTools makes the pager first and
 * hands the rows one by one to loadRow, which has createTool build the tool, then tags it, places
 * it, fills its ToolBean and registers it. Effect and logic names go through the shared
 * ToolManager, and the tool stores what the manager returns. The two parsers turn cell text into
 * numbers and fall back to zero instead of failing.
 */
#include "component/runtimetool/ToolTableLoader.h"

#include "component/runtimetool/CSVParse.h"
#include "component/runtimetool/Tool.h"
#include "component/runtimetool/ToolBean.h"
#include "component/runtimetool/ToolManager.h"

#include "engine/base/Log.h"

#include <climits>
#include <cstdlib>

using namespace engine;

namespace {
const char* const kTag = "ToolTableLoader";

// Reads one number of a point cell from `text`; false unless the whole text is that number.
bool readNumber(const std::string& text, float& out)
{
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // strtof skips leading blanks but stops at trailing ones, so "{0.5, 0.2}" is read while "{0.5
    // ,0.2}" is refused and gives (0, 0).
    return end != text.c_str() && *end == '\0';
}

void loadRow(const CSVParse& table, int row, ToolPageControl* pager, Node* model,
             const ToolTableLoader::ToolAddedHook& toolAdded)
{
    auto cell = [&](const char* column) { return table.getDatas(row, column); };
    const int page = ToolTableLoader::parseInt(cell("page"));
    Tool* tool = ToolTableLoader::createTool(table, row);
    // Only this row is dropped; the loop in loadTools goes on with the next one.
    if (!tool) return; // logged by Tool
    tool->setToolTag(cell("tag"));
    ToolManager* manager = ToolManager::getInstance();

    // Pages are 1-based in the table; 0 or less means the first page.
    pager->addTool(tool, page > 0 ? page - 1 : -1);

    ToolBean bean;
    bean.target = model;
    bean.boneName = cell("boneName");
    bean.brushPath = cell("brushPath");
    bean.targetPath = cell("targetPath");
    bean.particle = cell("particle");
    bean.soundLoop = cell("soundLoop");
    bean.soundClick = cell("soundClick");
    tool->setLogicData(bean);

    // Registered after the tag, page and bean are set, so the hook below receives a fully filled
    // tool.
    manager->registerTool(tool);
    if (toolAdded) toolAdded(tool);
}
} // namespace

Tool* ToolTableLoader::createTool(const CSVParse& table, int row)
{
    auto cell = [&](const char* column) { return table.getDatas(row, column); };
    Tool* tool = Tool::create(cell("defaultImg"), cell("selectImg"), cell("useImg"));
    // Checked before the manager is asked for any effect, so a row without pictures adds none.
    if (!tool) return nullptr;
    tool->setDragPoint(parsePoint(cell("dragPoint")));
    tool->setResponsePoint(parsePoint(cell("responsePoint")));
    tool->setActionPoint(parsePoint(cell("actionPoint")));
    ToolManager* manager = ToolManager::getInstance();
    tool->setDefaultState(manager->addDefaultEffect(cell("defaultEffect")));
    tool->setBeforeState(manager->addBeforeEffect(cell("beforeEffect")));
    tool->setUsingState(manager->addUsingEffect(cell("usingEffect")));
    tool->setAfterState(manager->addAfterEffect(cell("afterEffect")));
    tool->setClickState(manager->addClickEffect(cell("clickEffect")));
    tool->setLogicCode(manager->addLogic(cell("logic")));
    return tool;
}

ToolPageControl* ToolTableLoader::loadTools(const std::string& csvPath, float pagerHeight, float marginBottom,
                                            Node* model, const ToolPageControl::PageCallback& pageChange,
                                            const ToolAddedHook& toolAdded)
{
    ToolPageControl* pager = ToolPageControl::create(pagerHeight);
    if (!pager) return nullptr;
    pager->setMarginBottom(marginBottom);
    pager->setPageChaneCallback(pageChange);

    CSVParse* table = CSVParse::create(csvPath);
    if (!table) {
        LOGE(kTag, "ToolTableLoader: cannot read the tool table %s; no tools", csvPath.c_str());
        return pager;
    }
    if (table->getRows() < 2) {
        LOGE(kTag, "ToolTableLoader: the tool table %s has no tool rows (rows must end with a carriage return)",
             csvPath.c_str());
        return pager;
    }
    // Row 0 holds the column names, so data starts at row 1.
    for (int row = 1; row < table->getRows(); ++row) {
        loadRow(*table, row, pager, model, toolAdded);
    }
    return pager;
}

Vec2 ToolTableLoader::parsePoint(const std::string& cell)
{
    // The size test comes first because front() and back() need a non-empty string and the substr
    // length below would wrap for fewer than two characters.
    if (cell.size() < 2 || cell.front() != '{' || cell.back() != '}') return Vec2::ZERO;
    const std::string body = cell.substr(1, cell.size() - 2);
    const size_t comma = body.find(',');
    if (comma == std::string::npos) return Vec2::ZERO;
    float x = 0.f;
    float y = 0.f;
    // The split is at the first comma, so "{1,2,3}" leaves "2,3" as the second number, which is
    // refused. One bad half discards both.
    if (!readNumber(body.substr(0, comma), x) || !readNumber(body.substr(comma + 1), y)) return Vec2::ZERO;
    return Vec2(x, y);
}

int ToolTableLoader::parseInt(const std::string& cell)
{
    long value = std::strtol(cell.c_str(), nullptr, 10);
    // Where long is wider than int, a huge cell is clamped here instead of being cut by the cast;
    // "12px" gives 12.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
