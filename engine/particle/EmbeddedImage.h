#pragma once
// Decodes a picture embedded in a particle file: base64 text of the image file's bytes,
// which editors usually gzip (zlib streams and plain bytes are accepted too).

#include <string>
#include <vector>

namespace engine {

class EmbeddedImage {
public:
    // Guards against files that inflate to absurd sizes.
    static constexpr size_t MAX_DECODED_BYTES = 32u << 20;

    // The image file's bytes, or empty with `error` set.
    static std::vector<unsigned char> decode(const std::string& base64, std::string& error);

    // Base64 (standard alphabet, blanks ignored, padding optional). False on a bad character.
    static bool decodeBase64(const std::string& text, std::vector<unsigned char>& out);
    // gzip or zlib streams; false on a damaged stream or one larger than MAX_DECODED_BYTES.
    static bool inflate(const std::vector<unsigned char>& in, std::vector<unsigned char>& out);
};

} // namespace engine
