// The tool tables' CSV reader, byte for byte: row ends, quoted cells and the odd cases the
// format keeps, and cells addressed by row and column name.
#include "component/runtimetool/CSVParse.h"

#include "support/TestApp.h"

#include "engine/base/Log.h"

#include "engine/platform/FileUtils.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Checks a CSV reader at two levels: the text parser alone, fed from a table of inputs and
// expected rows, and then the table object, built from files written to the test's temporary
// folder and queried by row number and column name. Only the second level needs the application
// fixture, for its folder and log.
TEST(CSVParseText, RowsAndCellsAsTheFormatReadsThem)
{
    // Three of the odder rows, traced: in "a"b,c the quoted cell ends after a, b is skipped, and
    // the comma then closes an empty cell before c. In "abc,d the lone quote gives an empty cell
    // and reading goes on with abc. In a,b LF c,d LF only the last LF of the row is lost, so the
    // inner one stays within a cell.
    struct Case {
        const char* what;
        std::string text;
        Rows rows;
    } cases[] = {
        {"CRLF row ends", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"CR row ends", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"no final row end", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}},
        {"LF-only row ends read as one row", "a,b\nc,d\n", {{"a", "b\nc", "d"}}},
        {"a row's last LF only is dropped", "a\nb\rc", {{"ab"}, {"c"}}},
        {"blank rows are skipped", "a\r\r\n\rb\r\n\r\n", {{"a"}, {"b"}}},
        {"empty text", "", {}},
        {"a quoted point is one cell", "\"{0.5,0.2}\",x", {{"{0.5,0.2}", "x"}}},
        {"an unquoted point splits", "{0.5,0.2},x", {{"{0.5", "0.2}", "x"}}},
        {"a trailing separator leaves an empty cell", "a,b,", {{"a", "b", ""}}},
        {"a quoted last cell ends the row", "a,\"b\"", {{"a", "b"}}},
        {"a quoted cell then a final separator", "\"a\",", {{"a", ""}}},
        {"the character after a closing quote is skipped", "\"a\"b,c", {{"a", "", "c"}}},
        {"a doubled quote ends the cell", "\"a\"\"b\",c", {{"a", "b\"", "c"}}},
        {"an unclosed quote gives an empty cell", "\"abc,d", {{"", "abc", "d"}}},
        {"spaces belong to the cell", " a , b ", {{" a ", " b "}}},
        {"empty cells between separators", ",,", {{"", "", ""}}},
    };
    // Uses EXPECT, so one failing case does not hide the rest.
    for (const Case& c : cases) {
        EXPECT_EQ(CSVParse::parseRows(c.text), c.rows) << c.what;
    }
}

class CSVParseFile : public AppFixture {
protected:
    // The same file name serves each text, so the cached lookups are purged after writing and
    // before the table is created.
    CSVParse* read(const std::string& text)
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        EXPECT_TRUE(files->writeStringToFile(text, tempDir() + "table.csv"));
        files->purgeCachedEntries();
        return CSVParse::create(tempDir() + "table.csv");
    }
};

TEST_F(CSVParseFile, CellsAreFoundByRowAndColumnName)
{
    // The header names "tag" twice, and the last row has a single cell, so both duplicate columns
    // and short rows can be tried on one table.
    CSVParse* table = read("tag,page,tag\r\nbrush,2\r\ncomb\r\n");
    ASSERT_NE(table, nullptr);
    // The header counts as a row, so the valid row numbers are 0 to 2; the last two checks below
    // step just outside them.
    EXPECT_EQ(table->getRows(), 3);
    EXPECT_EQ(table->getDatas(0, "page"), "page") << "row 0 is the header itself";
    EXPECT_EQ(table->getDatas(1, "tag"), "brush") << "the first header cell of the name";
    EXPECT_EQ(table->getDatas(1, "page"), "2");
    EXPECT_EQ(table->getDatas(2, "page"), "") << "a short row";
    EXPECT_EQ(table->getDatas(1, "Page"), "") << "names are case-sensitive";
    EXPECT_EQ(table->getDatas(1, "logic"), "") << "a column the header lacks";
    EXPECT_EQ(table->getDatas(3, "tag"), "");
    EXPECT_EQ(table->getDatas(-1, "tag"), "");
}

TEST_F(CSVParseFile, AMissingFileGivesNoTableAndNoLogLine)
{
    EXPECT_EQ(CSVParse::create("content/none/NoSuchTable.csv"), nullptr);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(CSVParseFile, AnEmptyFileIsATableWithoutRows)
{
    CSVParse* table = read("");
    // An empty file still gives a table, unlike a missing one, which gives null.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getRows(), 0);
    EXPECT_EQ(table->getDatas(0, "tag"), "");
}

} // namespace
