#pragma once
// Where the video output delivers the displayed picture: 32-bit pixels in
// Cairo's ARGB32 layout (bytes B, G, R, A in memory, premultiplied; the
// pictures are opaque), with the picture's absolute time. The view layer
// draws the most recent frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/core/PixelPages.h"

namespace engine {

// The pixels of a picture: a few MB each, made on the video output's thread
// for each clip and dropped with it. They are mapped from the system apart
// from the heap and given back when freed: from the heap they came from the
// output and decoder threads' own arenas, each of which kept a freed clip's
// pictures (about 30 MB) for good, so a player going from clip to clip grew
// by that much at each arena it reached.
template <typename T>
struct MappedAllocator {
    using value_type = T;
    MappedAllocator() = default;
    template <typename U>
    MappedAllocator(const MappedAllocator<U>&) noexcept {}
    T* allocate(size_t n);
    void deallocate(T* p, size_t n) noexcept;
    template <typename U>
    bool operator==(const MappedAllocator<U>&) const noexcept {
        return true;
    }
};

using PixelBuffer = std::vector<uint8_t, MappedAllocator<uint8_t>>;

template <typename T>
T* MappedAllocator<T>::allocate(size_t n) {
    return static_cast<T*>(platform::mapPixels(n * sizeof(T)));
}

template <typename T>
void MappedAllocator<T>::deallocate(T* p, size_t n) noexcept {
    platform::unmapPixels(p, n * sizeof(T));
}

struct VideoFrame {
    int width = 0;
    int height = 0;
    int stride = 0;            // bytes per row
    PixelBuffer pixels;        // stride x height bytes
    double aspect = 0;         // display aspect (width / height) of the source picture
    int64_t absoluteTime = 0;  // ms since local midnight (0 when unknown)
    int64_t date = 0;          // stream time of the picture, microseconds
};

// The decoded pictures a sink is about to get.
struct VideoFormat {
    int width = 0;  // pixels
    int height = 0;
    double aspect = 0;  // display aspect (width / height), pixel shape included
};

class VideoSink {
public:
    virtual ~VideoSink() = default;
    // Size the sink wants pictures of `source` converted to (called on the
    // video output thread, once per picture); 0 x 0 keeps the picture's own
    // size (no scaling).
    virtual void requestedSize(const VideoFormat& source, int* width, int* height) { *width = *height = 0; }
    // Called on the video output thread for every displayed picture. The
    // frame is not written again while anyone holds it.
    virtual void displayFrame(std::shared_ptr<const VideoFrame> frame) = 0;
};

// A sink that keeps the most recent picture and calls an optional callback.
class VideoSinkBuffer : public VideoSink {
public:
    using Callback = std::function<void(const std::shared_ptr<const VideoFrame>&)>;

    // A fixed size for every picture (0 x 0: the picture's own).
    void setRequestedSize(int width, int height);
    std::shared_ptr<const VideoFrame> latestFrame() const;
    uint64_t frameCount() const;

    void requestedSize(const VideoFormat& source, int* width, int* height) override;
    void displayFrame(std::shared_ptr<const VideoFrame> frame) override;

private:
    mutable std::mutex mutex_;
    Callback callback_;
    int width_ = 0, height_ = 0;
    std::shared_ptr<const VideoFrame> latest_;
    uint64_t count_ = 0;
};

// The largest size of the display aspect `aspect` that fits in
// `boxWidth` x `boxHeight` pixels, centred (black bars on the other sides);
// whole pixels, an even width where there is room for one, at least 1 x 1.
// Nothing (0 x 0) for an empty box.
void aspectFitPixels(double aspect, int boxWidth, int boxHeight, int* x, int* y, int* width, int* height);

}  // namespace engine
