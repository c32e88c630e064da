/*
 * Turns base64 text into image bytes in up to two steps: decodeBase64 rebuilds the raw bytes, and
 * inflate runs only when the first two of them look like a gzip or zlib header. Otherwise the raw
 * bytes are returned as they are. An empty result from decode means failure and comes with a
 * reason in error, which a success leaves untouched.
 */
#include "engine/particle/EmbeddedImage.h"

#include <zlib.h>

namespace engine {

namespace {

int base64Value(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// The zlib header 0x78 0x9c passes: its low nibble is 8 and 0x789c is 30876, which is 31 * 996.
// PNG (0x89) and JPEG (0xff) data fail the nibble test and count as plain, as does input shorter
// than two bytes.
bool isCompressed(const std::vector<unsigned char>& data)
{
    if (data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b) {
        return true; // gzip
    }
    // zlib: deflate method and a header checksum that divides by 31.
    return data.size() >= 2 && (data[0] & 0x0f) == 8 && ((data[0] << 8) | data[1]) % 31 == 0;
}

} // namespace

bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<unsigned char>& out)
{
    out.clear();
    out.reserve(text.size() * 3 / 4);
    unsigned int buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        }
        if (c == '=') {
            padding = true;
            continue;
        }
        int value = base64Value(c);
        if (value < 0 || padding) {
            return false;
        }
        // Each character adds 6 bits and a byte leaves as soon as 8 are waiting. For "TW" the
        // values 19 and 22 give 1238 with 12 bits; shifting right by 4 yields 77, the letter M,
        // and 4 bits stay for the next character. High bits pushed out of the buffer were written
        // before.
        buffer = (buffer << 6) | static_cast<unsigned int>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<unsigned char>((buffer >> bits) & 0xff));
        }
    }
    return true;
}

bool EmbeddedImage::inflate(const std::vector<unsigned char>& in, std::vector<unsigned char>& out)
{
    out.clear();
    z_stream stream{};
    // 15 + 32: a window of 32 KB and automatic gzip/zlib header detection.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    unsigned char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        status = ::inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            break;
        }
        out.insert(out.end(), chunk, chunk + (sizeof(chunk) - stream.avail_out));
        // Checked after each chunk, so the output passes the limit by at most 16384 bytes before
        // the loop stops.
        if (out.size() > MAX_DECODED_BYTES) {
            status = Z_MEM_ERROR;
            break;
        }
        if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            status = Z_DATA_ERROR; // truncated stream
        }
    }
    // Failures inside the loop break instead of returning, so zlib's state is released on those
    // paths too.
    inflateEnd(&stream);
    return status == Z_STREAM_END;
}

std::vector<unsigned char> EmbeddedImage::decode(const std::string& base64, std::string& error)
{
    std::vector<unsigned char> raw;
    if (!decodeBase64(base64, raw)) {
        error = "textureImageData is not valid base64";
        return {};
    }
    if (raw.empty()) {
        error = "textureImageData is empty";
        return {};
    }
    if (!isCompressed(raw)) {
        return raw;
    }
    std::vector<unsigned char> image;
    if (!inflate(raw, image) || image.empty()) {
        error = "textureImageData does not inflate (damaged or too large)";
        return {};
    }
    return image;
}

} // namespace engine
