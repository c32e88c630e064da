#pragma once
// The key-value store: typed settings kept in one JSON file in the writable folder
// (docs/formats.md). A flush writes a temporary file and renames it over the store, keeping
// the previous store as a backup, so a crash at any moment leaves a readable store behind.

#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);
    void deleteValueForKey(const std::string& key);

    // Writes the store to disk now. False (and a log line) when it could not be written; the
    // file on disk is then the one of the last good flush.
    bool flush();
    // Flushes when something changed since the last flush; the run loop calls it once per
    // frame and at exit, so settings written without a flush are not lost.
    bool flushIfDirty();
    bool isDirty() const;

    // Full path of the store file ("<writable path>UserDefault.json").
    std::string getFilePath() const;

    // Tests: forgets what is in memory (unflushed changes included) and reads the store again
    // from the current writable path, as a new run would.
    static void reloadFromDisk();

    static constexpr const char* kFileName = "UserDefault.json";

private:
    UserDefault();
    void load();
    using Value = std::variant<bool, long long, double, std::string>;
    using Values = std::map<std::string, Value>;
    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    mutable std::mutex _mutex;
    std::string _path;
    Values _values;
    bool _dirty = false;
    // The file at _path parsed; only a good store is kept as the backup at the next flush.
    bool _storeOnDiskGood = false;
};

} // namespace engine
