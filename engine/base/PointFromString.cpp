/*
 * Parses with one cursor that only moves forward: each step advances it past what it accepts, and
 * the first mismatch gives up with the zero point.
 */
#include "engine/base/PointFromString.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {
void skipSpaces(const char*& p)
{
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
}

// Reads one finite number at p (leading spaces allowed); false when there is none.
bool readNumber(const char*& p, float& out)
{
    skipSpaces(p);
    char* end = nullptr;
    const float value = std::strtof(p, &end);
    // strtof leaves end at p when nothing converts, and turns "inf", "nan" or an overflow such as
    // 1e99 into a value isfinite rejects.
    if (end == p || !std::isfinite(value)) return false;
    out = value;
    p = end;
    skipSpaces(p);
    return true;
}
} // namespace

Vec2 PointFromString(const std::string& text)
{
    const char* p = text.c_str();
    float x = 0.f, y = 0.f;
    skipSpaces(p);
    if (*p++ != '{') return Vec2::ZERO;
    if (!readNumber(p, x) || *p++ != ',') return Vec2::ZERO;
    if (!readNumber(p, y) || *p++ != '}') return Vec2::ZERO;
    skipSpaces(p);
    if (*p != '\0') return Vec2::ZERO;
    return Vec2(x, y);
}

} // namespace engine
