// Feeds arbitrary bytes to the layout reader: it must reject or accept them without crashing,
// hanging or touching memory it does not own.
#include "FuzzSupport.h"

#include "engine/ui/LayoutReader.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    std::string text(reinterpret_cast<const char*>(data), size);
    auto layout = engine::ui::LayoutReader::parse(text, "fuzz.csb");
    (void)layout;
    return 0;
}
