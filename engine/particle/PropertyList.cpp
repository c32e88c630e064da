/*
 * Reads the top dictionary of an XML property list into a map from key to type and raw text.
 * Numbers are converted only when a getter asks, so a malformed number is not a parse error but
 * yields the caller's fallback. Each parse clears the map first, and a parse that fails midway
 * leaves the entries read up to that point.
 */
#include "engine/particle/PropertyList.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// Names must match exactly, case included. For an unknown element `type` is left unset, and parse
// then rejects the whole list.
bool typeOf(const char* name, PropertyList::Type& type)
{
    static const struct { const char* name; PropertyList::Type type; } kinds[] = {
        {"string", PropertyList::Type::String},   {"real", PropertyList::Type::Real},
        {"integer", PropertyList::Type::Integer}, {"true", PropertyList::Type::Boolean},
        {"false", PropertyList::Type::Boolean},   {"data", PropertyList::Type::Data},
        {"date", PropertyList::Type::Date},       {"dict", PropertyList::Type::Container},
        {"array", PropertyList::Type::Container},
    };
    for (const auto& kind : kinds) {
        if (std::strcmp(name, kind.name) == 0) {
            type = kind.type;
            return true;
        }
    }
    return false;
}

// A finite number from the whole text (surrounding blanks allowed), or false.
bool parseNumber(const std::string& text, double& out)
{
    const char* begin = text.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    // strtod consumed nothing, as with empty or blank text.
    if (end == begin) {
        return false;
    }
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') {
        ++end;
    }
    // Trailing text is refused, so "12px" is no number, and so are "nan" and "1e999", which
    // overflows to infinity.
    if (*end != '\0' || !std::isfinite(value)) {
        return false;
    }
    out = value;
    return true;
}

} // namespace

bool PropertyList::parse(const char* data, size_t size, std::string& error)
{
    _entries.clear();
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(data, size);
    if (!result) {
        error = std::string("not valid XML: ") + result.description() + " at byte " +
                std::to_string(result.offset);
        return false;
    }
    pugi::xml_node root = doc.child("plist");
    // A <dict> directly at the top is accepted when there is no <plist> around it.
    pugi::xml_node dict = root ? root.child("dict") : doc.child("dict");
    if (!dict) {
        error = "no <plist><dict> at the top";
        return false;
    }
    // Each pass consumes a key and the element after it, then moves `node` onto that value so the
    // loop goes on behind it.
    for (pugi::xml_node node = dict.first_child(); node; node = node.next_sibling()) {
        if (node.type() != pugi::node_element) {
            continue;
        }
        if (std::strcmp(node.name(), "key") != 0) {
            error = std::string("<") + node.name() + "> where a <key> was expected";
            return false;
        }
        std::string key = node.text().get();
        pugi::xml_node value = node.next_sibling();
        while (value && value.type() != pugi::node_element) {
            value = value.next_sibling();
        }
        Type type;
        // Two keys in a row also end here, since "key" is not a value type.
        if (!value || !typeOf(value.name(), type)) {
            error = "key \"" + key + "\" has no value";
            return false;
        }
        Entry entry{type, value.text().get()};
        // The <true/> and <false/> elements carry their value in their name; storing "1" or "0"
        // lets the number getters read them.
        if (type == Type::Boolean) {
            entry.text = std::strcmp(value.name(), "true") == 0 ? "1" : "0";
        }
        // When a key occurs twice, the later value wins.
        _entries[key] = std::move(entry);
        node = value;
    }
    return true;
}

float PropertyList::getFloat(const std::string& key, float fallback) const
{
    auto it = _entries.find(key);
    double value = 0.0;
    if (it == _entries.end() || it->second.type == Type::Container ||
        it->second.type == Type::Data || !parseNumber(it->second.text, value)) {
        return fallback;
    }
    // The limit lies just below the largest float, about 3.4e38, so the cast cannot overflow.
    if (std::fabs(value) > 3.0e38) {
        return fallback;
    }
    return static_cast<float>(value);
}

int PropertyList::getInt(const std::string& key, int fallback) const
{
    // Values pass through float, so integers beyond 16777216 may be rounded: 16777217 comes back
    // as 16777216.
    float value = getFloat(key, static_cast<float>(fallback));
    // 2147483520 is the largest float below 2^31. Refusing it and anything beyond keeps the cast
    // within int; fractions are cut toward zero, so 3.9 gives 3.
    if (value >= 2147483520.f || value <= -2147483520.f) {
        return fallback;
    }
    return static_cast<int>(value);
}

bool PropertyList::getBool(const std::string& key, bool fallback) const
{
    // Any non-zero number counts as true, but a string entry "true" is not numeric and gives the
    // fallback.
    return getFloat(key, fallback ? 1.f : 0.f) != 0.f;
}

std::string PropertyList::getString(const std::string& key) const
{
    auto it = _entries.find(key);
    // A boolean comes back as "1" or "0", not as its element name.
    return it == _entries.end() || it->second.type == Type::Container ? "" : it->second.text;
}

} // namespace engine
