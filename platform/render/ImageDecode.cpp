// Decoding images: PNG with Cairo, JPEG with libjpeg (scaled down in the
// decoder when a smaller picture is asked for), the other formats stb_image
// reads with stb_image. Resource images by name, preferring "@2x" files.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>

// jpeglib.h needs size_t and FILE declared before it.
#include <jerror.h>
#include <jpeglib.h>
#include <map>
#include <mutex>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#include <stb_image.h>

#include "platform/render/ImageDecode.h"

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Settings.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

struct Reader {
    const unsigned char* data;
    size_t size;
    size_t pos;
};

cairo_status_t readChunk(void* closure, unsigned char* out, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    if (r->pos + length > r->size) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

bool isJPEG(const unsigned char* d, size_t n) { return n >= 3 && d[0] == 0xff && d[1] == 0xd8 && d[2] == 0xff; }

bool isPNG(const unsigned char* d, size_t n) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(d, sig, 8) == 0;
}

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// The picture's size as its header gives it, before anything is decoded.
bool headerSize(const unsigned char* d, size_t n, long long* w, long long* h) {
    if (isPNG(d, n)) {
        // The first chunk is IHDR: width and height, four bytes each.
        if (n < 24 || std::memcmp(d + 12, "IHDR", 4) != 0) return false;
        *w = bigEndian32(d + 16);
        *h = bigEndian32(d + 20);
        return true;
    }
    if (n > static_cast<size_t>(INT32_MAX)) return false;
    int x = 0, y = 0, comp = 0;
    if (!stbi_info_from_memory(d, static_cast<int>(n), &x, &y, &comp)) return false;
    *w = x;
    *h = y;
    return true;
}

// Takes the decoded rows one after another (premultiplied ARGB) and makes
// the picture of the output size from them: the rows themselves when the
// sizes agree, else each output pixel the average of the source pixels it
// covers. Only the output is kept whole; the source never is copied.
class RowSink {
public:
    RowSink(int srcW, int srcH, int dstW, int dstH)
        : srcW_(srcW), srcH_(srcH), dstW_(dstW), dstH_(dstH), out_(static_cast<size_t>(dstW) * dstH) {
        if (!same()) {
            sums_.assign(static_cast<size_t>(dstW) * 4, 0);
            counts_.assign(static_cast<size_t>(dstW), 0);
            column_.resize(static_cast<size_t>(srcW));
            for (int x = 0; x < srcW; ++x) column_[x] = static_cast<int>(static_cast<long long>(x) * dstW / srcW);
        }
    }
    bool same() const { return srcW_ == dstW_ && srcH_ == dstH_; }
    // The row to fill when the sizes agree.
    uint32_t* directRow(int y) { return out_.data() + static_cast<size_t>(y) * dstW_; }
    // Adds source row `y` (premultiplied ARGB, srcW pixels).
    void add(int y, const uint32_t* row) {
        int target = static_cast<int>(static_cast<long long>(y) * dstH_ / srcH_);
        if (target != row_) flush();
        row_ = target;
        for (int x = 0; x < srcW_; ++x) {
            uint32_t v = row[x];
            uint64_t* s = &sums_[static_cast<size_t>(column_[x]) * 4];
            s[0] += v >> 24;
            s[1] += (v >> 16) & 0xff;
            s[2] += (v >> 8) & 0xff;
            s[3] += v & 0xff;
            ++counts_[column_[x]];
        }
    }
    std::vector<uint32_t> finish() {
        if (!same()) flush();
        return std::move(out_);
    }

private:
    void flush() {
        if (row_ < 0) return;
        uint32_t* out = out_.data() + static_cast<size_t>(row_) * dstW_;
        for (int x = 0; x < dstW_; ++x) {
            uint64_t c = counts_[x];
            const uint64_t* s = &sums_[static_cast<size_t>(x) * 4];
            if (c) {
                out[x] = (uint32_t((s[0] + c / 2) / c) << 24) | (uint32_t((s[1] + c / 2) / c) << 16) |
                         (uint32_t((s[2] + c / 2) / c) << 8) | uint32_t((s[3] + c / 2) / c);
            }
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        std::fill(counts_.begin(), counts_.end(), 0);
        row_ = -1;
    }

    int srcW_, srcH_, dstW_, dstH_;
    std::vector<uint32_t> out_;
    std::vector<uint64_t> sums_;
    std::vector<uint64_t> counts_;
    std::vector<int> column_;
    int row_ = -1;
};

// The output size of a `w` x `h` picture fitted into `box` (never larger).
void fitted(int w, int h, const PixelBox& box, int* outW, int* outH) {
    *outW = w;
    *outH = h;
    if (box.width <= 0 || box.height <= 0 || (w <= box.width && h <= box.height)) return;
    double f = std::min(double(box.width) / w, double(box.height) / h);
    *outW = std::max(1, static_cast<int>(w * f + 0.5));
    *outH = std::max(1, static_cast<int>(h * f + 0.5));
}

ImagePtr decodePNG(const unsigned char* d, size_t n, double scale, const PixelBox& box) {
    Reader r{d, n, 0};
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readChunk, &r);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    cairo_format_t fmt = cairo_image_surface_get_format(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    if (w <= 0 || h <= 0 || !data) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    int outW, outH;
    fitted(w, h, box, &outW, &outH);
    RowSink sink(w, h, outW, outH);
    std::vector<uint32_t> scratch(sink.same() ? 0 : static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        uint32_t* px = sink.same() ? sink.directRow(y) : scratch.data();
        for (int x = 0; x < w; ++x) {
            uint32_t v;
            if (fmt == CAIRO_FORMAT_ARGB32 || fmt == CAIRO_FORMAT_RGB24) {
                std::memcpy(&v, row + x * 4, 4);
                if (fmt == CAIRO_FORMAT_RGB24) v |= 0xff000000u;
            } else if (fmt == CAIRO_FORMAT_A8) {
                uint32_t a = row[x];
                v = (a << 24);
            } else {
                v = 0xff000000u;
            }
            px[x] = v;
        }
        if (!sink.same()) sink.add(y, px);
    }
    cairo_surface_destroy(s);
    return Image::fromPixels(outW, outH, sink.finish(), scale);
}

ImagePtr decodeOther(const unsigned char* d, size_t n, double scale, const PixelBox& box) {
    if (n > static_cast<size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, comp = 0;
    unsigned char* rgba = stbi_load_from_memory(d, static_cast<int>(n), &w, &h, &comp, 4);
    if (!rgba) return nullptr;
    if (w <= 0 || h <= 0) {
        stbi_image_free(rgba);
        return nullptr;
    }
    int outW, outH;
    fitted(w, h, box, &outW, &outH);
    RowSink sink(w, h, outW, outH);
    std::vector<uint32_t> scratch(sink.same() ? 0 : static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        uint32_t* px = sink.same() ? sink.directRow(y) : scratch.data();
        const unsigned char* p = rgba + static_cast<size_t>(y) * w * 4;
        for (int x = 0; x < w; ++x, p += 4) {
            uint32_t a = p[3];
            uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
            px[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
        if (!sink.same()) sink.add(y, px);
    }
    stbi_image_free(rgba);
    return Image::fromPixels(outW, outH, sink.finish(), scale);
}

// libjpeg reports a fatal error through error_exit, which must not return:
// it jumps back into decodeJPEG. A stream that ends early is only a warning
// to libjpeg (it fills the rest with grey); here it makes the picture
// unreadable, as a cut PNG is.
struct JpegErrors {
    jpeg_error_mgr mgr;  // first, so the library's pointer is ours
    std::jmp_buf jump;
    bool cutShort = false;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }

void jpegMessage(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    if (level < 0 && errors->mgr.msg_code == JWRN_JPEG_EOF) errors->cutShort = true;
}

// Decodes a JPEG at the smallest DCT scale (1/8, 1/4, 1/2 or whole) that
// still gives at least the output size, so a camera picture wanted small
// never exists at full size. CMYK pictures go to stb_image (nullopt).
std::optional<ImagePtr> decodeJPEG(const unsigned char* d, size_t n, double scale, const PixelBox& box) {
    // Everything with a destructor lives before setjmp: the jump back skips
    // only libjpeg's own frames.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    std::optional<RowSink> sink;
    std::vector<uint32_t> scratch;
    info.err = jpeg_std_error(&errors.mgr);
    errors.mgr.error_exit = jpegErrorExit;
    errors.mgr.emit_message = jpegMessage;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return ImagePtr();
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, d, static_cast<unsigned long>(n));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) jpegErrorExit(reinterpret_cast<j_common_ptr>(&info));
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    info.out_color_space = JCS_EXT_BGRA;  // 0xAARRGGBB in memory order, alpha 0xff
#else
    info.out_color_space = JCS_EXT_ARGB;
#endif
    int outW, outH;
    fitted(static_cast<int>(info.image_width), static_cast<int>(info.image_height), box, &outW, &outH);
    info.scale_num = 1;
    for (unsigned denom : {8u, 4u, 2u, 1u}) {
        info.scale_denom = denom;
        jpeg_calc_output_dimensions(&info);
        if (static_cast<int>(info.output_width) >= outW && static_cast<int>(info.output_height) >= outH) break;
    }
    jpeg_start_decompress(&info);
    const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
    sink.emplace(w, h, outW, outH);
    if (!sink->same()) scratch.resize(static_cast<size_t>(w));
    while (info.output_scanline < info.output_height && !errors.cutShort) {
        int y = static_cast<int>(info.output_scanline);
        uint32_t* px = sink->same() ? sink->directRow(y) : scratch.data();
        JSAMPROW row = reinterpret_cast<JSAMPROW>(px);
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        if (!sink->same()) sink->add(y, px);
    }
    bool whole = info.output_scanline == info.output_height && !errors.cutShort;
    if (whole) {
        jpeg_finish_decompress(&info);
        whole = !errors.cutShort;
    }
    jpeg_destroy_decompress(&info);
    if (!whole) return ImagePtr();
    return Image::fromPixels(outW, outH, sink->finish(), scale);
}

// The size first: a small file can announce a picture of gigabytes.
bool sizeAllowed(const unsigned char* d, size_t n) {
    long long w = 0, h = 0;
    if (!d || n == 0 || !headerSize(d, n, &w, &h) || w <= 0 || h <= 0) return false;
    if (w * h > Image::maxPixels()) {
        logWarning("picture refused: " + std::to_string(w) + " x " + std::to_string(h) + " pixels is more than " +
                   std::to_string(Image::maxPixels()));
        return false;
    }
    return true;
}

ImagePtr decode(const unsigned char* d, size_t n, double scale, const PixelBox& box = {}) {
    if (!sizeAllowed(d, n)) return nullptr;
    if (isPNG(d, n)) return decodePNG(d, n, scale, box);
    if (isJPEG(d, n)) {
        if (auto decoded = decodeJPEG(d, n, scale, box)) return *decoded;
    }
    return decodeOther(d, n, scale, box);
}

std::map<std::string, ImagePtr>& namedCache() {
    static std::map<std::string, ImagePtr> cache;
    return cache;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

long long Image::maxPixels() {
    // A value that is not a positive number counts as unset.
    double pixels = Settings::shared().number("image.maxPixels");
    if (!(pixels > 0)) pixels = jsonDouble(Settings::documentedDefault("image.maxPixels"), 0);
    return static_cast<long long>(std::clamp(pixels, 0.0, 1.0e15));
}

ImagePtr Image::withDataFitting(const std::string& data, PixelBox box, double scale) {
    return decode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), scale, box);
}

ImagePtr imageWithDataCovering(const std::string& data, PixelBox box, double scale) {
    const auto* d = reinterpret_cast<const unsigned char*>(data.data());
    long long w = 0, h = 0;
    if (box.width <= 0 || box.height <= 0 || !headerSize(d, data.size(), &w, &h) || w <= 0 || h <= 0) {
        return decode(d, data.size(), scale);
    }
    // The box to fit in: the picture's shape at the scale that covers `box`,
    // rounded up, so the fitted picture is never smaller than `box`.
    const double f = std::max(double(box.width) / double(w), double(box.height) / double(h));
    if (f >= 1) return decode(d, data.size(), scale);
    PixelBox fit{static_cast<int>(std::ceil(double(w) * f)), static_cast<int>(std::ceil(double(h) * f))};
    return decode(d, data.size(), scale, fit);
}

bool pictureSizeAllowed(const std::string& data) {
    return sizeAllowed(reinterpret_cast<const unsigned char*>(data.data()), data.size());
}

ImagePtr Image::withData(const Bytes& data, double scale) {
    return decode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), scale);
}

ImagePtr Image::withData(const std::string& data, double scale) {
    return decode(reinterpret_cast<const unsigned char*>(data.data()), data.size(), scale);
}

ImagePtr Image::withContentsOfFile(const std::string& path) {
    auto bytes = readFile(path);
    if (!bytes) return nullptr;
    std::string base = path;
    auto dot = base.find_last_of('.');
    if (dot != std::string::npos) base = base.substr(0, dot);
    double scale = endsWith(base, "@3x") ? 3 : endsWith(base, "@2x") ? 2 : 1;
    auto img = withData(*bytes, scale);
    if (img) img->setName(path);
    return img;
}

namespace {

// A resource picture. A PNG is only checked (its header) here and decoded
// when it is first drawn: a screen asks for every frame of its loading
// animations as it is built, and most of them are never shown.
ImagePtr resourcePicture(const std::string& path) {
    auto bytes = readFile(path);
    if (!bytes) return nullptr;
    std::string base = path.substr(0, path.find_last_of('.'));
    double scale = endsWith(base, "@3x") ? 3 : endsWith(base, "@2x") ? 2 : 1;
    const auto* d = reinterpret_cast<const unsigned char*>(bytes->data());
    long long w = 0, h = 0;
    if (!isPNG(d, bytes->size()) || !headerSize(d, bytes->size(), &w, &h) || w <= 0 || h <= 0 || w > INT32_MAX ||
        h > INT32_MAX || w * h > Image::maxPixels()) {
        return Image::withContentsOfFile(path);  // decoded now, refused as withData refuses
    }
    auto kept = std::make_shared<const std::string>(std::move(*bytes));
    auto img = Image::deferred(static_cast<int>(w), static_cast<int>(h), scale, [kept, scale] {
        return decode(reinterpret_cast<const unsigned char*>(kept->data()), kept->size(), scale);
    });
    if (img) img->setName(path);
    return img;
}

}  // namespace

ImagePtr Image::named(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return nullptr;
    auto& cache = namedCache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string stem = name, ext;
    for (const char* e : {".png", ".jpg", ".jpeg", ".gif"}) {
        if (endsWith(stem, e)) {
            ext = e;
            stem = stem.substr(0, stem.size() - ext.size());
            break;
        }
    }
    std::vector<std::string> exts = ext.empty() ? std::vector<std::string>{".png", ".jpg", ".jpeg"}
                                                : std::vector<std::string>{ext};
    std::string dir = Paths::resourcesDir();
    ImagePtr found;
    for (const char* sub : {"", "images/"}) {
        for (auto& e : exts) {
            for (const char* suffix : {"@2x", "", "@3x"}) {
                std::string path = joinPath(dir, std::string(sub) + stem + suffix + e);
                if (!fileExists(path)) continue;
                found = resourcePicture(path);
                if (found) break;
                logWarning("image resource cannot be decoded: " + name);
            }
            if (found) break;
        }
        if (found) break;
    }
    if (found) {
        found->setName(name);
        cache[name] = found;
    }
    return found;
}

void Image::clearNamedCache() { namedCache().clear(); }

}  // namespace platform
