#pragma once
// Builds particle property lists for the tests from a few keys over sensible defaults.

#include <map>
#include <string>
#include <vector>

namespace particletest {

using Keys = std::map<std::string, std::string>;

// A plist with every key of `keys` (values as raw element text: "<real>1</real>") over a
// default emitter: 100 particles, life 1 s, gravity mode, endless, no texture.
std::string makePlist(const Keys& keys = {});
// <real>v</real>, <integer>v</integer>, <string>v</string>.
std::string real(float v);
std::string integer(int v);
std::string str(const std::string& v);

using Bytes = std::vector<unsigned char>;
// Standard base64, wrapped over lines as editors write it.
std::string toBase64(const Bytes& in);
// deflate with zlib's window bits: 15 for a zlib stream, 15 + 16 for gzip.
Bytes compress(const Bytes& in, int windowBits);

} // namespace particletest
