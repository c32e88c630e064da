/*
 * Turns PNG, JPEG or raw bytes into one RGBA buffer with its size and alpha flags, and writes such
 * a buffer back out as a picture file. Loading picks a decoder from the leading bytes; a wrapper
 * method sets up the library, a run function decodes under setjmp, and the image takes over the
 * pixels once that succeeds. Errors inside libpng and libjpeg come back through callbacks that
 * jump to the setjmp, which is why buffers belong to the wrapper's frame. Saving goes row by row
 * through straightRow, which undoes the premultiplication.
 */
#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/TextureLimits.h"

#include <png.h>
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

namespace engine {

namespace {

const char* kTag = "render";

// A negative side counts as 0, and both sides are widened to size_t before multiplying so the
// product is not computed in int.
size_t rawDataLength(int width, int height)
{
    return size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0) * 4;
}

// Shared gate for both raw entry points. More bytes than the picture needs are accepted, since the
// callers cut the surplus; fewer are refused, so 2x2 pixels need at least 16 bytes.
bool acceptsRawData(bool hasData, size_t dataLen, int width, int height, int bitsPerComponent)
{
    if (hasData && width > 0 && height > 0 && bitsPerComponent == 8 && dataLen >= rawDataLength(width, height)) {
        return true;
    }
    LOGE(kTag, "render: raw image data refused (%dx%d, %d bits, %zu bytes)", width, height, bitsPerComponent,
         dataLen);
    return false;
}

// Cursor over the compressed bytes, which it does not own. pos moves forward with each pngRead and
// also tells runPngDecode how much data is left.
struct PngReader {
    const unsigned char* data;
    size_t len;
    size_t pos;
};

// libpng expects exactly count bytes or an error, so a short remainder ends the decode through
// png_error, which does not return here.
void pngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (r->pos + count > r->len) {
        png_error(png, "truncated data");
    }
    std::memcpy(out, r->data + r->pos, count);
    r->pos += count;
}

// libpng requires that an error handler never return, so this one keeps the message in the
// caller's string and jumps to the setjmp of the running decode or save.
void pngError(png_structp png, png_const_charp message)
{
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// Deflate spends at least two bits on its longest match of 258 bytes.
constexpr size_t kDeflateMaxRatio = 1032;
// A Huffman-coded JPEG spends at least one bit on every 8x8 block's first coefficient.
constexpr size_t kJpegMaxPixelsPerByte = 8 * 64;

// mgr has to stay the first member: libjpeg hands back only a pointer to it, and the callbacks
// cast that pointer to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool truncated = false;
};

// The text is formatted before the jump, because the code at the landing point destroys the
// libjpeg object that the message is built from.
void jpegExit(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings are quiet, except the end of the data before the end of the picture: the rest of
// the picture would be made up, so the file is refused.
void jpegWarning(j_common_ptr info, int level)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    // libjpeg passes a negative level for warnings and 0 or more for trace messages.
    if (level < 0 && err->mgr.msg_code == JWRN_JPEG_EOF) {
        err->truncated = true;
        std::longjmp(err->jump, 1);
    }
}

// What a decoder fills. The caller owns it, so nothing allocated during a decode is skipped by
// the decoder's jump back from an error.
struct DecodedPixels {
    // Finished pixels, width * height * 4 bytes without padding between rows.
    std::vector<unsigned char> rgba;
    // One RGB scanline, used by the JPEG decoder only.
    std::vector<unsigned char> row;
    // Row pointers into rgba for png_read_image. They stay valid only while rgba is not resized.
    std::vector<unsigned char*> rows;
    unsigned width = 0, height = 0;
    bool hasAlpha = false; // whether the file could be anything but opaque
};

// False with `refusal` when the picture is refused, with it empty when libpng gave up (its
// message is in the error pointer's string).
bool runPngDecode(png_structp png, png_infop info, PngReader& reader, DecodedPixels& out,
                  std::string& refusal)
{
    // Errors raised by the libpng calls below land here. refusal is still empty then, which tells
    // decodePng to report libpng's own message.
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_set_read_fn(png, &reader, pngRead);
    // With these limits png_read_info itself fails on an oversized header, before any pixel memory
    // is requested.
    png_set_user_limits(png, MAX_TEXTURE_SIDE, MAX_TEXTURE_SIDE);
    // Reads up to the start of the compressed pixels, so reader.pos then marks where the picture
    // data begins.
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    // The filtered rows as stored, before any expansion: deflate packs at most
    // kDeflateMaxRatio bytes into one, so a short file cannot hold a big picture.
    const size_t storedBytes = size_t(h) * (png_get_rowbytes(png, info) + 1);
    // Each stored row has one extra filter byte. A 1000x1000 RGBA picture at 8 bits stores 1000 *
    // 4001 = 4001000 bytes, and 4001000 / 1032 gives 3876, so with fewer bytes left it is refused
    // before the big allocation.
    if (storedBytes / kDeflateMaxRatio > reader.len - reader.pos) {
        refusal = "(" + std::to_string(w) + "x" + std::to_string(h) +
                  ") claims more pixels than its data can hold";
        return false;
    }
    const int colorType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // The conversions from here on bring every colour type to 8-bit RGBA. They are only requested
    // now and take effect during reading, so colorType and depth keep describing the file.
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    // A tRNS chunk gives transparency to files without an alpha channel, such as palette pictures,
    // so the colour type alone cannot decide hasAlpha.
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    out.hasAlpha = transparency || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Pictures without alpha get 255 as their fourth byte, which makes every row four bytes per
    // pixel.
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Applies the requested conversions to info; without it png_get_rowbytes below would still
    // give the size of the stored rows.
    png_read_update_info(png, info);
    // The row size must be exactly w * 4, because the row pointers are spaced that far apart and
    // libpng would otherwise write past a row.
    if (w == 0 || h == 0 || w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE ||
        png_get_rowbytes(png, info) != size_t(w) * 4) {
        refusal = "(" + std::to_string(w) + "x" + std::to_string(h) +
                  ") has an unsupported size or layout";
        return false;
    }
    out.rgba.resize(size_t(w) * h * 4);
    out.rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) out.rows[y] = out.rgba.data() + size_t(y) * w * 4;
    png_read_image(png, out.rows.data());
    // Reads the chunks after the pixels too, so damage that libpng treats as an error there also
    // fails the decode.
    png_read_end(png, nullptr);
    out.width = w;
    out.height = h;
    return true;
}

// Decodes into `out`, which the caller owns: nothing allocated here is skipped by the jump back
// from a decoding error. False with `refusal` (what is wrong) when the picture cannot be used.
bool runJpegDecode(jpeg_decompress_struct& cinfo, JpegError& err, const unsigned char* data,
                   size_t len, DecodedPixels& out, std::string& refusal)
{
    // Armed before the decompressor is created, so a failure in any call below arrives here. The
    // truncated flag is needed because jpegWarning jumps without formatting a message.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        refusal = err.truncated ? std::string("is truncated: the data ends before the picture")
                                : std::string("is corrupt: ") + err.message;
        return false;
    }
    // The caller must already have set cinfo.err: creation keeps that field and clears the others.
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(len));
    jpeg_read_header(&cinfo, TRUE);
    const unsigned w = cinfo.image_width, h = cinfo.image_height;
    if (w == 0 || h == 0 || w > MAX_TEXTURE_SIDE || h > MAX_TEXTURE_SIDE) {
        refusal = "has an unsupported size (" + std::to_string(w) + "x" + std::to_string(h) + ")";
    } else if (size_t(w) * h / kJpegMaxPixelsPerByte > len) {
        // A 1000x1000 picture gives 1000000 / 512 = 1953, so a file shorter than 1953 bytes is
        // refused here.
        refusal = "claims more pixels (" + std::to_string(w) + "x" + std::to_string(h) +
                  ") than its data can hold";
    }
    if (!refusal.empty()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    // Must come after jpeg_read_header, which sets the default output colour space, and before
    // jpeg_start_decompress, which fixes the conversion.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The loop below reads three bytes per pixel and w pixels per row, so any other output shape
    // is refused first.
    if (cinfo.output_components != 3 || cinfo.output_width != w || cinfo.output_height != h) {
        jpeg_destroy_decompress(&cinfo);
        refusal = "has an unsupported layout";
        return false;
    }
    out.rgba.resize(size_t(w) * h * 4);
    out.row.resize(size_t(w) * 3);
    while (cinfo.output_scanline < h) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        unsigned y = cinfo.output_scanline;
        JSAMPROW rowPtr = out.row.data();
        jpeg_read_scanlines(&cinfo, &rowPtr, 1);
        unsigned char* dst = out.rgba.data() + size_t(y) * w * 4;
        for (unsigned x = 0; x < w; ++x) {
            dst[x * 4] = out.row[x * 3];
            dst[x * 4 + 1] = out.row[x * 3 + 1];
            dst[x * 4 + 2] = out.row[x * 3 + 2];
            dst[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.width = w;
    out.height = h;
    return true;
}

// Scales each colour by alpha / 255, rounded to nearest: 200 at alpha 128 becomes (25600 + 127) /
// 255 = 100. Opaque pixels would not change and are skipped.
void premultiply(std::vector<unsigned char>& rgba)
{
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        rgba[i] = static_cast<unsigned char>((rgba[i] * a + 127) / 255);
        rgba[i + 1] = static_cast<unsigned char>((rgba[i + 1] * a + 127) / 255);
        rgba[i + 2] = static_cast<unsigned char>((rgba[i + 2] * a + 127) / 255);
    }
}

// Only the path is lowered, and only for ASCII letters, so suffix must be given in lower case:
// "A.PNG" matches ".png".
bool hasSuffix(const std::string& path, const char* suffix)
{
    size_t n = std::strlen(suffix);
    if (path.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = path[path.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

} // namespace

Image* Image::create()
{
    Image* image = new Image();
    image->autorelease();
    return image;
}

bool Image::initWithImageFile(const std::string& name)
{
    // Relative names go through the search paths (callers on worker threads pass full paths).
    std::string path = name;
    if (!path.empty() && path[0] != '/') {
        std::string full = FileUtils::getInstance()->fullPathForFilename(path);
        // When the search finds nothing the name is kept as given, so the read below fails with a
        // message that names it.
        if (!full.empty()) path = full;
    }
    std::string text, problem;
    if (!FileUtils::readRegularFile(path, text, problem)) {
        LOGE(kTag, "render: image file \"%s\" cannot be read: %s", path.c_str(), problem.c_str());
        return false;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    _filePath = path;
    // The length is tested first because the signature check reads eight bytes. The file's suffix
    // plays no part in choosing the decoder.
    if (text.size() >= 8 && png_sig_cmp(bytes, 0, 8) == 0) {
        return decodePng(bytes, text.size(), path);
    }
    if (text.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return decodeJpeg(bytes, text.size(), path);
    }
    LOGE(kTag, "render: image file \"%s\" is neither PNG nor JPEG (%zu bytes)", path.c_str(),
         text.size());
    return false;
}

bool Image::initWithImageData(const unsigned char* data, size_t dataLen)
{
    if (data && dataLen >= 8 && png_sig_cmp(data, 0, 8) == 0) {
        return decodePng(data, dataLen, "<memory>");
    }
    if (data && dataLen >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        return decodeJpeg(data, dataLen, "<memory>");
    }
    LOGE(kTag, "render: image data (%zu bytes) is neither PNG nor JPEG", dataLen);
    return false;
}

bool Image::initWithRawData(const unsigned char* data, size_t dataLen, int width, int height,
                            int bitsPerComponent, bool premultiplied)
{
    // Has to pass before the vector is built, since the copy reads rawDataLength bytes from data.
    if (!acceptsRawData(data != nullptr, dataLen, width, height, bitsPerComponent)) return false;
    return initWithPixels(std::vector<unsigned char>(data, data + rawDataLength(width, height)), width,
                          height, premultiplied);
}

// On refusal pixels is left untouched with the caller; on success its buffer moves into the image.
// Alpha is reported as present without looking at the pixels.
bool Image::initWithPixels(std::vector<unsigned char>&& pixels, int width, int height, bool premultiplied)
{
    if (!acceptsRawData(true, pixels.size(), width, height, 8)) return false;
    // Drops surplus bytes, so getDataLen matches width * height * 4 exactly.
    pixels.resize(rawDataLength(width, height));
    _data = std::move(pixels);
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    _hasAlpha = true;
    return true;
}

bool Image::decodePng(const unsigned char* data, size_t len, const std::string& name)
{
    std::string error;
    // The address of error becomes the error pointer that pngError writes through, so the string
    // must outlive png.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        LOGE(kTag, "render: cannot start the PNG decoder for \"%s\"", name.c_str());
        return false;
    }
    PngReader reader{data, len, 0};
    DecodedPixels out;
    std::string refusal;
    bool ok = runPngDecode(png, info, reader, out, refusal);
    // The one place that frees the decoder after a run, whether it succeeded, was refused or
    // jumped out.
    png_destroy_read_struct(&png, &info, nullptr);
    if (!ok) {
        LOGE(kTag, "render: PNG \"%s\" %s", name.c_str(),
             refusal.empty() ? ("is corrupt: " + error).c_str() : refusal.c_str());
        return false;
    }
    premultiply(out.rgba);
    // Reached only on success, so a failed PNG decode leaves earlier pixels and size in place. The
    // old buffer goes to out and is freed on return.
    _data.swap(out.rgba);
    _width = int(out.width);
    _height = int(out.height);
    _hasAlpha = out.hasAlpha;
    _premultiplied = true;
    return true;
}

bool Image::decodeJpeg(const unsigned char* data, size_t len, const std::string& name)
{
    _hasAlpha = false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    // The overrides follow jpeg_std_error, which fills in every handler. Its own error_exit would
    // end the process.
    err.mgr.error_exit = jpegExit;
    err.mgr.emit_message = jpegWarning;
    DecodedPixels out;
    std::string refusal;
    if (!runJpegDecode(cinfo, err, data, len, out, refusal)) {
        LOGE(kTag, "render: JPEG \"%s\" %s", name.c_str(), refusal.c_str());
        return false;
    }
    _data.swap(out.rgba);
    _width = int(out.width);
    _height = int(out.height);
    // Opaque pixels are the same premultiplied or not.
    _premultiplied = true;
    return true;
}

// Reverses premultiply with rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199, so a value
// that began as 200 can come back one lower. The cap at 255 covers colours larger than their
// alpha, and alpha 0 is left alone to avoid dividing by zero. out needs room for _width * 3 or
// _width * 4 bytes.
void Image::straightRow(int y, bool rgb, unsigned char* out) const
{
    const unsigned char* in = _data.data() + size_t(y) * size_t(_width) * 4;
    const int channels = rgb ? 3 : 4;
    for (int x = 0; x < _width; ++x, in += 4, out += channels) {
        const unsigned a = in[3];
        for (int c = 0; c < 3; ++c) {
            unsigned v = in[c];
            if (_premultiplied && a != 255 && a != 0) v = std::min(255u, (v * 255u + a / 2) / a);
            out[c] = static_cast<unsigned char>(v);
        }
        if (!rgb) out[3] = in[3];
    }
}

// isToRGB matters only for PNG, as the JPEG path has no alpha to keep.
bool Image::saveToFile(const std::string& path, bool isToRGB) const
{
    if (_data.empty()) {
        LOGE(kTag, "render: cannot save an empty image to \"%s\"", path.c_str());
        return false;
    }
    if (hasSuffix(path, ".png")) return savePng(path, isToRGB);
    if (hasSuffix(path, ".jpg") || hasSuffix(path, ".jpeg")) return saveJpeg(path);
    LOGE(kTag, "render: cannot save \"%s\": only .png and .jpg are supported", path.c_str());
    return false;
}

bool Image::savePng(const std::string& path, bool rgb) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        LOGE(kTag, "render: cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    std::string error;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    // One row at a time: a frame-sized save needs no frame-sized copy.
    std::vector<unsigned char> row(size_t(_width) * (rgb ? 3 : 4));
    // row and error are constructed above this point, so the jump back passes over no destructor
    // and both are released by the normal return.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        LOGE(kTag, "render: writing PNG \"%s\" failed: %s", path.c_str(), error.c_str());
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, _width, _height, 8, rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < _height; ++y) {
        straightRow(y, rgb, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so a full disk can show up here after
    // every libpng call has succeeded.
    bool ok = std::fclose(file) == 0;
    if (!ok) LOGE(kTag, "render: writing PNG \"%s\" failed", path.c_str());
    return ok;
}

bool Image::saveJpeg(const std::string& path) const
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        LOGE(kTag, "render: cannot open \"%s\" for writing", path.c_str());
        return false;
    }
    jpeg_compress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegExit;
    std::vector<unsigned char> row(size_t(_width) * 3);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
        LOGE(kTag, "render: writing JPEG \"%s\" failed: %s", path.c_str(), err.message);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = unsigned(_width);
    cinfo.image_height = unsigned(_height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // Picks the file's colour space and tables from in_color_space, so the input description must
    // be set before it; the quality replaces those tables and must come after.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines advances next_scanline, which drives the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        straightRow(int(cinfo.next_scanline), true, row.data());
        JSAMPROW rowPtr = row.data();
        jpeg_write_scanlines(&cinfo, &rowPtr, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    bool ok = std::fclose(file) == 0;
    if (!ok) LOGE(kTag, "render: writing JPEG \"%s\" failed", path.c_str());
    return ok;
}

} // namespace engine
