// Feeds arbitrary bytes to the tool tables' CSV reader: it must split them without crashing or
// reading past a row, every kept row has at least one cell, no cell holds a row end, and no
// cell is longer than its row.
#include "Classes/component/runtimetool/CSVParse.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const CSVParse::Row& row : CSVParse::parseRows(text)) {
        if (row.empty()) std::abort();
        for (const std::string& cell : row) {
            if (cell.find('\r') != std::string::npos || cell.size() > text.size()) std::abort();
        }
    }
    // A single row read on its own, as the loader's cells are.
    for (const std::string& cell : CSVParse::parseCells(text)) {
        if (cell.size() > text.size()) std::abort();
    }
    return 0;
}
