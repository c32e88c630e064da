#pragma once
// Shared by the layout file readers: typed access to the fields of one JSON object, each
// mistake logged with the file and the place in it.

#include "engine/base/Log.h"
#include "engine/ui/LayoutData.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace engine::ui::layout {

using nlohmann::json;

constexpr const char* kTag = "ui";

// Field readers: a missing field leaves the value alone, a field of the wrong kind is
// logged once and ignored.
class Fields {
public:
    Fields(const json& object, const std::string& file, const std::string& where)
        : _object(object), _file(file), _where(where) {}

    const json* find(const char* key) const
    {
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }

    void wrong(const char* key, const char* expected) const
    {
        LOGW(kTag, "ui: layout '%s': %s field \"%s\" is not %s; ignored", _file.c_str(),
             _where.c_str(), key, expected);
    }

    template <typename T>
    void number(const char* key, std::optional<T>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) return wrong(key, "a number");
        double d = v->get<double>();
        if constexpr (std::is_integral_v<T>) {
            d = std::clamp(d, -2147483648.0, 2147483647.0);
        } else {
            d = std::clamp(d, double(std::numeric_limits<T>::lowest()),
                           double(std::numeric_limits<T>::max()));
        }
        out = static_cast<T>(d);
    }

    void boolean(const char* key, std::optional<bool>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_boolean()) return wrong(key, "true or false");
        out = v->get<bool>();
    }

    void boolean(const char* key, bool& out) const
    {
        std::optional<bool> b;
        boolean(key, b);
        if (b) out = *b;
    }

    void string(const char* key, std::optional<std::string>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_string()) return wrong(key, "a string");
        out = v->get<std::string>();
    }

    void string(const char* key, std::string& out) const
    {
        std::optional<std::string> s;
        string(key, s);
        if (s) out = *s;
    }

    // [x, y] or [w, h]
    bool pair(const char* key, float& a, float& b) const
    {
        const json* v = find(key);
        if (!v) return false;
        if (!isNumbers(*v, 2)) {
            wrong(key, "a list of two numbers");
            return false;
        }
        a = toFloat((*v)[0]);
        b = toFloat((*v)[1]);
        return true;
    }

    void vec(const char* key, std::optional<Vec2>& out) const
    {
        float x, y;
        if (pair(key, x, y)) out = Vec2(x, y);
    }

    void size(const char* key, std::optional<Size>& out) const
    {
        float w, h;
        if (pair(key, w, h)) out = Size(w, h);
    }

    void color(const char* key, std::optional<Color3B>& out) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!isNumbers(*v, 3)) return wrong(key, "a list of three numbers 0-255");
        out = colorOf(*v);
    }

    static bool isNumbers(const json& v, size_t count)
    {
        if (!v.is_array() || v.size() != count) return false;
        for (const json& e : v) {
            if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
        }
        return true;
    }

    // A finite JSON number as a float, held to the float range (1e40 is not a float).
    static float toFloat(const json& v)
    {
        return static_cast<float>(std::clamp(v.get<double>(), double(-FLT_MAX), double(FLT_MAX)));
    }

    static uint8_t channel(const json& v)
    {
        return static_cast<uint8_t>(std::clamp(v.get<double>(), 0.0, 255.0));
    }

    // `v` has passed isNumbers(v, 3).
    static Color3B colorOf(const json& v)
    {
        return Color3B(channel(v[0]), channel(v[1]), channel(v[2]));
    }

    // Calls `each` with every object of the list under `key`; other entries are logged.
    template <typename Each>
    void eachObject(const char* key, Each each) const
    {
        const json* v = find(key);
        if (!v) return;
        if (!v->is_array()) return wrong(key, "a list");
        for (const json& entry : *v) {
            if (!entry.is_object()) {
                wrong(key, "a list of objects");
                continue;
            }
            each(entry);
        }
    }

    const std::string& file() const { return _file; }
    const std::string& where() const { return _where; }

private:
    const json& _object;
    const std::string& _file;
    std::string _where;
};

// Reads the "timeline" object of a layout document, if any, into `out`.
void readTimeline(const json& doc, const std::string& file, LayoutData& out);

} // namespace engine::ui::layout
