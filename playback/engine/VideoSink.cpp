/*
 * Keeps the newest frame, a frame count and the wanted size under one mutex, and passes each frame
 * on to an optional callback.
 */
#include "playback/engine/VideoSink.h"

namespace engine {

void VideoSinkBuffer::setCallback(Callback cb) {
    std::lock_guard<std::mutex> lock(mutex_);
    callback_ = std::move(cb);
}

void VideoSinkBuffer::setRequestedSize(int width, int height) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Zero stands for no wish; the video output then uses the picture's own size.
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

void VideoSinkBuffer::requestedSize(int* width, int* height) {
    std::lock_guard<std::mutex> lock(mutex_);
    *width = width_;
    *height = height_;
}

void VideoSinkBuffer::displayFrame(std::shared_ptr<const VideoFrame> frame) {
    // Copied under the lock but called outside it, so the callback may call this sink's methods
    // without deadlock.
    Callback cb;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        latest_ = frame;
        ++count_;
        cb = callback_;
    }
    if (cb) cb(frame);
}

}  // namespace engine
