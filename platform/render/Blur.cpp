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

// The buffers a blur works in, kept from call to call.
struct BlurScratch {
    std::vector<uint32_t> tmp, pad, out;
    std::vector<uint16_t> sums;
};

BlurScratch& scratch() {
    thread_local BlurScratch s;
    return s;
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

inline uint8_t divide16(uint32_t s, const BoxDivider16& d) {
    return static_cast<uint8_t>(((s * d.m) >> 16) >> (d.shift - 16));
}

// Two rows of n pixels interleaved: out[2 j + k] is row k's pixel j.
inline void interleaveRows(const uint32_t* row0, const uint32_t* row1, int n, uint32_t* out) {
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row0 + j));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row1 + j));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * j), _mm_unpacklo_epi32(a, b));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * j + 4), _mm_unpackhi_epi32(a, b));
    }
    for (; j < n; ++j) {
        out[2 * j] = row0[j];
        out[2 * j + 1] = row1[j];
    }
}

// A horizontal pass over ARGB32 rows, two rows at a time: their pixels
// interleaved, a place's two pixels (eight channels) in the 16-bit lanes of
// one sum; the rows' ends repeat. A last row alone is paired with itself.
void boxRows16(const uint32_t* src, uint32_t* dst, int w, int h, int r, const BoxDivider16& d, BlurScratch& s) {
    const int padded = w + 2 * r + 1;
    s.pad.resize(2 * static_cast<size_t>(padded));
    s.out.resize(2 * static_cast<size_t>(w) + 2);
    uint32_t* pad = s.pad.data();
    uint32_t* both = s.out.data();
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set1_epi16(static_cast<short>(d.m));
    const __m128i shift = _mm_cvtsi32_si128(d.shift - 16);
    auto place = [pad, zero](int j) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pad + 2 * j)), zero);
    };
    for (int y = 0; y < h; y += 2) {
        const uint32_t* row0 = src + static_cast<size_t>(y) * w;
        const uint32_t* row1 = y + 1 < h ? row0 + w : row0;
        // pad[2 j + k] is row k's pixel j - r, clamped to the row.
        for (int j = 0; j < r; ++j) {
            pad[2 * j] = row0[0];
            pad[2 * j + 1] = row1[0];
        }
        interleaveRows(row0, row1, w, pad + 2 * r);
        for (int j = r + w; j < padded; ++j) {
            pad[2 * j] = row0[w - 1];
            pad[2 * j + 1] = row1[w - 1];
        }
        __m128i sum = zero;
        for (int j = 0; j <= 2 * r; ++j) sum = _mm_add_epi16(sum, place(j));
        const int reach = 2 * r + 1;
        auto quotient = [&] { return _mm_srl_epi16(_mm_mulhi_epu16(sum, m), shift); };
        auto step = [&](int i) { sum = _mm_add_epi16(sum, _mm_sub_epi16(place(i + reach), place(i))); };
        int i = 0;
        for (; i + 2 <= w; i += 2) {
            const __m128i q0 = quotient();
            step(i);
            const __m128i q1 = quotient();
            step(i + 1);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(both + 2 * i), _mm_packus_epi16(q0, q1));
        }
        if (i < w) _mm_storel_epi64(reinterpret_cast<__m128i*>(both + 2 * i), _mm_packus_epi16(quotient(), zero));
        // Back to rows: [a0 b0 a1 b1] [a2 b2 a3 b3] -> [a0 a1 a2 a3] [b0 b1 b2 b3].
        uint32_t* out0 = dst + static_cast<size_t>(y) * w;
        uint32_t* out1 = y + 1 < h ? out0 + w : nullptr;
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            const __m128i lo = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(both + 2 * x)),
                                                 _MM_SHUFFLE(3, 1, 2, 0));
            const __m128i hi = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(both + 2 * x + 4)),
                                                 _MM_SHUFFLE(3, 1, 2, 0));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out0 + x), _mm_unpacklo_epi64(lo, hi));
            if (out1) _mm_storeu_si128(reinterpret_cast<__m128i*>(out1 + x), _mm_unpackhi_epi64(lo, hi));
        }
        for (; x < w; ++x) {
            out0[x] = both[2 * x];
            if (out1) out1[x] = both[2 * x + 1];
        }
    }
}

// The running sums of a vertical pass before its first row: rows -r to r,
// the top row repeated above the picture.
void startColumnSums(const uint8_t* src, int w, int h, int r, std::vector<uint16_t>& sums) {
    sums.assign(static_cast<size_t>(w), 0);
    uint16_t* sum = sums.data();
    const int vectorEnd = w & ~15;
    const __m128i zero = _mm_setzero_si128();
    for (int i = -r; i <= r; ++i) {
        const uint8_t* row = src + static_cast<size_t>(std::clamp(i, 0, h - 1)) * w;
        int x = 0;
        for (; x < vectorEnd; x += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i* s = reinterpret_cast<__m128i*>(sum + x);
            _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_unpacklo_epi8(v, zero)));
            _mm_storeu_si128(s + 1, _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_unpackhi_epi8(v, zero)));
        }
        for (; x < w; ++x) sum[x] = static_cast<uint16_t>(sum[x] + row[x]);
    }
}

// A vertical pass over bytes (w of them a row), sixteen columns at a time
// with 16-bit running sums; the column's ends repeat.
void boxColumns16(const uint8_t* src, uint8_t* dst, int w, int h, int r, const BoxDivider16& d,
                  std::vector<uint16_t>& sums) {
    startColumnSums(src, w, h, r, sums);
    uint16_t* sum = sums.data();
    const __m128i zero = _mm_setzero_si128();
    const __m128i m = _mm_set1_epi16(static_cast<short>(d.m));
    const __m128i shift = _mm_cvtsi32_si128(d.shift - 16);
    const int vectorEnd = w & ~15;
    for (int y = 0; y < h; ++y) {
        uint8_t* out = dst + static_cast<size_t>(y) * w;
        const uint8_t* entering = src + static_cast<size_t>(std::min(y + r + 1, h - 1)) * w;
        const uint8_t* leaving = src + static_cast<size_t>(std::max(y - r, 0)) * w;
        int x = 0;
        for (; x < vectorEnd; x += 16) {
            __m128i* s = reinterpret_cast<__m128i*>(sum + x);
            __m128i s0 = _mm_loadu_si128(s), s1 = _mm_loadu_si128(s + 1);
            __m128i q0 = _mm_srl_epi16(_mm_mulhi_epu16(s0, m), shift);
            __m128i q1 = _mm_srl_epi16(_mm_mulhi_epu16(s1, m), shift);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(q0, q1));
            __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(entering + x));
            __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving + x));
            _mm_storeu_si128(
                s, _mm_sub_epi16(_mm_add_epi16(s0, _mm_unpacklo_epi8(in, zero)), _mm_unpacklo_epi8(old, zero)));
            _mm_storeu_si128(
                s + 1, _mm_sub_epi16(_mm_add_epi16(s1, _mm_unpackhi_epi8(in, zero)), _mm_unpackhi_epi8(old, zero)));
        }
        for (; x < w; ++x) {
            const uint32_t s = sum[x];
            out[x] = divide16(s, d);
            sum[x] = static_cast<uint16_t>(s + entering[x] - leaving[x]);
        }
    }
}

// Radii up to 128, with the channels kept together.
void boxBlur16(std::vector<uint32_t>& px, int w, int h, int radius, const BoxDivider16& d) {
    BlurScratch& s = scratch();
    s.tmp.resize(px.size());
    for (int k = 0; k < 3; ++k) {
        boxRows16(px.data(), s.tmp.data(), w, h, radius, d, s);
        boxColumns16(reinterpret_cast<const uint8_t*>(s.tmp.data()), reinterpret_cast<uint8_t*>(px.data()), w * 4, h,
                     radius, d, s.sums);
    }
}
#endif

bool uniform(const std::vector<uint32_t>& px) {
    const uint32_t first = px[0];
    return std::all_of(px.begin(), px.end(), [first](uint32_t v) { return v == first; });
}

}  // namespace

bool boxBlurWith(BlurPath path, std::vector<uint32_t>& px, int w, int h, int radius) {
    if (radius < 1 || w <= 0 || h <= 0) return true;
    if (path == BlurPath::Planes) {
        boxBlurPlanes(px, w, h, radius);
        return true;
    }
#if defined(__SSE2__)
    BoxDivider16 d;
    if (!makeDivider16(2 * radius + 1, d)) return false;
    if (path == BlurPath::Sse2) {
        boxBlur16(px, w, h, radius, d);
        return true;
    }
#endif
    return false;
}

void boxBlur(std::vector<uint32_t>& px, int w, int h, int radius) {
    if (radius < 1 || w <= 0 || h <= 0) return;
    // A picture of one colour stays as it is.
    if (uniform(px)) return;
    if (boxBlurWith(BlurPath::Sse2, px, w, h, radius)) return;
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
    // Nothing is put back outside the clip: a view the clip leaves out (a
    // bar above a part drawn again lower down) is not blurred at all.
    {
        double cx0, cy0, cx1, cy1;
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
        cairo_restore(cr);
        const int clipX0 = static_cast<int>(std::floor(cx0 + ox)), clipY0 = static_cast<int>(std::floor(cy0 + oy));
        const int clipX1 = static_cast<int>(std::ceil(cx1 + ox)), clipY1 = static_cast<int>(std::ceil(cy1 + oy));
        if (std::max(px0, clipX0) >= std::min(px1, clipX1) || std::max(py0, clipY0) >= std::min(py1, clipY1)) return;
    }
    cairo_surface_flush(target);
    int stride = cairo_image_surface_get_stride(target);
    const unsigned char* data = cairo_image_surface_get_data(target);
    // Kept from call to call: a bar's backdrop is 300 KB or more, which a
    // fresh allocation maps (and faults in) anew every time.
    thread_local std::vector<uint32_t> px;
    px.resize(static_cast<size_t>(w) * h);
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
