// Feeds arbitrary bytes to the picture decoders (PNG and JPEG, told apart by their signature)
// as a picture file of the pack reaches them: none may crash, leak, or allocate more than the
// bytes can fill.
#include "FuzzSupport.h"

#include "engine/render/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLog();
    engine::Image* image = engine::Image::create();
    image->initWithImageData(data, size);
    fuzz::drainPool();
    return 0;
}
