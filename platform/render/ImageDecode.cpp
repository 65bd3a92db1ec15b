// Decoding images: PNG with Cairo, JPEG (and the other formats stb_image
// reads) with stb_image. Resource images by name, preferring "@2x" files.

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_JPEG
#define STBI_ONLY_PNG
#define STBI_ONLY_GIF
#define STBI_ONLY_BMP
#include <stb_image.h>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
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

bool isPNG(const unsigned char* d, size_t n) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return n >= 8 && std::memcmp(d, sig, 8) == 0;
}

ImagePtr decodePNG(const unsigned char* d, size_t n, double scale) {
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
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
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
            px[static_cast<size_t>(y) * w + x] = v;
        }
    }
    cairo_surface_destroy(s);
    return Image::fromPixels(w, h, std::move(px), scale);
}

ImagePtr decodeOther(const unsigned char* d, size_t n, double scale) {
    if (n > static_cast<size_t>(INT32_MAX)) return nullptr;
    int w = 0, h = 0, comp = 0;
    unsigned char* rgba = stbi_load_from_memory(d, static_cast<int>(n), &w, &h, &comp, 4);
    if (!rgba) return nullptr;
    if (w <= 0 || h <= 0) {
        stbi_image_free(rgba);
        return nullptr;
    }
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < px.size(); ++i) {
        const unsigned char* p = rgba + i * 4;
        uint32_t a = p[3];
        uint32_t r = (p[0] * a + 127) / 255, g = (p[1] * a + 127) / 255, b = (p[2] * a + 127) / 255;
        px[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    stbi_image_free(rgba);
    return Image::fromPixels(w, h, std::move(px), scale);
}

ImagePtr decode(const unsigned char* d, size_t n, double scale) {
    if (!d || n == 0) return nullptr;
    if (isPNG(d, n)) return decodePNG(d, n, scale);
    return decodeOther(d, n, scale);
}

std::map<std::string, ImagePtr>& namedCache() {
    static std::map<std::string, ImagePtr> cache;
    return cache;
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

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
                found = withContentsOfFile(path);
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
