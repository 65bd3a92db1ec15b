#pragma once
// Turns a decoded picture into the 32-bit pixels the view draws (Cairo's
// ARGB32 layout: bytes B, G, R, A in memory, opaque) at the size it is shown
// at, converting and scaling in one go: the picture is never made RGB at its
// own size and scaled again.
//
// Two converters, whichever was measured faster here for the sizes (per
// picture, bench/README.md "Picture path"): libyuv for 4:2:0 pictures shown
// at their own size, reduced, or enlarged 1.5 times or more; swscale for
// small enlargements (where libyuv's bilinear scaler is no faster) and for
// every other format. Both enlarge bilinearly and reduce with a filter that
// widens with the reduction (libyuv's box, swscale's bilinear), and both
// read 4:2:0 as BT.601, limited range unless the format is the full-range
// ("J") one.

#include <cstdint>
#include <vector>

struct SwsContext;

namespace engine {

// A decoded picture as the decoder gives it (an AVFrame's fields).
struct PicturePlanes {
    int format = -1;  // AVPixelFormat
    int width = 0;
    int height = 0;
    const uint8_t* data[4] = {};
    int linesize[4] = {};
};

enum class PictureConverterKind { Libyuv, Swscale };

// The converter used for pictures of `format` from `srcWidth` x `srcHeight`
// to `dstWidth` x `dstHeight`.
PictureConverterKind pictureConverterFor(int format, int srcWidth, int srcHeight, int dstWidth, int dstHeight);

class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // Writes `src` scaled to `dstWidth` x `dstHeight` into `dst`, rows
    // `dstStride` bytes apart. False when the picture cannot be converted
    // (an unknown format, an empty size).
    bool convert(const PicturePlanes& src, uint8_t* dst, int dstStride, int dstWidth, int dstHeight);
    // Makes the tables and buffers for pictures of this kind ahead of the
    // first one.
    bool prepare(int format, int srcWidth, int srcHeight, int dstWidth, int dstHeight);

private:
    bool prepareSwscale(int format, int srcWidth, int srcHeight, int dstWidth, int dstHeight);
    void prepareScaled(int dstWidth, int dstHeight);
    bool convertLibyuv(const PicturePlanes& src, uint8_t* dst, int dstStride, int dstWidth, int dstHeight);

    SwsContext* sws_ = nullptr;
    // The planes scaled to the shown size before libyuv converts them: a
    // 4:2:0 picture of the target size (1.5 bytes a pixel).
    std::vector<uint8_t> scaled_;
};

}  // namespace engine
