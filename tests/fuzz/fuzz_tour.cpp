// Feeds arbitrary bytes to the tour reader of the desktop runner: it must accept or refuse
// them with an error line free of control bytes.
#include "Tour.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TourStep> steps;
    std::string error;
    if (!parseTour(text, steps, error)) {
        for (unsigned char c : printableText(error)) {
            if (c < 0x20 || c == 0x7F) std::abort();
        }
    }
    return 0;
}
