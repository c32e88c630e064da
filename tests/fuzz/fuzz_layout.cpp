// Feeds arbitrary bytes to the layout reader: it must reject or accept them without crashing,
// hanging or touching memory it does not own.
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        // Above every priority: the reader's one line per bad input would drown the fuzzer.
        engine::log::setStderrThreshold(static_cast<engine::LogPriority>(99));
        engine::log::setSink([](const engine::LogLine&) {});
        return true;
    }();
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    auto layout = engine::ui::LayoutReader::parse(text, "fuzz.csb");
    (void)layout;
    return 0;
}
