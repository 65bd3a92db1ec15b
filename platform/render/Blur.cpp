#include "platform/render/Blur.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// Any radii: each channel on a plane of its own.
void boxBlurPlanes(std::vector<uint32_t>& px, int w, int h, const BlurRadii& radii) {
    const TableDivider divs[3] = {TableDivider(2 * radii[0] + 1), TableDivider(2 * radii[1] + 1),
                                  TableDivider(2 * radii[2] + 1)};
    const size_t count = px.size();
    std::vector<uint8_t> plane(count), other(count), pad;
    std::vector<uint32_t> sums;
    for (int c = 0; c < 4; ++c) {
        const int bits = c * 8;
        for (size_t i = 0; i < count; ++i) plane[i] = static_cast<uint8_t>(px[i] >> bits);
        for (int k = 0; k < 3; ++k) {
            if (radii[k] < 1) continue;
            boxRows(plane.data(), other.data(), w, h, radii[k], divs[k], pad);
            boxColumns(other.data(), plane.data(), w, h, radii[k], divs[k], sums);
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
void boxBlur16(std::vector<uint32_t>& px, int w, int h, const BlurRadii& radii, const BoxDivider16 (&d)[3],
               BlurScratch& s) {
    s.tmp.resize(px.size());
    for (int k = 0; k < 3; ++k) {
        if (radii[k] < 1) continue;
        boxRows16(px.data(), s.tmp.data(), w, h, radii[k], d[k], s);
        boxColumns16(reinterpret_cast<const uint8_t*>(s.tmp.data()), reinterpret_cast<uint8_t*>(px.data()), w * 4, h,
                     radii[k], d[k], s.sums);
    }
}
#endif

bool uniform(const std::vector<uint32_t>& px) {
    const uint32_t first = px[0];
    return std::all_of(px.begin(), px.end(), [first](uint32_t v) { return v == first; });
}

}  // namespace

bool boxBlurWith(BlurPath path, std::vector<uint32_t>& px, int w, int h, const BlurRadii& radii, BlurScratch& s) {
    if (w <= 0 || h <= 0 || std::all_of(radii.begin(), radii.end(), [](int r) { return r < 1; })) return true;
    if (path == BlurPath::Planes) {
        boxBlurPlanes(px, w, h, radii);
        return true;
    }
#if defined(__SSE2__)
    BoxDivider16 d[3];
    for (int k = 0; k < 3; ++k)
        if (radii[k] >= 1 && !makeDivider16(2 * radii[k] + 1, d[k])) return false;
    if (path == BlurPath::Sse2) {
        boxBlur16(px, w, h, radii, d, s);
        return true;
    }
#endif
    return false;
}

bool boxBlurWith(BlurPath path, std::vector<uint32_t>& px, int w, int h, int radius, BlurScratch& s) {
    return boxBlurWith(path, px, w, h, BlurRadii{radius, radius, radius}, s);
}

void boxBlur(std::vector<uint32_t>& px, int w, int h, const BlurRadii& radii, BlurScratch& s) {
    if (w <= 0 || h <= 0) return;
    // A picture of one colour stays as it is.
    if (uniform(px)) return;
    if (boxBlurWith(BlurPath::Sse2, px, w, h, radii, s)) return;
    boxBlurWith(BlurPath::Planes, px, w, h, radii, s);
}

void boxBlur(std::vector<uint32_t>& px, int w, int h, int radius, BlurScratch& s) {
    boxBlur(px, w, h, BlurRadii{radius, radius, radius}, s);
}

ReducedBlur reducedBlur(int radius) {
    ReducedBlur rb;
    if (radius < 1) return rb;
    rb.factor = radius >= 8 ? 4 : radius >= 4 ? 2 : 1;
    if (rb.factor == 1) {
        rb.radii = {radius, radius, radius};
        return rb;
    }
    // A box of 2 r + 1 pixels spreads a point by a variance of r (r + 1) / 3,
    // so the full blur's three passes by r (r + 1). The cells' averaging
    // adds (f^2 - 1) / 12, the bilinear scaling f^2 / 6 (pixels^2); what is
    // left is the passes' over the cells, f^2 times smaller.
    const double f = rb.factor;
    const double full = static_cast<double>(radius) * (radius + 1);
    const double wanted = (full - (f * f - 1) / 12 - f * f / 6) / (f * f);
    // Of passes that come as near, those of radii close to each other (the
    // nearer to a bell, the fewer the steps a box leaves).
    auto spread = [](int r) { return r * (r + 1) / 3.0; };
    const double deviation = std::sqrt(full);
    double best = 1e9;
    for (int a = 1; a <= radius; ++a)
        for (int b = 1; b <= a; ++b)
            for (int c = 1; c <= b; ++c) {
                const double got = (spread(a) + spread(b) + spread(c)) * f * f + (full - wanted * f * f);
                const double off = std::fabs(std::sqrt(got) - deviation) / deviation + 0.01 * (a - c);
                if (off < best) {
                    best = off;
                    rb.radii = {a, b, c};
                }
            }
    return rb;
}

namespace {

// x * a / 255, rounded, as pixman multiplies two 8-bit values.
inline uint32_t multiply255(uint32_t x, uint32_t a) {
    const uint32_t t = x * a + 128;
    return (t + (t >> 8)) >> 8;
}

// `over` (premultiplied) laid over a pixel as pixman lays a fill of it:
// each channel over + x * (255 - over's alpha) / 255, rounded, saturated.
inline uint32_t overPixel(uint32_t x, uint32_t over) {
    const uint32_t keep = 255 - (over >> 24);
    uint32_t out = 0;
    for (int c = 0; c < 32; c += 8)
        out |= std::min(255u, ((over >> c) & 0xff) + multiply255((x >> c) & 0xff, keep)) << c;
    return out;
}

#if defined(__SSE2__)
// The same over four pixels.
inline __m128i overPixels(__m128i v, __m128i over, __m128i keep) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    auto scale = [&](__m128i x) {
        const __m128i m = _mm_add_epi16(_mm_mullo_epi16(x, keep), half);
        return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
    };
    return _mm_adds_epu8(_mm_packus_epi16(scale(_mm_unpacklo_epi8(v, zero)), scale(_mm_unpackhi_epi8(v, zero))), over);
}
#endif

// Adds a row of `count` bytes into 16-bit sums.
void addRow(const uint8_t* src, size_t count, uint16_t* sums) {
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i* s = reinterpret_cast<__m128i*>(sums + i);
        _mm_storeu_si128(s, _mm_add_epi16(_mm_loadu_si128(s), _mm_unpacklo_epi8(v, zero)));
        _mm_storeu_si128(s + 1, _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_unpackhi_epi8(v, zero)));
    }
#endif
    for (; i < count; ++i) sums[i] = static_cast<uint16_t>(sums[i] + src[i]);
}

}  // namespace

void BackdropBlur::readCells(const unsigned char* data, int stride, int x0, int y0, bool opaque) {
    const int f = factor_;
    cells_.resize(static_cast<size_t>(cellsW_) * cellsH_);
    for (int cy = 0; cy < cellsH_; ++cy) {
        const int top = cy * f, rows = std::min(f, h_ - top);
        const unsigned char* first = data + static_cast<size_t>(y0 + top) * stride + static_cast<size_t>(x0) * 4;
        uint32_t* out = &cells_[static_cast<size_t>(cy) * cellsW_];
        int cx = 0;
#if defined(__SSE2__)
        // Whole cells: the f rows of f pixels added in 16-bit lanes, folded
        // into one pixel's four channels and divided by a shift.
        const __m128i zero = _mm_setzero_si128();
        const int whole = rows == f ? w_ / f : 0;
        if (f == 4) {
            const __m128i half = _mm_set1_epi16(8);
            for (; cx < whole; ++cx) {
                const unsigned char* at = first + cx * 16;
                const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
                const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + stride));
                const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 2 * stride));
                const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 3 * stride));
                const __m128i lo = _mm_add_epi16(
                    _mm_add_epi16(_mm_unpacklo_epi8(r0, zero), _mm_unpacklo_epi8(r1, zero)),
                    _mm_add_epi16(_mm_unpacklo_epi8(r2, zero), _mm_unpacklo_epi8(r3, zero)));
                const __m128i hi = _mm_add_epi16(
                    _mm_add_epi16(_mm_unpackhi_epi8(r0, zero), _mm_unpackhi_epi8(r1, zero)),
                    _mm_add_epi16(_mm_unpackhi_epi8(r2, zero), _mm_unpackhi_epi8(r3, zero)));
                __m128i t = _mm_add_epi16(lo, hi);
                t = _mm_add_epi16(t, _mm_srli_si128(t, 8));
                t = _mm_srli_epi16(_mm_add_epi16(t, half), 4);
                out[cx] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(t, t)));
            }
        } else if (f == 2) {
            const __m128i half = _mm_set1_epi16(2);
            for (; cx < whole; ++cx) {
                __m128i t = _mm_add_epi16(
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + cx * 8)), zero),
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first + stride + cx * 8)),
                                      zero));
                t = _mm_add_epi16(t, _mm_srli_si128(t, 8));
                t = _mm_srli_epi16(_mm_add_epi16(t, half), 2);
                out[cx] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(t, t)));
            }
        }
#endif
        if (cx < cellsW_) {
            // The rest (cells cut by the backdrop's edge, or every cell):
            // the columns' sums over the cell row, then the mean of the
            // pixels each cell has.
            const int from = cx * f;
            const size_t lanes = static_cast<size_t>(w_ - from) * 4;
            sums_.assign(lanes, 0);
            for (int r = 0; r < rows; ++r)
                addRow(first + static_cast<size_t>(r) * stride + static_cast<size_t>(from) * 4, lanes, sums_.data());
            const uint16_t* sums = sums_.data();
            for (; cx < cellsW_; ++cx) {
                const int left = cx * f - from, cols = std::min(f, w_ - cx * f);
                const uint32_t n = static_cast<uint32_t>(cols * rows);
                uint32_t v = 0;
                for (int c = 0; c < 4; ++c) {
                    uint32_t sum = 0;
                    for (int i = 0; i < cols; ++i) sum += sums[static_cast<size_t>(left + i) * 4 + c];
                    v |= ((sum + n / 2) / n) << (8 * c);
                }
                out[cx] = v;
            }
        }
        // A target without alpha leaves its fourth byte undefined.
        if (opaque)
            for (int i = 0; i < cellsW_; ++i) out[i] |= 0xff000000u;
    }
}

void BackdropBlur::blurCells(uint32_t tint) {
    result_ = cells_;
    boxBlur(result_, cellsW_, cellsH_, radii_, scratch_);
    const uint32_t keep = 255 - (tint >> 24);
    size_t i = 0;
#if defined(__SSE2__)
    {
        // Four pixels at a time: x * keep / 255 as above, plus the tint.
        const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
        const __m128i k = _mm_set1_epi16(static_cast<short>(keep));
        const __m128i t = _mm_set1_epi32(static_cast<int>(tint));
        auto scale = [&](__m128i v) {
            const __m128i m = _mm_add_epi16(_mm_mullo_epi16(v, k), half);
            return _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
        };
        for (; i + 4 <= result_.size(); i += 4) {
            __m128i* at = reinterpret_cast<__m128i*>(result_.data() + i);
            const __m128i v = _mm_loadu_si128(at);
            const __m128i scaled = _mm_packus_epi16(scale(_mm_unpacklo_epi8(v, zero)),
                                                    scale(_mm_unpackhi_epi8(v, zero)));
            _mm_storeu_si128(at, _mm_adds_epu8(scaled, t));
        }
    }
#endif
    for (; i < result_.size(); ++i) {
        uint32_t& v = result_[i];
        uint32_t out = 0;
        for (int c = 0; c < 32; c += 8)
            out |= std::min(255u, ((tint >> c) & 0xff) + multiply255((v >> c) & 0xff, keep)) << c;
        v = out;
    }
    ++blurs_;
}

void BackdropBlur::scaleUp(int x0, int y0, int x1, int y1, unsigned char* data, int stride, int dx, int dy) {
    const int f = factor_;
    const size_t lanes = static_cast<size_t>(cellsW_) * 4;
    row_.resize(lanes + 8);
    base_.resize(lanes + 8);
    diff_.resize(lanes + 8);
    int bandA = -1, bandB = -1;
#if defined(__SSE2__)
    const __m128i overs = _mm_set1_epi32(static_cast<int>(over_));
    const __m128i keeps = _mm_set1_epi16(static_cast<short>(255 - (over_ >> 24)));
#endif
    for (int y = y0; y < y1; ++y) {
        // The cell rows the pixel row lies between (its centre, in eighths
        // of a cell) and the lower one's weight.
        const int at = (8 * y + 4) / f - 4;
        const int i0 = at >= 0 ? at / 8 : -((-at + 7) / 8);
        const uint16_t wb = static_cast<uint16_t>(at - 8 * i0);
        const int ia = std::clamp(i0, 0, cellsH_ - 1), ib = std::clamp(i0 + 1, 0, cellsH_ - 1);
        if (ia != bandA || ib != bandB) {
            // The pixel rows between the same two cell rows: those rows'
            // channels in 16-bit lanes as 8a and b - a, so that a row is
            // a * (8 - wb) + b * wb = 8a + (b - a) * wb.
            bandA = ia;
            bandB = ib;
            const uint32_t* a = &result_[static_cast<size_t>(ia) * cellsW_];
            const uint32_t* b = &result_[static_cast<size_t>(ib) * cellsW_];
            uint16_t *base = base_.data(), *diff = diff_.data();
            int j = 0;
#if defined(__SSE2__)
            const __m128i zero = _mm_setzero_si128();
            for (; j + 2 <= cellsW_; j += 2) {
                const __m128i ca = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + j)), zero);
                const __m128i cb = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + j)), zero);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(base + 4 * j), _mm_slli_epi16(ca, 3));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(diff + 4 * j), _mm_sub_epi16(cb, ca));
            }
#endif
            for (; j < cellsW_; ++j)
                for (int c = 0; c < 4; ++c) {
                    const uint32_t ca = (a[j] >> (8 * c)) & 0xff, cb = (b[j] >> (8 * c)) & 0xff;
                    base[4 * j + c] = static_cast<uint16_t>(8 * ca);
                    diff[4 * j + c] = static_cast<uint16_t>(cb - ca);
                }
        }
        uint16_t* row = row_.data();
        const uint16_t *base = base_.data(), *diff = diff_.data();
        size_t i = 0;
#if defined(__SSE2__)
        const __m128i lower = _mm_set1_epi16(static_cast<short>(wb));
        for (; i + 8 <= lanes; i += 8)
            _mm_storeu_si128(
                reinterpret_cast<__m128i*>(row + i),
                _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(base + i)),
                              _mm_mullo_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(diff + i)), lower)));
#endif
        for (; i < lanes; ++i) row[i] = static_cast<uint16_t>(base[i] + diff[i] * wb);
        uint32_t* out = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y + dy) * stride);
        // Pixels x to end, each from the two cells its columns' tables give.
        auto between = [&](int x, int end) {
#if defined(__SSE2__)
            const __m128i eight = _mm_set1_epi16(8), round = _mm_set1_epi16(32);
            for (; x + 2 <= end; x += 2) {
                const __m128i ca = _mm_unpacklo_epi64(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * colA_[static_cast<size_t>(x)])),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * colA_[static_cast<size_t>(x) + 1])));
                const __m128i cb = _mm_unpacklo_epi64(
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * colB_[static_cast<size_t>(x)])),
                    _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + 4 * colB_[static_cast<size_t>(x) + 1])));
                const __m128i weight = _mm_loadu_si128(
                    reinterpret_cast<const __m128i*>(&colWeight_[4 * static_cast<size_t>(x)]));
                __m128i v = _mm_add_epi16(_mm_mullo_epi16(ca, _mm_sub_epi16(eight, weight)),
                                          _mm_mullo_epi16(cb, weight));
                v = _mm_srli_epi16(_mm_add_epi16(v, round), 6);
                __m128i two = _mm_packus_epi16(v, v);
                if (over_) two = overPixels(two, overs, keeps);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x + dx), two);
            }
#endif
            for (; x < end; ++x) {
                const uint16_t* ca = row + 4 * colA_[static_cast<size_t>(x)];
                const uint16_t* cb = row + 4 * colB_[static_cast<size_t>(x)];
                const uint32_t w = colWeight_[4 * static_cast<size_t>(x)];
                uint32_t v = 0;
                for (int c = 0; c < 4; ++c) v |= ((ca[c] * (8 - w) + cb[c] * w + 32) >> 6) << (8 * c);
                out[x + dx] = over_ ? overPixel(v, over_) : v;
            }
        };
        int x = x0;
#if defined(__SSE2__)
        if (f == 4) {
            // Between the middles of cells j and j + 1 lie the four pixels
            // from 4j + 2, with the second cell's weights 1, 3, 5 and 7
            // eighths: a * (8 - w) + b * w as 8a + (b - a) * w, four pixels
            // at a time, without the tables.
            const int j0 = x0 <= 2 ? 0 : (x0 - 2 + 3) / 4;
            const int j1 = std::min(cellsW_ - 2, x1 >= 6 ? (x1 - 6) / 4 : -1);
            if (j0 <= j1) {
                between(x0, 4 * j0 + 2);
                const __m128i round = _mm_set1_epi16(32);
                const __m128i w01 = _mm_setr_epi16(1, 1, 1, 1, 3, 3, 3, 3),
                              w23 = _mm_setr_epi16(5, 5, 5, 5, 7, 7, 7, 7);
                for (int k = j0; k <= j1; ++k) {
                    const __m128i cells = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + 4 * k));
                    const __m128i first = _mm_unpacklo_epi64(cells, cells);
                    const __m128i step = _mm_sub_epi16(_mm_unpackhi_epi64(cells, cells), first);
                    const __m128i from = _mm_add_epi16(_mm_slli_epi16(first, 3), round);
                    const __m128i v01 = _mm_srli_epi16(_mm_add_epi16(from, _mm_mullo_epi16(step, w01)), 6);
                    const __m128i v23 = _mm_srli_epi16(_mm_add_epi16(from, _mm_mullo_epi16(step, w23)), 6);
                    __m128i four = _mm_packus_epi16(v01, v23);
                    if (over_) four = overPixels(four, overs, keeps);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * k + 2 + dx), four);
                }
                x = 4 * j1 + 6;
            }
        }
#endif
        between(x, x1);
    }
}

bool BackdropBlur::draw(cairo_t* cr, const Rect& rect, int radius, Color tint, Color over, bool* overLaid) {
    if (overLaid) *overLaid = false;
    cairo_surface_t* target = cairo_get_group_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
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
    const int sw = cairo_image_surface_get_width(target), sh = cairo_image_surface_get_height(target);
    const int px0 = std::max(0, static_cast<int>(std::floor(x0 + ox))),
              py0 = std::max(0, static_cast<int>(std::floor(y0 + oy)));
    const int px1 = std::min(sw, static_cast<int>(std::ceil(x1 + ox))),
              py1 = std::min(sh, static_cast<int>(std::ceil(y1 + oy)));
    const int w = px1 - px0, h = py1 - py0;
    if (w <= 0 || h <= 0) return true;
    // Nothing is put back outside the clip: a view the clip leaves out (a
    // bar above a part drawn again lower down) is not blurred at all.
    double cx0, cy0, cx1, cy1;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
    cairo_rectangle_list_t* clipRects = cairo_copy_clip_rectangle_list(cr);
    cairo_restore(cr);
    const int rx0 = std::max(px0, static_cast<int>(std::floor(cx0 + ox))),
              ry0 = std::max(py0, static_cast<int>(std::floor(cy0 + oy)));
    const int rx1 = std::min(px1, static_cast<int>(std::ceil(cx1 + ox))),
              ry1 = std::min(py1, static_cast<int>(std::ceil(cy1 + oy)));
    if (rx0 >= rx1 || ry0 >= ry1) {
        cairo_rectangle_list_destroy(clipRects);
        return true;
    }

    if (w != w_ || h != h_ || radius != radius_) {
        const ReducedBlur reduced = reducedBlur(radius);
        w_ = w;
        h_ = h;
        radius_ = radius;
        factor_ = reduced.factor;
        radii_ = reduced.radii;
        cellsW_ = (w + factor_ - 1) / factor_;
        cellsH_ = (h + factor_ - 1) / factor_;
        colA_.resize(static_cast<size_t>(w));
        colB_.resize(static_cast<size_t>(w));
        colWeight_.resize(static_cast<size_t>(w) * 4);
        for (int x = 0; x < w; ++x) {
            const int at = (8 * x + 4) / factor_ - 4;
            const int i0 = at >= 0 ? at / 8 : -((-at + 7) / 8);
            colA_[static_cast<size_t>(x)] = std::clamp(i0, 0, cellsW_ - 1);
            colB_[static_cast<size_t>(x)] = std::clamp(i0 + 1, 0, cellsW_ - 1);
            std::fill_n(&colWeight_[static_cast<size_t>(x) * 4], 4, static_cast<uint16_t>(at - 8 * i0));
        }
        held_ = false;
    }
    // The tint, premultiplied in 8 bits as the drawing of a fill makes it.
    const auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    const uint32_t packedTint = byte(tint.a) << 24 | byte(tint.r * tint.a) << 16 | byte(tint.g * tint.a) << 8 |
                                byte(tint.b * tint.a);
    if (packedTint != tint_) held_ = false;
    tint_ = packedTint;
    // The colour over it as a fill lays it (cairo's 16-bit premultiplied
    // channels, of which pixman takes the high bytes), on whole pixels and
    // a clip of whole pixels only.
    const auto high = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 65535.0 + 0.5) >> 8; };
    const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-6; };
    const bool overs = over.a > 0 && over.a < 1 && clipRects->status == CAIRO_STATUS_SUCCESS && whole(x0 + ox) &&
                       whole(y0 + oy) && whole(x1 + ox) && whole(y1 + oy);
    const uint32_t packedOver = overs ? high(over.a) << 24 | high(over.r * over.a) << 16 | high(over.g * over.a) << 8 |
                                            high(over.b * over.a)
                                      : 0;
    over_ = packedOver;

    cairo_surface_flush(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    const int stride = cairo_image_surface_get_stride(target);
    readCells(data, stride, px0, py0, format == CAIRO_FORMAT_RGB24);
    if (!held_ || cells_ != last_) {
        blurCells(packedTint);
        std::swap(cells_, last_);
        held_ = true;
    }

    if (clipRects->status == CAIRO_STATUS_SUCCESS) {
        // A clip of whole pixels: the pixels are written in place.
        for (int i = 0; i < clipRects->num_rectangles; ++i) {
            const cairo_rectangle_t& r = clipRects->rectangles[i];
            const int ax0 = std::max(rx0, static_cast<int>(std::lround(r.x + ox))),
                      ay0 = std::max(ry0, static_cast<int>(std::lround(r.y + oy)));
            const int ax1 = std::min(rx1, static_cast<int>(std::lround(r.x + r.width + ox))),
                      ay1 = std::min(ry1, static_cast<int>(std::lround(r.y + r.height + oy)));
            if (ax0 >= ax1 || ay0 >= ay1) continue;
            scaleUp(ax0 - px0, ay0 - py0, ax1 - px0, ay1 - py0, data, stride, px0, py0);
            cairo_surface_mark_dirty_rectangle(target, ax0 - static_cast<int>(ox), ay0 - static_cast<int>(oy),
                                               ax1 - ax0, ay1 - ay0);
        }
        cairo_rectangle_list_destroy(clipRects);
        if (overLaid) *overLaid = over_ != 0;
        return true;
    }
    cairo_rectangle_list_destroy(clipRects);
    // Any other clip (rounded corners, a turned view): the same pixels made
    // apart and put down through the clip.
    const int rw = rx1 - rx0, rh = ry1 - ry0;
    out_.resize(static_cast<size_t>(rw) * rh);
    scaleUp(rx0 - px0, ry0 - py0, rx1 - px0, ry1 - py0, reinterpret_cast<unsigned char*>(out_.data()), rw * 4,
            -(rx0 - px0), -(ry0 - py0));
    cairo_surface_t* scaled = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(out_.data()),
                                                                  CAIRO_FORMAT_ARGB32, rw, rh, rw * 4);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, scaled, rx0 - ox, ry0 - oy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(scaled);
    return true;
}

}  // namespace platform
