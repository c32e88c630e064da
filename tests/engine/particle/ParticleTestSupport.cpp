/*
 * Turns maps of element text into complete plist documents and packs binary data for embedding in
 * them. makePlist lays the caller's keys, already wrapped in tags by real, integer or str, over a
 * working default emitter. For an embedded texture, compress runs first and toBase64 turns its
 * output into text.
 */
#include "ParticleTestSupport.h"

#include <sstream>

#include <zlib.h>

namespace particletest {

std::string real(float v)
{
    std::ostringstream s;
    s << "<real>" << v << "</real>";
    return s.str();
}

std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }
// The text is inserted without escaping, so it must not contain characters such as & or <.
std::string str(const std::string& v) { return "<string>" + v + "</string>"; }

std::string makePlist(const Keys& keys)
{
    Keys all = {
        {"maxParticles", integer(100)},     {"particleLifespan", real(1.f)},
        {"duration", real(-1.f)},           {"emitterType", integer(0)},
        {"startParticleSize", real(8.f)},   {"finishParticleSize", real(2.f)},
        {"speed", real(50.f)},              {"angle", real(90.f)},
        {"startColorAlpha", real(1.f)},     {"finishColorAlpha", real(0.f)},
        {"blendFuncSource", integer(770)},  {"blendFuncDestination", integer(1)},
    };
    for (const auto& [key, value] : keys) {
        // Assignment lets the caller's value replace the default, even when it is empty.
        all[key] = value;
    }
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, value] : all) {
        // An empty value leaves the key out altogether, which is how a test takes away a default.
        if (!value.empty()) {
            out += "  <key>" + key + "</key>" + value + "\n";
        }
    }
    return out + "</dict>\n</plist>\n";
}

std::string toBase64(const Bytes& in)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < in.size(); i += 3) {
        // Three bytes form 24 bits, read out as four groups of six. Missing bytes count as zero
        // and their places become '=': the bytes 77 and 97 give "TWE=".
        unsigned int v = in[i] << 16 | (i + 1 < in.size() ? in[i + 1] << 8 : 0) |
                         (i + 2 < in.size() ? in[i + 2] : 0);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < in.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? alphabet[v & 63] : '=';
        // This holds after every 19th group (i = 54, 111, ...), which breaks the lines at 76
        // characters.
        if (i % 57 == 54) {
            out += "\n  ";
        }
    }
    return out;
}

Bytes compress(const Bytes& in, int windowBits)
{
    z_stream s{};
    deflateInit2(&s, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The output has room for the worst case, so one deflate call with Z_FINISH can complete the
    // stream.
    Bytes out(deflateBound(&s, static_cast<uLong>(in.size())) + 32);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

} // namespace particletest
