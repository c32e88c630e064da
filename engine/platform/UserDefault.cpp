/*
 * Keeps typed settings in memory and mirrors them to a JSON file. load() fills the map from the
 * store, or from the .bak copy when the store is damaged; getters and setters then touch only
 * memory, and flush() writes the whole map back through a temporary file. One non-recursive mutex
 * guards the map, path and flags. load() and find() take no lock themselves, so apart from the
 * constructor their callers must hold it.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {
const char* kTag = "UserDefault";
using json = nlohmann::json;

// Reads and parses a store file. Returns false with `problem` set when the file exists but
// cannot be used; `missing` tells a file that is simply not there.
template <typename Values>
bool readStoreFile(const std::string& path, Values& values, std::string& problem, bool& missing)
{
    std::string text;
    if (!FileUtils::readRegularFile(path, text, problem, &missing)) {
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // test catches along with valid JSON of another shape, such as an array.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = text.empty() ? "the file is empty" : "not a JSON object (torn or corrupt)";
        return false;
    }
    // Cleared only once the document has proved usable, so a failed read leaves the caller's map
    // as it was.
    values.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json& v = it.value();
        if (v.is_boolean()) {
            values[it.key()] = v.get<bool>();
        } else if (v.is_number_integer()) {
            values[it.key()] = v.get<long long>();
        } else if (v.is_number_float()) {
            values[it.key()] = v.get<double>();
        } else if (v.is_string()) {
            values[it.key()] = v.get<std::string>();
        } else {
            LOGW(kTag, "UserDefault: '%s': key '%s' holds no bool, number or string; ignored",
                 path.c_str(), it.key().c_str());
        }
    }
    return true;
}

// Forces the text to disk before returning true, so that the caller's rename cannot expose a file
// whose data was still in memory. On failure a partial file may remain for the caller to remove.
bool writeAndSync(const std::string& path, const std::string& text)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // write() may take fewer bytes than asked, say 4096 of 10000; the loop then goes on with
        // the other 5904.
        ssize_t written = ::write(fd, p, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return false;
        }
        p += written;
        left -= static_cast<size_t>(written);
    }
    bool ok = ::fsync(fd) == 0;
    // close() comes first so that the descriptor is released even when fsync failed.
    return ::close(fd) == 0 && ok;
}

// Syncs the directory entry, without which a power cut could undo a finished rename. Best effort:
// failures are ignored. "/data/a.json" gives "/data/"; without a slash, npos + 1 wraps to 0 and
// "." is used.
void syncFolderOf(const std::string& path)
{
    std::string dir = path.substr(0, path.find_last_of('/') + 1);
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool parseBool(const std::string& s, bool& out)
{
    if (s == "true" || s == "1") {
        out = true;
        return true;
    }
    if (s == "false" || s == "0") {
        out = false;
        return true;
    }
    return false;
}
} // namespace

UserDefault* UserDefault::getInstance()
{
    static UserDefault instance;
    return &instance;
}

UserDefault::UserDefault() { load(); }

void UserDefault::reloadFromDisk()
{
    UserDefault* store = getInstance();
    std::lock_guard<std::mutex> lock(store->_mutex);
    store->load();
}

std::string UserDefault::getFilePath() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _path;
}

// Resets all state first, so a reload from another folder carries nothing over. _storeOnDiskGood
// ends true only when the main file itself parsed.
void UserDefault::load()
{
    _path = FileUtils::getInstance()->getWritablePath() + kFileName;
    _values.clear();
    _dirty = false;
    _storeOnDiskGood = false;
    std::string problem;
    bool missing = false;
    if (readStoreFile(_path, _values, problem, missing)) {
        _storeOnDiskGood = true;
        return;
    }
    if (missing) {
        return; // first run
    }
    // The store is unusable: take the previous good store, and leave the broken file in place
    // (a flush replaces it) so nothing is destroyed before the user saves again.
    std::string backupProblem;
    bool backupMissing = false;
    if (readStoreFile(_path + ".bak", _values, backupProblem, backupMissing)) {
        LOGE(kTag, "UserDefault: store '%s' is unreadable (%s); using the previous copy '%s.bak'",
             _path.c_str(), problem.c_str(), _path.c_str());
        // _storeOnDiskGood stays false, so the next flush does not replace this good .bak with the
        // broken store.
        return;
    }
    _values.clear();
    LOGE(kTag, "UserDefault: store '%s' is unreadable (%s); starting empty", _path.c_str(),
         problem.c_str());
}

// The pointer aims into the map, so use it only while the mutex is still held.
const UserDefault::Value* UserDefault::find(const std::string& key) const
{
    auto it = _values.find(key);
    return it == _values.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, Value value)
{
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _values.find(key);
    // Variant equality compares type as well as value: setting integer 1 over true is a change,
    // while setting the same integer again is not and spares a disk write.
    if (it != _values.end() && it->second == value) {
        return;
    }
    _values[key] = std::move(value);
    _dirty = true;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (auto b = std::get_if<bool>(v)) return *b;
    if (auto i = std::get_if<long long>(v)) return *i != 0;
    if (auto d = std::get_if<double>(v)) return *d != 0.0;
    bool parsed = defaultValue;
    return parseBool(std::get<std::string>(*v), parsed) ? parsed : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    long long value = defaultValue;
    if (auto b = std::get_if<bool>(v)) {
        value = *b ? 1 : 0;
    } else if (auto i = std::get_if<long long>(v)) {
        value = *i;
    } else if (auto d = std::get_if<double>(v)) {
        if (!std::isfinite(*d)) return defaultValue;
        // Clamped while still a double, since converting one too large for long long is undefined.
        // 1e30 becomes 2147483647; 3.9 truncates to 3.
        value = static_cast<long long>(std::fmax(std::fmin(*d, double(INT_MAX)), double(INT_MIN)));
    } else {
        const std::string& s = std::get<std::string>(*v);
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // The number must span the whole string: "42" gives 42, while "42px" and "4.2" give the
        // default.
        if (ec != std::errc() || end != s.data() + s.size()) return defaultValue;
    }
    // Stored integers can be wider than int: 5000000000 comes back as INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (auto b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    if (auto i = std::get_if<long long>(v)) return static_cast<double>(*i);
    if (auto d = std::get_if<double>(v)) return *d;
    const std::string& s = std::get<std::string>(*v);
    double value = defaultValue;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    // No lock here: getDoubleForKey takes it, and locking a std::mutex twice in one thread is
    // undefined.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const
{
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (auto s = std::get_if<std::string>(v)) return *s;
    if (auto b = std::get_if<bool>(v)) return *b ? "true" : "false";
    if (auto i = std::get_if<long long>(v)) return std::to_string(*i);
    // JSON formatting gives the short round-trip form, "0.1", where std::to_string would give
    // "0.100000".
    return json(std::get<double>(*v)).dump();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, static_cast<long long>(value));
}
void UserDefault::setFloatForKey(const std::string& key, float value)
{
    set(key, static_cast<double>(value));
}
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, value); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, value);
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (_values.erase(key) > 0) {
        _dirty = true;
    }
}

bool UserDefault::isDirty() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _dirty;
}

bool UserDefault::flushIfDirty()
{
    // isDirty() releases the mutex before flush() takes it. A change made in between is still
    // written, as flush() reads the map afresh.
    if (!isDirty()) {
        return true;
    }
    return flush();
}

bool UserDefault::flush()
{
    std::lock_guard<std::mutex> lock(_mutex);
    json doc = json::object();
    for (const auto& entry : _values) {
        const std::string& key = entry.first;
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, entry.second);
    }
    std::string text = doc.dump(2) + "\n";
    std::string tmp = _path + ".tmp";
    if (!writeAndSync(tmp, text)) {
        LOGE(kTag, "UserDefault: cannot write '%s': %s; the store on disk is unchanged",
             tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        // _dirty is left as it was, so a pending change is tried again by the next flushIfDirty().
        return false;
    }
    // Keep the current good store as the previous copy; a broken one is not worth keeping.
    // The copy replaces the old one by rename too (a hard link staged under a spare name), so
    // at every instant a whole store and a whole previous copy exist.
    if (_storeOnDiskGood) {
        std::string backup = _path + ".bak";
        std::string staged = backup + ".tmp";
        ::unlink(staged.c_str());
        if (::link(_path.c_str(), staged.c_str()) != 0 ||
            ::rename(staged.c_str(), backup.c_str()) != 0) {
            int error = errno;
            ::unlink(staged.c_str());
            // ENOENT means there was no store to copy. Other errors cost only the backup; the
            // flush goes on.
            if (error != ENOENT) {
                LOGW(kTag, "UserDefault: no previous copy '%s' kept: %s", backup.c_str(),
                     std::strerror(error));
            }
        }
    }
    // The rename is atomic: a crash leaves the old store or the new one under this name, not a
    // mix.
    if (::rename(tmp.c_str(), _path.c_str()) != 0) {
        LOGE(kTag, "UserDefault: cannot replace '%s': %s; the store on disk is unchanged",
             _path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    syncFolderOf(_path);
    // The file just written is good even if it replaced a broken one, so the next flush may keep
    // it as .bak.
    _storeOnDiskGood = true;
    _dirty = false;
    return true;
}

} // namespace engine
