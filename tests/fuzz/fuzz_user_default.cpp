// Feeds arbitrary bytes to the key-value store's reader as the store file of the writable
// folder (or, when the first byte is odd, as its previous copy behind an unreadable store),
// then reads every key it holds as every type.
#include "FuzzSupport.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    static const bool folder = [] {
        engine::FileUtils::getInstance()->setWritablePath(fuzz::scratchFolder());
        return true;
    }();
    (void)folder;
    const std::string store = engine::UserDefault::kFileName;
    const bool asBackup = size > 0 && (data[0] & 1);
    fuzz::writeInput(store, asBackup ? nullptr : data, asBackup ? 0 : size);
    fuzz::writeInput(store + ".bak", asBackup ? data : nullptr, asBackup ? size : 0);
    engine::UserDefault::reloadFromDisk();

    engine::UserDefault* values = engine::UserDefault::getInstance();
    nlohmann::json doc = nlohmann::json::parse(data, data + size, nullptr, false);
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const std::string& key = it.key();
            (void)values->getBoolForKey(key, false);
            (void)values->getIntegerForKey(key, 0);
            (void)values->getFloatForKey(key, 0.f);
            (void)values->getDoubleForKey(key, 0.0);
            (void)values->getStringForKey(key, "");
        }
    }
    return 0;
}
