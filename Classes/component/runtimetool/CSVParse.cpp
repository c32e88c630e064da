#include "CSVParse.h"

#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr char kRowEnd = '\r';
constexpr char kLineFeed = '\n';
constexpr char kQuote = '"';
constexpr char kSeparator = ',';
} // namespace

CSVParse* CSVParse::create(const std::string& path)
{
    auto* table = new CSVParse();
    return engine::autoreleaseOrDelete(table, table->initWithFile(path));
}

bool CSVParse::initWithFile(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // Looked up first so that a missing table is not reported by the file service: the caller
    // decides what a missing table means.
    if (files->fullPathForFilename(path).empty()) return false;
    std::vector<unsigned char> bytes = files->getDataFromFile(path);
    _rows = parseRows(std::string(bytes.begin(), bytes.end()));
    return true;
}

std::vector<CSVParse::Row> CSVParse::parseRows(const std::string& text)
{
    std::vector<Row> rows;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(kRowEnd, start);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(start, end - start);
        // In a CRLF file the LF that opens each following row is the one dropped.
        size_t lineFeed = row.rfind(kLineFeed);
        if (lineFeed != std::string::npos) row.erase(lineFeed, 1);
        if (!row.empty()) rows.push_back(parseCells(row));
        start = end + 1;
    }
    return rows;
}

CSVParse::Row CSVParse::parseCells(const std::string& row)
{
    Row cells;
    size_t pos = 0;
    // Each turn reads one cell; the scan ends at the row's end, and a separator (or the character
    // after a closing quote) that ends the row leaves one more, empty, cell.
    while (pos <= row.size()) {
        if (pos < row.size() && row[pos] == kQuote) {
            size_t close = row.find(kQuote, pos + 1);
            if (close == std::string::npos) {
                // An opening quote with no partner: an empty cell, then the rest reads unquoted.
                cells.emplace_back();
                ++pos;
                continue;
            }
            cells.push_back(row.substr(pos + 1, close - pos - 1));
            // Skips the closing quote and the character after it, normally the separator. A
            // quoted cell that ends the row ends the scan there.
            pos = close + 2;
            continue;
        }
        size_t separator = row.find(kSeparator, pos);
        if (separator == std::string::npos) {
            cells.push_back(row.substr(pos));
            break;
        }
        cells.push_back(row.substr(pos, separator - pos));
        pos = separator + 1;
    }
    return cells;
}

std::string CSVParse::getDatas(int row, const std::string& columnName) const
{
    if (row < 0 || row >= getRows() || _rows.empty()) return "";
    const Row& header = _rows.front();
    for (size_t column = 0; column < header.size(); ++column) {
        if (header[column] != columnName) continue;
        const Row& cells = _rows[static_cast<size_t>(row)];
        return column < cells.size() ? cells[column] : "";
    }
    return "";
}
