#include "platform/render/PicturePixels.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/core/PixelPages.h"

namespace platform {

namespace {

// Below this, a picture's pixels come from the heap, as any surface's.
constexpr size_t kSmallest = 256 * 1024;
// The pages kept for the next pictures: six screens at 2 pixels a point
// (750 x 1334 x 4 bytes each).
constexpr size_t kKept = 24u << 20;
// Sets of pages kept ready for the size last asked for.
constexpr int kReady = 2;

struct Pages {
    void* data = nullptr;
    size_t bytes = 0;
};

bool serves(const Pages& p, size_t bytes) { return p.bytes >= bytes && p.bytes <= 2 * bytes; }

// Made once and never freed: a worker may still add pages as the program
// ends.
struct Kept {
    std::mutex mutex;
    std::vector<Pages> pages;
    size_t bytes = 0;
    // Sets being made by workers, and of what size.
    std::vector<size_t> making;
};

Kept& kept() {
    static Kept* k = new Kept;
    return *k;
}

const cairo_user_data_key_t kPagesKey{};

// Keeps `pages` if there is room, else gives them back to the system.
void keep(const Pages& pages) {
    Kept& k = kept();
    {
        std::lock_guard<std::mutex> lock(k.mutex);
        if (k.bytes + pages.bytes <= kKept) {
            k.pages.push_back(pages);
            k.bytes += pages.bytes;
            return;
        }
    }
    unmapPixels(pages.data, pages.bytes);
}

void giveBack(void* held) {
    keep(*static_cast<Pages*>(held));
    delete static_cast<Pages*>(held);
}

Pages touchedPages(size_t bytes) {
    Pages made{mapPixels(bytes, true), bytes};
    std::memset(made.data, 0, bytes);
    return made;
}

// Sets workers making pages of `bytes` until kReady sets serve that size,
// within what may be kept.
void makeReady(size_t bytes) {
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    int ready = 0;
    size_t coming = 0;
    for (const Pages& p : k.pages) ready += serves(p, bytes) ? 1 : 0;
    for (const size_t m : k.making) {
        ready += serves(Pages{nullptr, m}, bytes) ? 1 : 0;
        coming += m;
    }
    for (; ready < kReady && k.bytes + coming + bytes <= kKept; ++ready) {
        k.making.push_back(bytes);
        coming += bytes;
        dispatchGlobal([bytes] {
            Pages made;
            try {
                made = touchedPages(bytes);
            } catch (const std::bad_alloc&) {
            }
            Kept& k = kept();
            {
                std::lock_guard<std::mutex> lock(k.mutex);
                k.making.erase(std::find(k.making.begin(), k.making.end(), bytes));
            }
            if (made.data) keep(made);
        });
    }
}

// The smallest kept pages that serve `bytes`; none otherwise.
Pages takeKept(size_t bytes) {
    Kept& k = kept();
    std::lock_guard<std::mutex> lock(k.mutex);
    auto best = k.pages.end();
    for (auto it = k.pages.begin(); it != k.pages.end(); ++it)
        if (serves(*it, bytes) && (best == k.pages.end() || it->bytes < best->bytes)) best = it;
    if (best == k.pages.end()) return {};
    const Pages taken = *best;
    k.pages.erase(best);
    k.bytes -= taken.bytes;
    return taken;
}

size_t pictureBytes(int width, int height, int* stride) {
    *stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    if (*stride <= 0 || height <= 0) return 0;
    return static_cast<size_t>(*stride) * static_cast<size_t>(height);
}

}  // namespace

cairo_surface_t* createPictureSurface(int width, int height) {
    int stride = 0;
    const size_t bytes = pictureBytes(width, height, &stride);
    if (bytes < kSmallest) return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    Pages pages = takeKept(bytes);
    if (pages.data) {
        std::memset(pages.data, 0, bytes);
    } else {
        try {
            pages = touchedPages(bytes);
        } catch (const std::bad_alloc&) {
            return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        }
    }
    makeReady(bytes);
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pages.data),
                                                             CAIRO_FORMAT_ARGB32, width, height, stride);
    auto* held = new Pages(pages);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(s, &kPagesKey, held, giveBack) != CAIRO_STATUS_SUCCESS)
        giveBack(held);
    return s;
}

void readyPicturePixels(int width, int height) {
    int stride = 0;
    const size_t bytes = pictureBytes(width, height, &stride);
    if (bytes >= kSmallest) makeReady(bytes);
}

}  // namespace platform
