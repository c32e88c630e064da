/*
 * Cuts text into pieces; splitWithForm() checks the braces first and leaves the cutting of the
 * body to split().
 */
#include "util/StringHelper.h"

void StringHelper::split(const std::string& text, const std::string& separator, std::vector<std::string>& out)
{
    if (separator.empty()) {
        out.push_back(text);
        return;
    }
    size_t pos = 0;
    while (true) {
        const size_t next = text.find(separator, pos);
        if (next == std::string::npos) {
            out.push_back(text.substr(pos));
            return;
        }
        // Neighbouring separators give an empty piece: "a,,b" becomes "a", "" and "b".
        out.push_back(text.substr(pos, next - pos));
        pos = next + separator.size();
    }
}

bool StringHelper::splitWithForm(const std::string& cell, std::vector<std::string>& out)
{
    if (cell.empty()) return false;
    // Both searches take the first match, so text around the braces is ignored: "x{1,2}y" yields
    // "1" and "2". In "{a{b}" the body is "a{b", which is refused before out is touched.
    const size_t open = cell.find('{');
    const size_t close = cell.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::string body = cell.substr(open + 1, close - open - 1);
    if (body.empty() || body.find_first_of("{}") != std::string::npos) return false;
    split(body, ",", out);
    return true;
}
