#include "engine/PictureConverter.h"

#include <libyuv/convert_argb.h>
#include <libyuv/scale.h>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

// libyuv's limit on a side, and the largest picture the output converts to.
constexpr int kMaxSide = 16384;

bool is420(int format) { return format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P; }

bool usable(int w, int h) { return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide; }

// Same size: colour conversion only. Larger: the fast bilinear scaler
// (it looks the same when enlarging and costs less). Smaller: bilinear,
// whose filter widens with the reduction, so that nothing aliases.
int swscaleFlags(int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    if (srcWidth == dstWidth && srcHeight == dstHeight) return SWS_POINT;
    if (dstWidth >= srcWidth && dstHeight >= srcHeight) return SWS_FAST_BILINEAR;
    return SWS_BILINEAR;
}

}  // namespace

PictureConverterKind pictureConverterFor(int format, int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    if (!is420(format) || !usable(srcWidth, srcHeight) || !usable(dstWidth, dstHeight))
        return PictureConverterKind::Swscale;
    // Enlarged by less than 1.5 times (full screen from 720p: 1.04): libyuv's
    // bilinear scaler costs as much as swscale's fast one or more. From 1.5
    // times on, and at the same size or reduced, libyuv is the faster.
    bool enlarged = dstWidth >= srcWidth && dstHeight >= srcHeight && (dstWidth > srcWidth || dstHeight > srcHeight);
    if (enlarged && int64_t(dstWidth) * 2 < int64_t(srcWidth) * 3) return PictureConverterKind::Swscale;
    return PictureConverterKind::Libyuv;
}

PictureConverter::~PictureConverter() { sws_freeContext(sws_); }

bool PictureConverter::prepareSwscale(int format, int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    sws_ = sws_getCachedContext(sws_, srcWidth, srcHeight, AVPixelFormat(format), dstWidth, dstHeight, AV_PIX_FMT_BGRA,
                                swscaleFlags(srcWidth, srcHeight, dstWidth, dstHeight), nullptr, nullptr, nullptr);
    return sws_ != nullptr;
}

void PictureConverter::prepareScaled(int dstWidth, int dstHeight) {
    const size_t cw = size_t(dstWidth + 1) / 2, ch = size_t(dstHeight + 1) / 2;
    const size_t need = size_t(dstWidth) * size_t(dstHeight) + 2 * cw * ch;
    if (scaled_.size() < need) scaled_.resize(need);
}

bool PictureConverter::prepare(int format, int srcWidth, int srcHeight, int dstWidth, int dstHeight) {
    if (format < 0 || !usable(srcWidth, srcHeight) || !usable(dstWidth, dstHeight)) return false;
    if (pictureConverterFor(format, srcWidth, srcHeight, dstWidth, dstHeight) == PictureConverterKind::Swscale)
        return prepareSwscale(format, srcWidth, srcHeight, dstWidth, dstHeight);
    if (dstWidth != srcWidth || dstHeight != srcHeight) prepareScaled(dstWidth, dstHeight);
    return true;
}

bool PictureConverter::convert(const PicturePlanes& src, uint8_t* dst, int dstStride, int dstWidth, int dstHeight) {
    if (!dst || src.format < 0 || !src.data[0] || !usable(src.width, src.height) || !usable(dstWidth, dstHeight) ||
        dstStride < dstWidth * 4)
        return false;
    if (pictureConverterFor(src.format, src.width, src.height, dstWidth, dstHeight) == PictureConverterKind::Libyuv)
        return convertLibyuv(src, dst, dstStride, dstWidth, dstHeight);
    if (!prepareSwscale(src.format, src.width, src.height, dstWidth, dstHeight)) return false;
    uint8_t* planes[4] = {dst, nullptr, nullptr, nullptr};
    int strides[4] = {dstStride, 0, 0, 0};
    return sws_scale(sws_, src.data, src.linesize, 0, src.height, planes, strides) > 0;
}

bool PictureConverter::convertLibyuv(const PicturePlanes& src, uint8_t* dst, int dstStride, int dstWidth,
                                     int dstHeight) {
    if (!src.data[1] || !src.data[2]) return false;
    const libyuv::YuvConstants* matrix = src.format == AV_PIX_FMT_YUVJ420P ? &libyuv::kYuvJPEGConstants
                                                                           : &libyuv::kYuvI601Constants;
    const uint8_t *y = src.data[0], *u = src.data[1], *v = src.data[2];
    int ys = src.linesize[0], us = src.linesize[1], vs = src.linesize[2];
    if (dstWidth != src.width || dstHeight != src.height) {
        // The planes scaled to the shown size first (a quarter of the bytes
        // of the RGB picture), then converted into the target.
        prepareScaled(dstWidth, dstHeight);
        const int cw = (dstWidth + 1) / 2, ch = (dstHeight + 1) / 2;
        uint8_t* sy = scaled_.data();
        uint8_t* su = sy + size_t(dstWidth) * size_t(dstHeight);
        uint8_t* sv = su + size_t(cw) * size_t(ch);
        const bool reduced = dstWidth <= src.width && dstHeight <= src.height;
        if (libyuv::I420Scale(y, ys, u, us, v, vs, src.width, src.height, sy, dstWidth, su, cw, sv, cw, dstWidth,
                              dstHeight, reduced ? libyuv::kFilterBox : libyuv::kFilterBilinear) != 0)
            return false;
        y = sy, u = su, v = sv;
        ys = dstWidth, us = vs = cw;
    }
    return libyuv::I420ToARGBMatrix(y, ys, u, us, v, vs, dst, dstStride, matrix, dstWidth, dstHeight) == 0;
}

}  // namespace engine
