/*
 * Holds the latest displayed picture for readers on other threads and works out letterbox
 * rectangles. The output side asks for a size, then hands over each frame. One mutex guards the
 * size, the frame and the count, and readers share the frame by pointer, so no pixels are copied
 * under the lock.
 */
#include "engine/VideoSink.h"

#include <algorithm>
#include <cmath>

namespace engine {

void VideoSinkBuffer::setRequestedSize(int width, int height) {
    std::lock_guard<std::mutex> lock(mutex_);
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
}

std::shared_ptr<const VideoFrame> VideoSinkBuffer::latestFrame() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return latest_;
}

uint64_t VideoSinkBuffer::frameCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

void VideoSinkBuffer::requestedSize(const VideoFormat&, int* width, int* height) {
    std::lock_guard<std::mutex> lock(mutex_);
    *width = width_;
    *height = height_;
}

void VideoSinkBuffer::displayFrame(std::shared_ptr<const VideoFrame> frame) {
    Callback cb;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        latest_ = frame;
        ++count_;
        cb = callback_;
    }
    // Called with the mutex released, so the callback may call latestFrame() without deadlock.
    if (cb) cb(frame);
}

void aspectFitPixels(double aspect, int boxWidth, int boxHeight, int* x, int* y, int* width, int* height) {
    *x = *y = *width = *height = 0;
    if (boxWidth <= 0 || boxHeight <= 0) return;
    // Written as a negation so that NaN is caught too; such an aspect fills the whole box.
    if (!(aspect > 0) || !std::isfinite(aspect)) aspect = double(boxWidth) / double(boxHeight);
    double w = boxWidth, h = boxWidth / aspect;
    // 16:9 in 1000 x 500 first gives 562.5 rows, too many, so the height becomes 500 and the width
    // 888.9.
    if (h > boxHeight) {
        h = boxHeight;
        w = boxHeight * aspect;
    }
    // An even width: swscale's fast paths need one (an odd width costs
    // several times as much to convert), and half a pixel is not seen.
    int even = int(std::lround(w / 2)) * 2;
    // Rounding can pass the box: 101 gives 102, cut back to 100.
    if (even > boxWidth) even -= 2;
    *width = std::max(1, even > 0 ? even : std::min(boxWidth, int(std::lround(w))));
    *height = std::max(1, std::min(boxHeight, int(std::lround(h))));
    *x = (boxWidth - *width) / 2;
    *y = (boxHeight - *height) / 2;
}

}  // namespace engine
