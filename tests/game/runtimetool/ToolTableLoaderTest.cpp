// Tool tables turned into tools on a pager: one tool per data row, its cells read by column
// name, its effects and logic registered with the tool manager, its page from the table.
#include "ToolTestSupport.h"

#include "component/runtimetool/ToolBean.h"
#include "component/runtimetool/ToolTableLoader.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

#include <gmock/gmock.h>

#include <map>

using namespace engine;
using namespace tooltest;
using ::testing::ElementsAre;

namespace {

// Most tests describe a table as rows of named cells, turn it into text with tableText and pass it
// to load, which writes a file and runs the loader on it. The heading and the rows both follow the
// column order given here, so a cell left out becomes an empty one and the later cells keep their
// places. Results are read from the pager, from _added, which holds the tools in the order they
// were reported, and from the manager. The spies named in the rows write to the journal when the
// loader sets the tools up.
const char* const kColumns[] = {"tag", "defaultImg", "selectImg", "useImg", "page", "defaultEffect",
                                "beforeEffect", "usingEffect", "afterEffect", "clickEffect", "logic",
                                "particle", "boneName", "soundLoop", "soundClick", "dragPoint",
                                "responsePoint", "actionPoint", "targetPath", "brushPath"};

using Row = std::map<std::string, std::string>;

// A row of the spy tool on page `page`; `changes` overrides cells.
Row toolRow(const std::string& tag, int page, const Row& changes = {})
{
    // The cells for particle, soundLoop and soundClick are left out and so come out empty. The
    // points carry their own quotes because each holds a comma that would otherwise split the
    // cell.
    Row row = {{"tag", tag},
               {"defaultImg", "tools/normal.png"},
               {"selectImg", "tools/select.png"},
               {"useImg", "tools/use.png"},
               {"page", std::to_string(page)},
               {"defaultEffect", "SpyDefault"},
               {"beforeEffect", "SpyBefore"},
               {"usingEffect", "SpyUsing"},
               {"afterEffect", "SpyAfter"},
               {"clickEffect", "SpyClick"},
               {"logic", "SpyLogic"},
               {"boneName", "bone_" + tag},
               {"dragPoint", "\"{0.5,0.2}\""},
               {"responsePoint", "\"{0.5,1}\""},
               {"actionPoint", "\"{0.25,0.75}\""},
               {"targetPath", "target_" + tag},
               {"brushPath", "brush_" + tag}};
    // Overrides go in last so that they win over the defaults. A column that is not in kColumns
    // would be stored but never written.
    for (const auto& [column, cell] : changes) row[column] = cell;
    return row;
}

std::string tableText(const std::vector<Row>& rows, const std::string& rowEnd)
{
    std::string text;
    for (const char* column : kColumns) text += std::string(text.empty() ? "" : ",") + column;
    text += rowEnd;
    for (const Row& row : rows) {
        std::string line;
        // A flag marks the first cell, because an empty line would not do: with an empty tag the
        // line is still empty at the second cell, and its comma would be lost, shifting the row.
        bool first = true;
        for (const char* column : kColumns) {
            auto it = row.find(column);
            line += (first ? "" : ",") + (it == row.end() ? std::string() : it->second);
            first = false;
        }
        // The last row gets a row end too, so the text finishes with one.
        text += line + rowEnd;
    }
    return text;
}

// _model stands for the node that the tools work on. Each load makes a new one, so it has to be
// compared before the next load.
class ToolTableLoaderTest : public ToolFixture {
protected:
    // Writes the table under the test's folder (found through the search paths) and loads it.
    ToolPageControl* load(const std::string& text)
    {
        FileUtils* files = FileUtils::getInstance();
        // The folder must exist before the file is written.
        files->createDirectory(tempDir() + "content/spa");
        EXPECT_TRUE(files->writeStringToFile(text, tempDir() + "content/spa/SpaConfig.csv"));
        // A test may write the same path again, so cached file lookups are dropped before the
        // loader asks for it.
        files->purgeCachedEntries();
        return loadPath("content/spa/SpaConfig.csv");
    }

    ToolPageControl* loadPath(const std::string& path)
    {
        _model = Node::create();
        _content->addChild(_model);
        ToolPageControl* pager = ToolTableLoader::loadTools(
            path, 200.f, 20.f, _model, [this](long page) { _pageChanges.push_back(page); },
            [this](Tool* tool) { _added.push_back(tool); });
        // The loader returns a pager that has no parent yet; it joins the content layer here,
        // above the rest.
        if (pager) _content->addChild(pager, 50);
        return pager;
    }

    Node* _model = nullptr;
    std::vector<long> _pageChanges;
    std::vector<Tool*> _added;
};

TEST_F(ToolTableLoaderTest, EveryRowOfACarriageReturnTableBecomesARegisteredTool)
{
    const std::vector<Row> rows = {toolRow("a", 1), toolRow("b", 1), toolRow("c", 1)};
    for (const char* rowEnd : {"\r\n", "\r"}) {
        // For "\r" the second character is the terminating zero, so the index stays within the
        // string and picks "CR".
        SCOPED_TRACE(rowEnd[1] ? "CRLF" : "CR");
        // Without clearing the manager, the second round would count six tools rather than three.
        ToolManager::getInstance()->clear(true);
        ToolManager::getInstance()->registerManager(_content, 49);
        _added.clear();
        journal().clear();
        ToolPageControl* pager = load(tableText(rows, rowEnd));
        ASSERT_NE(pager, nullptr);
        ASSERT_EQ(_added.size(), 3u);
        EXPECT_EQ(_added[0]->getToolTag(), "a");
        EXPECT_EQ(_added[2]->getToolTag(), "c");
        EXPECT_EQ(_manager->getTools().size(), 3u);
        // One "Default" for each row shows that the loader also ran each tool's default effect,
        // not just created the tool.
        EXPECT_THAT(phases(), ElementsAre("Default", "Default", "Default"));
        EXPECT_EQ(pager->getPageCount(), 1);
        EXPECT_EQ(pager->getCurPageIndex(), 1);
        // The manager is cleared at the top of the next round, but the pager would stay in the
        // content layer, so it is removed here.
        pager->removeFromParent();
    }
}

TEST_F(ToolTableLoaderTest, ALineFeedTableOrAMissingOneGivesAnEmptyPagerAndSaysWhy)
{
    // Rows end at a carriage return. With line feeds alone the text has no row end, so everything
    // counts as the heading and no tool is made.
    ToolPageControl* pager = load(tableText({toolRow("a", 1), toolRow("b", 1)}, "\n"));
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->getPageCount(), 0);
    EXPECT_TRUE(_added.empty());
    EXPECT_EQ(logCount("content/spa/SpaConfig.csv has no tool rows"), 1);

    ToolPageControl* missing = loadPath("content/makeup/NoSuchConfig.csv");
    // Even without a file the caller gets an empty pager, not null.
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getPageCount(), 0);
    EXPECT_EQ(logCount("cannot read the tool table content/makeup/NoSuchConfig.csv"), 1);
}

TEST_F(ToolTableLoaderTest, CellsReachTheToolItsRecordAndItsLogic)
{
    ToolPageControl* pager = load(tableText({toolRow("a", 1), toolRow("", 1, {{"responsePoint", ""}})}, "\r\n"));
    ASSERT_EQ(_added.size(), 2u);
    Tool* tool = _added[0];
    EXPECT_EQ(tool->getDragPoint(), Vec2(0.5f, 0.2f));
    // The drag point is also the anchor of the picture shown in use, so the finger holds the tool
    // at that spot.
    EXPECT_EQ(tool->getUseSprite()->getAnchorPoint(), Vec2(0.5f, 0.2f));
    EXPECT_EQ(tool->getResponsePoint(), Vec2(0.5f, 1.f));
    EXPECT_EQ(tool->getActionPoint(), Vec2(0.25f, 0.75f));
    // The tool's size is that of its normal picture.
    EXPECT_EQ(tool->getContentSize(), Size(kNormalWidth, kNormalHeight));
    const ToolBean& bean = tool->getToolBean();
    EXPECT_EQ(bean.target, _model);
    EXPECT_EQ(bean.boneName, "bone_a");
    EXPECT_EQ(bean.targetPath, "target_a");
    EXPECT_EQ(bean.brushPath, "brush_a");
    EXPECT_EQ(bean.particle, "");
    ASSERT_NE(tool->getLogic(), nullptr);
    // The addresses are compared, not the contents: a logic that kept a separate copy would miss
    // later changes to the tool's record.
    EXPECT_EQ(tool->getLogic()->getData(), &tool->getToolBean()) << "the logic reads the tool's own copy";
    EXPECT_EQ(tool->getLogic()->getTool(), tool);
    EXPECT_EQ(tool->getLogic()->getLayer(), _content) << "the manager's parent";

    Tool* second = _added[1];
    EXPECT_EQ(second->getToolTag(), "tag") << "an empty tag";
    EXPECT_EQ(second->getResponsePoint(), Vec2::ZERO) << "an empty point cell";
    // Adding an effect name that is already known gives the index it had, so both tools share one
    // entry.
    EXPECT_EQ(second->getUsingState(), tool->getUsingState()) << "one index per name";
    EXPECT_EQ(pager->getTool(1, "tag"), second);
}

TEST_F(ToolTableLoaderTest, AnUnquotedPointShiftsTheRestOfItsRow)
{
    // Without quotes the comma cuts the cell into "{0.5" and "0.2}", and each later cell is read
    // one column to the right of its own.
    load(tableText({toolRow("a", 1, {{"dragPoint", "{0.5,0.2}"}})}, "\r\n"));
    ASSERT_EQ(_added.size(), 1u);
    EXPECT_EQ(_added[0]->getDragPoint(), Vec2::ZERO) << "\"{0.5\" is no point";
    EXPECT_EQ(_added[0]->getResponsePoint(), Vec2::ZERO) << "it read \"0.2}\"";
    EXPECT_EQ(_added[0]->getActionPoint(), Vec2(0.5f, 1.f)) << "it read the response point's cell";
}

TEST_F(ToolTableLoaderTest, PagePastTheLastOpensTheNextPage)
{
    // When t3 asks for page 3 only one page exists, so it opens page 2 instead. t4 then names page
    // 2, which now exists, and becomes its second tool.
    ToolPageControl* pager =
        load(tableText({toolRow("t1", 1), toolRow("t2", 1), toolRow("t3", 3), toolRow("t4", 2)}, "\r\n"));
    ASSERT_EQ(pager->getPageCount(), 2);
    EXPECT_EQ(pager->getTool(1, 1)->getToolTag(), "t1");
    EXPECT_EQ(pager->getTool(1, 2)->getToolTag(), "t2");
    EXPECT_EQ(pager->getTool(2, 1)->getToolTag(), "t3");
    EXPECT_EQ(pager->getTool(2, 2)->getToolTag(), "t4");
    EXPECT_EQ(pager->getTool(1, 3), nullptr);
    EXPECT_EQ(pager->getTool(3, 1), nullptr);
    EXPECT_EQ(pager->getTool("t4"), _added[3]);
}

TEST_F(ToolTableLoaderTest, ARowWithoutItsNormalPictureIsSkipped)
{
    ToolPageControl* pager =
        load(tableText({toolRow("a", 1), toolRow("b", 1, {{"defaultImg", ""}}), toolRow("c", 0)}, "\r\n"));
    // The skipped row does not stop the load, nor does it leave a gap: c becomes the second tool
    // of the page.
    ASSERT_EQ(_added.size(), 2u);
    EXPECT_EQ(logCount("normal image shold not be nullptr!"), 1);
    EXPECT_EQ(pager->getTool("b"), nullptr);
    EXPECT_EQ(pager->getTool(1, 2), _added[1]) << "page 0 means the first page";
}

TEST_F(ToolTableLoaderTest, PointAndNumberCells)
{
    // A point needs both braces and exactly two numbers between them; anything else gives zero
    // rather than a partly read point.
    struct PointCase {
        const char* cell;
        Vec2 point;
    } points[] = {{"{0.5,0.2}", Vec2(0.5f, 0.2f)}, {"{-3,40}", Vec2(-3.f, 40.f)}, {"", Vec2::ZERO},
                  {"{1,2", Vec2::ZERO},            {"1,2", Vec2::ZERO},          {"{a,b}", Vec2::ZERO},
                  {"{1}", Vec2::ZERO},             {"{1,2,3}", Vec2::ZERO}};
    for (const PointCase& c : points) EXPECT_EQ(ToolTableLoader::parsePoint(c.cell), c.point) << c.cell;

    // Leading blanks are skipped and the digits are read up to the first other character, so
    // "2abc" gives 2. Text without a number gives 0, and a number that is too large stops at the
    // highest int.
    struct IntCase {
        const char* cell;
        int value;
    } ints[] = {{"3", 3}, {"", 0}, {"x", 0}, {"2abc", 2}, {" 4", 4}, {"-1", -1}, {"99999999999", 2147483647}};
    for (const IntCase& c : ints) EXPECT_EQ(ToolTableLoader::parseInt(c.cell), c.value) << c.cell;
}

} // namespace
