// UtilSet: the millisecond clock, dates and string split.
#include "util/UtilSet.h"

#include "engine/base/Clock.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
bool isLeap(long long y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 to 1 January of year y (y >= 1970).
long long daysBeforeYear(long long y)
{
    // Leap years from year 1 up to, but not including, the given year. The difference for 1973 and
    // 1970 is 1 (1972), so daysBeforeYear(1973) is 3 * 365 + 1 = 1096.
    auto leapsBefore = [](long long year) { return (year - 1) / 4 - (year - 1) / 100 + (year - 1) / 400; };
    return (y - 1970) * 365 + leapsBefore(y) - leapsBefore(1970);
}

const int kFirstDayCommon[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const int kFirstDayLeap[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
} // namespace

int64_t UtilSet::currentTimeMillis()
{
    return Clock::epochMillis();
}

std::string UtilSet::currentTimeMillisString()
{
    return std::to_string(currentTimeMillis());
}

UtilSet::kDate UtilSet::convertToDate(long long millis, int zoneHours)
{
    // 64-bit seconds: a 32-bit count wraps on 2038-01-19.
    const long long s = static_cast<long long>(zoneHours) * 3600 + millis / 1000;
    kDate date;
    date.millis = millis;
    // Times before 1970 in the chosen zone are not converted: every field but millis stays 0.
    if (s < 0) return date;
    date.second = static_cast<int>(s % 60);
    date.minute = static_cast<int>((s / 60) % 60);
    date.hour = static_cast<int>((s / 3600) % 24);
    const long long days = s / 86400;

    // Dividing by 366 can only guess too early a year, so the loop below just steps forward. Day
    // 365 starts at 1970, is past its 365 days, and becomes day 0 of 1971.
    long long year = 1970 + days / 366;
    long long dayOfYear = days - daysBeforeYear(year);
    while (dayOfYear >= (isLeap(year) ? 366 : 365)) {
        ++year;
        dayOfYear = days - daysBeforeYear(year);
    }
    // The tables differ only from March on, so the first 59 days can use either. Day 59 of a leap
    // year falls before 60 and gives 29 February.
    const int* table = (isLeap(year) && dayOfYear > 58) ? kFirstDayLeap : kFirstDayCommon;
    int month = 12;
    while (month > 1 && table[month - 1] > dayOfYear) --month;
    date.year = static_cast<int>(year);
    date.month = month;
    date.day = static_cast<int>(dayOfYear - table[month - 1] + 1);
    return date;
}

UtilSet::kDate UtilSet::currentTimeDate()
{
    // A fixed offset of 8 hours, whatever zone the device is set to.
    return convertToDate(currentTimeMillis(), 8);
}

std::string UtilSet::convertToDateFormat(const kDate& date, const char* format)
{
    if (!format) return std::string();
    char buffer[64];
    // The format receives six ints in this order: year, month, day, hour, minute, second. Results
    // longer than 63 characters are cut.
    std::snprintf(buffer, sizeof(buffer), format, date.year, date.month, date.day, date.hour, date.minute,
                  date.second);
    return buffer;
}

std::string UtilSet::getCurrentTimeFormat(const char* format)
{
    return convertToDateFormat(currentTimeDate(), format);
}

// Days since 1 January of year 1, so subtracting two results gives the distance in days;
// 1970-01-01 gives 719162. A month outside 1 to 12 adds nothing.
int UtilSet::absDay(const kDate& date)
{
    const int y = date.year - 1;
    int days = y * 365 + y / 4 + y / 400 - y / 100;
    const int* table = isLeap(date.year) ? kFirstDayLeap : kFirstDayCommon;
    if (date.month >= 1 && date.month <= 12) days += table[date.month - 1];
    return days + date.day - 1;
}

template <>
long long UtilSet::stoa<long long>(const std::string& text)
{
    // Text that does not start with a number gives 0, and digits after the number are followed by
    // whatever is ignored.
    return std::strtoll(text.c_str(), nullptr, 10);
}

std::vector<std::string> UtilSet::split(std::string text, std::string separator)
{
    std::vector<std::string> pieces;
    if (separator.empty()) {
        // Nothing to cut at (searching for "" would match at the same place forever).
        pieces.push_back(text);
        return pieces;
    }
    // With a separator at the end the last piece is cut like the others: "a,,b" gives "a", "" and
    // "b", and an empty text gives one empty piece.
    text += separator;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t next = text.find(separator, pos);
        if (next == std::string::npos) break;
        pieces.push_back(text.substr(pos, next - pos));
        pos = next + separator.size();
    }
    return pieces;
}
