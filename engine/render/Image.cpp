#include "engine/render/Image.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <png.h>
#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

const char* kTag = "render";

struct PngReader {
    const unsigned char* data;
    size_t len;
    size_t pos;
};

void pngRead(png_structp png, png_bytep out, png_size_t count)
{
    auto* r = static_cast<PngReader*>(png_get_io_ptr(png));
    if (r->pos + count > r->len) {
        png_error(png, "truncated data");
    }
    std::memcpy(out, r->data + r->pos, count);
    r->pos += count;
}

void pngError(png_structp png, png_const_charp message)
{
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegExit(j_common_ptr info)
{
    auto* err = reinterpret_cast<JpegError*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->jump, 1);
}

void jpegSilence(j_common_ptr, int) {}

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
        if (!full.empty()) path = full;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LOGE(kTag, "render: image file \"%s\" not found", path.c_str());
        return false;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    _filePath = path;
    if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) {
        return decodePng(bytes.data(), bytes.size(), path);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return decodeJpeg(bytes.data(), bytes.size(), path);
    }
    LOGE(kTag, "render: image file \"%s\" is neither PNG nor JPEG (%zu bytes)", path.c_str(),
         bytes.size());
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
    size_t need = size_t(width > 0 ? width : 0) * size_t(height > 0 ? height : 0) * 4;
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8 || dataLen < need) {
        LOGE(kTag, "render: raw image data refused (%dx%d, %d bits, %zu bytes)", width, height,
             bitsPerComponent, dataLen);
        return false;
    }
    _data.assign(data, data + need);
    _width = width;
    _height = height;
    _premultiplied = premultiplied;
    _hasAlpha = true;
    return true;
}

bool Image::decodePng(const unsigned char* data, size_t len, const std::string& name)
{
    std::string error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, &info, nullptr);
        LOGE(kTag, "render: cannot start the PNG decoder for \"%s\"", name.c_str());
        return false;
    }
    PngReader reader{data, len, 0};
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        LOGE(kTag, "render: corrupt PNG \"%s\": %s", name.c_str(), error.c_str());
        return false;
    }
    png_set_read_fn(png, &reader, pngRead);
    png_read_info(png, info);
    png_uint_32 w = png_get_image_width(png, info);
    png_uint_32 h = png_get_image_height(png, info);
    int colorType = png_get_color_type(png, info);
    int depth = png_get_bit_depth(png, info);
    if (depth == 16) png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    // The pixels are RGBA either way; this says whether the file could be anything but opaque.
    _hasAlpha = transparency || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
        png_destroy_read_struct(&png, &info, nullptr);
        LOGE(kTag, "render: PNG \"%s\" has an unsupported size or layout (%ux%u)", name.c_str(),
             unsigned(w), unsigned(h));
        return false;
    }
    pixels.resize(size_t(w) * h * 4);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels.data() + size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);

    premultiply(pixels);
    _data.swap(pixels);
    _width = int(w);
    _height = int(h);
    _premultiplied = true;
    return true;
}

bool Image::decodeJpeg(const unsigned char* data, size_t len, const std::string& name)
{
    _hasAlpha = false;
    jpeg_decompress_struct cinfo;
    JpegError err;
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegExit;
    err.mgr.emit_message = jpegSilence;
    std::vector<unsigned char> pixels;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        LOGE(kTag, "render: corrupt JPEG \"%s\": %s", name.c_str(), err.message);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(len));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    unsigned w = cinfo.output_width, h = cinfo.output_height;
    if (cinfo.output_components != 3 || w == 0 || h == 0) {
        jpeg_destroy_decompress(&cinfo);
        LOGE(kTag, "render: JPEG \"%s\" has an unsupported layout", name.c_str());
        return false;
    }
    pixels.resize(size_t(w) * h * 4);
    std::vector<unsigned char> row(size_t(w) * 3);
    while (cinfo.output_scanline < h) {
        unsigned y = cinfo.output_scanline;
        JSAMPROW rowPtr = row.data();
        jpeg_read_scanlines(&cinfo, &rowPtr, 1);
        unsigned char* out = pixels.data() + size_t(y) * w * 4;
        for (unsigned x = 0; x < w; ++x) {
            out[x * 4] = row[x * 3];
            out[x * 4 + 1] = row[x * 3 + 1];
            out[x * 4 + 2] = row[x * 3 + 2];
            out[x * 4 + 3] = 255;
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    _data.swap(pixels);
    _width = int(w);
    _height = int(h);
    // Opaque pixels are the same premultiplied or not.
    _premultiplied = true;
    return true;
}

std::vector<unsigned char> Image::straightPixels() const
{
    std::vector<unsigned char> out(_data);
    if (!_premultiplied) return out;
    for (size_t i = 0; i + 3 < out.size(); i += 4) {
        unsigned a = out[i + 3];
        if (a == 255 || a == 0) continue;
        for (int c = 0; c < 3; ++c) {
            unsigned v = (out[i + c] * 255u + a / 2) / a;
            out[i + c] = static_cast<unsigned char>(v > 255 ? 255 : v);
        }
    }
    return out;
}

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
    std::vector<unsigned char> pixels = straightPixels();
    if (rgb) {
        size_t n = size_t(_width) * _height;
        for (size_t i = 0; i < n; ++i) {
            pixels[i * 3] = pixels[i * 4];
            pixels[i * 3 + 1] = pixels[i * 4 + 1];
            pixels[i * 3 + 2] = pixels[i * 4 + 2];
        }
    }
    const size_t stride = size_t(_width) * (rgb ? 3 : 4);
    std::vector<png_bytep> rows(_height);
    for (int y = 0; y < _height; ++y) rows[y] = pixels.data() + size_t(y) * stride;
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
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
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
    std::vector<unsigned char> pixels = straightPixels();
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
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        const unsigned char* in = pixels.data() + size_t(cinfo.next_scanline) * _width * 4;
        for (int x = 0; x < _width; ++x) {
            row[x * 3] = in[x * 4];
            row[x * 3 + 1] = in[x * 4 + 1];
            row[x * 3 + 2] = in[x * 4 + 2];
        }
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
