#pragma once
// The tool tables' CSV reader. Rows end at a carriage return (CR and CRLF files both read);
// a row's last line feed is dropped and empty rows are skipped, so a file with LF-only row ends
// reads as one row. Cells are separated by ","; a cell that starts with a double quote runs to
// the next double quote (no escaping), which lets a cell hold commas ("{0.5,0.2}"). Cells are
// not trimmed. Row 0 names the columns; cells are addressed by row number and column name.

#include "engine/base/Ref.h"

#include <string>
#include <vector>

class CSVParse : public engine::Ref {
public:
    using Row = std::vector<std::string>;

    // Reads the file whole through the engine's search paths and parses it; null (nothing
    // logged) when no such file exists.
    static CSVParse* create(const std::string& path);
    bool initWithFile(const std::string& path);

    // The rows of a table's text, header included, in file order.
    static std::vector<Row> parseRows(const std::string& text);
    // The cells of one row (without its row end).
    static Row parseCells(const std::string& row);

    // Number of rows kept, header included.
    int getRows() const { return static_cast<int>(_rows.size()); }
    // The cell under the first header cell equal to columnName (case-sensitive); "" when the row
    // is out of range, no header cell matches, or the row is shorter than that column.
    std::string getDatas(int row, const std::string& columnName) const;

private:
    CSVParse() = default;

    std::vector<Row> _rows;
};
