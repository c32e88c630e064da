#pragma once
// A reader for XML property lists (the <plist><dict><key>..</key><real>..</real>..</dict>
// form) of the kind particle editors write: the top-level dictionary's scalar entries, typed.
// Nested dictionaries and arrays are recognised and skipped.

#include <cstddef>
#include <map>
#include <string>

namespace engine {

class PropertyList {
public:
    enum class Type { String, Real, Integer, Boolean, Data, Date, Container };

    // Parses `size` bytes. On failure returns false and says why in `error` (no exception).
    bool parse(const char* data, size_t size, std::string& error);

    bool has(const std::string& key) const { return _entries.count(key) != 0; }
    size_t size() const { return _entries.size(); }
    // Numbers from real, integer, boolean (0/1) or numeric string entries; `fallback` when the
    // key is missing or the value is not a finite number.
    float getFloat(const std::string& key, float fallback = 0.f) const;
    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    // The entry's text (for data: the base64 text as written); "" when missing.
    std::string getString(const std::string& key) const;

private:
    struct Entry {
        Type type;
        std::string text;
    };
    std::map<std::string, Entry> _entries;
};

} // namespace engine
