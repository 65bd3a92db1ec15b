#include "platform/render/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// floor(x / n) from a table, for any n.
struct TableDivider {
    std::vector<uint8_t> q;
    explicit TableDivider(int n) : q(255 * static_cast<size_t>(n) + 1) {
        for (size_t x = 0; x < q.size(); ++x) q[x] = static_cast<uint8_t>(x / static_cast<size_t>(n));
    }
    uint32_t operator()(uint32_t x) const { return q[x]; }
};

// One horizontal box pass over a plane of w x h bytes; the row's ends repeat.
void boxRows(const uint8_t* src, uint8_t* dst, int w, int h, int r, const TableDivider& div,
             std::vector<uint8_t>& pad) {
    pad.resize(static_cast<size_t>(w) + 2 * r + 1);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = src + static_cast<size_t>(y) * w;
        uint8_t* out = dst + static_cast<size_t>(y) * w;
        // pad[j] is the row's pixel j - r, clamped to the row.
        std::fill(pad.begin(), pad.begin() + r, row[0]);
        std::memcpy(pad.data() + r, row, static_cast<size_t>(w));
        std::fill(pad.begin() + r + w, pad.end(), row[w - 1]);
        uint32_t sum = 0;
        for (int j = 0; j <= 2 * r; ++j) sum += pad[static_cast<size_t>(j)];
        const uint8_t* leaving = pad.data();
        const uint8_t* entering = pad.data() + 2 * r + 1;
        for (int i = 0; i < w; ++i) {
            out[i] = static_cast<uint8_t>(div(sum));
            sum = sum + entering[i] - leaving[i];
        }
    }
}

// One vertical box pass over bytes, row after row, with a running sum per
// column; the column's ends repeat.
void boxColumns(const uint8_t* src, uint8_t* dst, int w, int h, int r, const TableDivider& div,
                std::vector<uint32_t>& sums) {
    sums.assign(static_cast<size_t>(w), 0);
    auto rowAt = [&](int y) { return src + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w; };
    uint32_t* sum = sums.data();
    for (int i = -r; i <= r; ++i) {
        const uint8_t* row = rowAt(i);
        for (int x = 0; x < w; ++x) sum[x] += row[x];
    }
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst + static_cast<size_t>(y) * w;
        const uint8_t* entering = rowAt(y + r + 1);
        const uint8_t* leaving = rowAt(y - r);
        for (int x = 0; x < w; ++x) {
            const uint32_t s = sum[x];
            out[x] = static_cast<uint8_t>(div(s));
            sum[x] = s + entering[x] - leaving[x];
        }
    }
}

// Any radius: each channel on a plane of its own.
void boxBlurPlanes(std::vector<uint32_t>& px, int w, int h, int radius) {
    const TableDivider div(2 * radius + 1);
    const size_t count = px.size();
    std::vector<uint8_t> plane(count), other(count), pad;
    std::vector<uint32_t> sums;
    for (int c = 0; c < 4; ++c) {
        const int bits = c * 8;
        for (size_t i = 0; i < count; ++i) plane[i] = static_cast<uint8_t>(px[i] >> bits);
        for (int k = 0; k < 3; ++k) {
            boxRows(plane.data(), other.data(), w, h, radius, div, pad);
            boxColumns(other.data(), plane.data(), w, h, radius, div, sums);
        }
        const uint32_t keep = ~(0xffu << bits);
        for (size_t i = 0; i < count; ++i) px[i] = (px[i] & keep) | (static_cast<uint32_t>(plane[i]) << bits);
    }
}

#if defined(__SSE2__)
// floor(x / n) for 0 <= x <= 255 n < 2^16 as the high half of x * m shifted
// right by `shift` - 16 (exact when x (m n - 2^shift) < 2^shift for every
// such x), which 16-bit vector lanes can do. Found for n up to 257.
struct BoxDivider16 {
    uint16_t m = 0;
    int shift = 0;
};

bool makeDivider16(int n, BoxDivider16& d) {
    const uint64_t maxX = 255ull * static_cast<uint64_t>(n);
    if (n < 2 || maxX >= (1u << 16)) return false;
    for (int s = 16; s < 32; ++s) {
        uint64_t m = ((1ull << s) + n - 1) / n;
        uint64_t e = m * n - (1ull << s);
        if (m < (1u << 16) && e * maxX < (1ull << s)) {
            d.m = static_cast<uint16_t>(m);
            d.shift = s;
            return true;
        }
    }
    return false;
}

// A horizontal pass over ARGB32 rows: the four channels of a pixel in four
// 16-bit lanes, the row's ends repeating.
void boxRows16(const uint32_t* src, uint32_t* dst, int w, int h, int r, const BoxDivider16& d,
               std::vector<uint32_t>& pad) {
    pad.resize(static_cast<size_t>(w) + 2 * r + 1);
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set1_epi16(static_cast<short>(d.m));
    const __m128i shift = _mm_cvtsi32_si128(d.shift - 16);
    auto lanes = [zero](uint32_t v) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(v)), zero); };
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = src + static_cast<size_t>(y) * w;
        uint32_t* out = dst + static_cast<size_t>(y) * w;
        std::fill(pad.begin(), pad.begin() + r, row[0]);
        std::memcpy(pad.data() + r, row, static_cast<size_t>(w) * 4);
        std::fill(pad.begin() + r + w, pad.end(), row[w - 1]);
        __m128i sum = zero;
        for (int j = 0; j <= 2 * r; ++j) sum = _mm_add_epi16(sum, lanes(pad[static_cast<size_t>(j)]));
        const uint32_t* leaving = pad.data();
        const uint32_t* entering = pad.data() + 2 * r + 1;
        for (int i = 0; i < w; ++i) {
            __m128i q = _mm_srl_epi16(_mm_mulhi_epu16(sum, m), shift);
            out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(q, zero)));
            sum = _mm_sub_epi16(_mm_add_epi16(sum, lanes(entering[i])), lanes(leaving[i]));
        }
    }
}

// A vertical pass over bytes (w of them a row), eight columns at a time with
// 16-bit running sums; the column's ends repeat.
void boxColumns16(const uint8_t* src, uint8_t* dst, int w, int h, int r, const BoxDivider16& d,
                  std::vector<uint16_t>& sums) {
    sums.assign(static_cast<size_t>(w), 0);
    auto rowAt = [&](int y) { return src + static_cast<size_t>(std::clamp(y, 0, h - 1)) * w; };
    uint16_t* sum = sums.data();
    for (int i = -r; i <= r; ++i) {
        const uint8_t* row = rowAt(i);
        for (int x = 0; x < w; ++x) sum[x] = static_cast<uint16_t>(sum[x] + row[x]);
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set1_epi16(static_cast<short>(d.m));
    const __m128i shift = _mm_cvtsi32_si128(d.shift - 16);
    const int vectorEnd = w & ~7;
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst + static_cast<size_t>(y) * w;
        const uint8_t* entering = rowAt(y + r + 1);
        const uint8_t* leaving = rowAt(y - r);
        int x = 0;
        for (; x < vectorEnd; x += 8) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sum + x));
            __m128i q = _mm_srl_epi16(_mm_mulhi_epu16(s, m), shift);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(q, zero));
            __m128i in = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(entering + x)), zero);
            __m128i old = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(leaving + x)), zero);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(sum + x), _mm_sub_epi16(_mm_add_epi16(s, in), old));
        }
        for (; x < w; ++x) {
            const uint32_t s = sum[x];
            out[x] = static_cast<uint8_t>(((s * d.m) >> 16) >> (d.shift - 16));
            sum[x] = static_cast<uint16_t>(s + entering[x] - leaving[x]);
        }
    }
}

// Radii up to 128, with the channels kept together.
void boxBlur16(std::vector<uint32_t>& px, int w, int h, int radius, const BoxDivider16& d) {
    std::vector<uint32_t> tmp(px.size()), pad;
    std::vector<uint16_t> sums;
    for (int k = 0; k < 3; ++k) {
        boxRows16(px.data(), tmp.data(), w, h, radius, d, pad);
        boxColumns16(reinterpret_cast<const uint8_t*>(tmp.data()), reinterpret_cast<uint8_t*>(px.data()), w * 4, h,
                     radius, d, sums);
    }
}
#endif

}  // namespace

void boxBlur(std::vector<uint32_t>& px, int w, int h, int radius) {
    if (radius < 1 || w <= 0 || h <= 0) return;
    // A picture of one colour stays as it is.
    const uint32_t first = px[0];
    if (std::all_of(px.begin(), px.end(), [first](uint32_t v) { return v == first; })) return;
#if defined(__SSE2__)
    BoxDivider16 d;
    if (makeDivider16(2 * radius + 1, d)) {
        boxBlur16(px, w, h, radius, d);
        return;
    }
#endif
    boxBlurPlanes(px, w, h, radius);
}

namespace {

// The last few blurred backdrops, by what lay behind them: a blur view whose
// backdrop has not changed since an earlier frame (a still screen, a header
// over a plain background) takes the earlier result instead of blurring again.
class BlurCache {
public:
    // Blurs `px` in place, or copies the remembered result.
    void blur(std::vector<uint32_t>& px, int w, int h, int radius) {
        // Large areas (a whole-screen blur) are blurred each time rather
        // than kept.
        if (px.size() > kLargestKept) {
            boxBlur(px, w, h, radius);
            return;
        }
        ++clock_;
        for (auto& e : entries_) {
            if (e.w == w && e.h == h && e.radius == radius && e.source == px) {
                e.used = clock_;
                px = e.blurred;
                return;
            }
        }
        Entry* slot = nullptr;
        if (entries_.size() < kEntries) {
            slot = &entries_.emplace_back();
        } else {
            slot = &*std::min_element(entries_.begin(), entries_.end(),
                                      [](const Entry& a, const Entry& b) { return a.used < b.used; });
        }
        slot->w = w;
        slot->h = h;
        slot->radius = radius;
        slot->used = clock_;
        slot->source = px;
        boxBlur(px, w, h, radius);
        slot->blurred = px;
    }

private:
    static constexpr size_t kEntries = 8;
    static constexpr size_t kLargestKept = 750 * 300;  // pixels: bars, menus, headers
    struct Entry {
        int w = 0, h = 0, radius = 0;
        uint64_t used = 0;
        std::vector<uint32_t> source, blurred;
    };
    std::vector<Entry> entries_;
    uint64_t clock_ = 0;
};

}  // namespace

void blurTargetUnder(cairo_t* cr, const Rect& rect, int radius) {
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return;
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    double xs[4] = {rect.minX(), rect.maxX(), rect.minX(), rect.maxX()};
    double ys[4] = {rect.minY(), rect.minY(), rect.maxY(), rect.maxY()};
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int i = 0; i < 4; ++i) {
        double dx = xs[i], dy = ys[i];
        cairo_user_to_device(cr, &dx, &dy);
        x0 = std::min(x0, dx);
        y0 = std::min(y0, dy);
        x1 = std::max(x1, dx);
        y1 = std::max(y1, dy);
    }
    int sw = cairo_image_surface_get_width(target), sh = cairo_image_surface_get_height(target);
    int px0 = std::max(0, static_cast<int>(std::floor(x0 + ox))),
        py0 = std::max(0, static_cast<int>(std::floor(y0 + oy)));
    int px1 = std::min(sw, static_cast<int>(std::ceil(x1 + ox))),
        py1 = std::min(sh, static_cast<int>(std::ceil(y1 + oy)));
    int w = px1 - px0, h = py1 - py0;
    if (w <= 0 || h <= 0) return;
    cairo_surface_flush(target);
    int stride = cairo_image_surface_get_stride(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&px[static_cast<size_t>(y) * w], data + static_cast<size_t>(py0 + y) * stride + px0 * 4,
                    static_cast<size_t>(w) * 4);
    thread_local BlurCache cache;
    cache.blur(px, w, h, radius);
    cairo_surface_t* blurred = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(px.data()),
                                                                   CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, blurred, px0 - ox, py0 - oy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(blurred);
}

}  // namespace platform
