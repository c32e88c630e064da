/*
 * Checks that a picture stored as base64 text comes back byte for byte, whether gzip, zlib or no
 * compression lies beneath. Failures must return an empty result and name their reason in the
 * error string, which covers bad text, damaged streams and output beyond the size limit.
 */
#include "ParticleTestSupport.h"

#include "engine/particle/EmbeddedImage.h"

#include <gtest/gtest.h>

using engine::EmbeddedImage;
using particletest::Bytes;
using particletest::compress;
using particletest::toBase64;

namespace {

Bytes pngLikeBytes()
{
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The values repeat only every 251 bytes, so lost or shifted data would show in the
    // comparison.
    for (int i = 0; i < 3000; ++i) {
        b.push_back(static_cast<unsigned char>(i * 7 % 251));
    }
    return b;
}

TEST(EmbeddedImage, DecodesGzipZlibAndPlainPictures)
{
    const Bytes picture = pngLikeBytes();
    // In zlib's window bits, 15 gives a zlib wrapper and adding 16 gives a gzip one.
    const struct { const char* name; Bytes encoded; } cases[] = {
        {"gzip", compress(picture, 15 + 16)},
        {"zlib", compress(picture, 15)},
        {"plain", picture},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_EQ(EmbeddedImage::decode(toBase64(c.encoded), error), picture) << error;
    }
}

TEST(EmbeddedImage, RejectsBadTextAndDamagedStreams)
{
    Bytes gz = compress(pngLikeBytes(), 15 + 16);
    Bytes truncated(gz.begin(), gz.begin() + static_cast<long>(gz.size() / 2));
    Bytes corrupt = gz;
    // Damage starts behind the 10-byte gzip header and stops before the 8-byte trailer, so the
    // stream is still taken for gzip and fails while inflating.
    for (size_t i = 12; i < corrupt.size() - 8; i += 5) {
        corrupt[i] ^= 0x5a;
    }
    const struct { std::string text; const char* reason; } cases[] = {
        {"", "empty"},
        {"abc$def", "base64"},
        {"QUJD=QUJD", "base64"},
        {toBase64(truncated), "inflate"},
        {toBase64(corrupt), "inflate"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(EmbeddedImage::decode(c.text, error).empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(EmbeddedImage, RefusesStreamsThatInflatePastTheLimit)
{
    // Zeros compress to very little, so only the decoded size is over the limit.
    Bytes zeros(EmbeddedImage::MAX_DECODED_BYTES + 1024, 0);
    std::string error;
    EXPECT_TRUE(EmbeddedImage::decode(toBase64(compress(zeros, 15 + 16)), error).empty());
    EXPECT_NE(error.find("too large"), std::string::npos);
}

} // namespace
