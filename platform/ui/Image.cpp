/*
 * Builds images as arrays of 32-bit pixels, alpha in the top byte and colours premultiplied, and
 * reads them back. An image either shares a finished array or is deferred, with a size and a
 * function that pixelData() runs on first use. Copies with other caps or scale share that pixel
 * source. A locked registry tells whether a deferred image is decoded without starting the
 * decoding.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/ScreenChanges.h"

namespace platform {

namespace {
// Half-transparent red shows the rounding: 0.5 * 255 is 127.5, which lround takes to 128, so alpha
// and red are both 0x80 and the result is 0x80800000.
uint32_t premultiplied(Color c) {
    double a = std::clamp(c.a, 0.0, 1.0);
    auto ch = [&](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
    return (static_cast<uint32_t>(std::lround(a * 255)) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}
}  // namespace

Image::Image(int w, int h, std::shared_ptr<const std::vector<uint32_t>> pixels, double scale)
    : pixelWidth_(w), pixelHeight_(h), scale_(scale > 0 ? scale : 1), pixels_(std::move(pixels)) {}

// Shared by the copies of a deferred image (caps, scale), so the pixels are
// made once.
struct Image::Deferred {
    std::once_flag once;
    // Set once the pixels are made; the registry below reads it.
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    std::function<ImagePtr()> decode;
    ImagePtr decoded;
    std::vector<uint32_t> blank;
};

namespace {
std::atomic<uint64_t> gMainThreadDecodes{0};

// The deferred images by what their copies share (their renderer cache's
// slot), with whether their pixels are made; an image not found here is
// not deferred.
struct DeferredRegistry {
    std::mutex mutex;
    // Weak, so that the registry does not keep the flags of discarded images alive.
    std::unordered_map<const void*, std::weak_ptr<std::atomic<bool>>> done;
    size_t added = 0;
};
DeferredRegistry& registry() {
    static DeferredRegistry r;
    return r;
}
}  // namespace

uint64_t picturesDecodedOnMainThread() { return gMainThreadDecodes.load(std::memory_order_relaxed); }

const void* imageDecodeKey(const Image& image) { return &image.rendererCache(); }

bool imageIsDecoded(const Image& image) {
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto it = r.done.find(imageDecodeKey(image));
    if (it == r.done.end()) return true;
    auto done = it->second.lock();
    // The flag has gone with its image, so the entry is stale; the key is an address, which a
    // later image may have taken over.
    if (!done) {
        r.done.erase(it);
        return true;
    }
    return done->load(std::memory_order_acquire);
}

ImagePtr Image::deferred(int w, int h, double scale, std::function<ImagePtr()> decode) {
    // The size is promised before decoding; pixelData() rejects a decoded image of another size.
    if (w <= 0 || h <= 0 || !decode) return nullptr;
    auto img = std::make_shared<Image>(w, h, nullptr, scale);
    img->deferred_ = std::make_shared<Deferred>();
    img->deferred_->decode = std::move(decode);
    auto& r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.done[imageDecodeKey(*img)] = img->deferred_->done;
    // Now and then the entries of images gone are let go.
    if (++r.added % 1024 == 0)
        for (auto it = r.done.begin(); it != r.done.end();)
            it = it->second.expired() ? r.done.erase(it) : std::next(it);
    return img;
}

const std::vector<uint32_t>& Image::pixelData() const {
    if (!deferred_) return *pixels_;
    Deferred& d = *deferred_;
    // Other threads arriving during the decoding wait here until it finishes. If decode throws,
    // the next caller tries again, since call_once counts only a normal return.
    std::call_once(d.once, [&] {
        if (RunLoop::main().isMainThread()) gMainThreadDecodes.fetch_add(1, std::memory_order_relaxed);
        ImagePtr made = d.decode();
        d.decode = nullptr;  // lets go of what it held (the file's bytes)
        // A mismatched size counts as failure, because callers index by the size given at
        // creation; the blank pixels keep those indexes valid.
        if (made && made->pixelWidth() == pixelWidth_ && made->pixelHeight() == pixelHeight_) {
            // The decoded image may be deferred itself; making its pixels now keeps the flag below
            // truthful.
            made->pixelData();
            d.decoded = std::move(made);
        } else {
            logWarning("picture cannot be decoded: " + (name_.empty() ? std::string("(unnamed)") : name_));
            d.blank.assign(static_cast<size_t>(pixelWidth_) * pixelHeight_, 0);
        }
        // Set after a failure too, as the blank pixels are then final. The release pairs with the
        // acquire in imageIsDecoded().
        d.done->store(true, std::memory_order_release);
    });
    return d.decoded ? d.decoded->pixelData() : d.blank;
}

ImagePtr Image::fromPixels(int w, int h, std::vector<uint32_t> pixels, double scale) {
    // The cast makes the product a size_t, so large sizes do not overflow int. Surplus pixels are
    // accepted.
    if (w <= 0 || h <= 0 || pixels.size() < static_cast<size_t>(w) * h) return nullptr;
    return std::make_shared<Image>(w, h, std::make_shared<const std::vector<uint32_t>>(std::move(pixels)), scale);
}

ImagePtr Image::withColor(Color color, Size size) {
    int w = std::max(1, static_cast<int>(std::ceil(size.width)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height)));
    return fromPixels(w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, premultiplied(color)));
}

ImagePtr Image::withGradient(const std::vector<Color>& colors, Size size, bool vertical) {
    if (colors.empty()) return nullptr;
    int w = std::max(1, static_cast<int>(std::ceil(size.width)));
    int h = std::max(1, static_cast<int>(std::ceil(size.height)));
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    int n = vertical ? h : w;
    for (int i = 0; i < n; ++i) {
        double t = n > 1 ? double(i) / (n - 1) : 0;
        double pos = t * (colors.size() - 1);
        // With three colours over five rows, row 1 has pos 0.5, halfway between the first two; row
        // 4 has pos 2, the last colour, with no next one to mix.
        size_t k = std::min(colors.size() - 1, static_cast<size_t>(pos));
        Color c = k + 1 < colors.size() ? colors[k].mix(colors[k + 1], pos - k) : colors[k];
        uint32_t v = premultiplied(c);
        if (vertical)
            std::fill(px.begin() + static_cast<size_t>(i) * w, px.begin() + static_cast<size_t>(i + 1) * w, v);
        else
            for (int y = 0; y < h; ++y) px[static_cast<size_t>(y) * w + i] = v;
    }
    return fromPixels(w, h, std::move(px));
}

Color Image::pixelColor(int px, int py) const {
    if (px < 0 || py < 0 || px >= pixelWidth_ || py >= pixelHeight_) return Color::clear();
    uint32_t v = pixelData()[static_cast<size_t>(py) * pixelWidth_ + px];
    double a = (v >> 24) / 255.0;
    // Returning here avoids a division by zero below, where the premultiplication is undone.
    if (a <= 0) return Color::clear();
    return {((v >> 16) & 0xff) / 255.0 / a, ((v >> 8) & 0xff) / 255.0 / a, (v & 0xff) / 255.0 / a, a};
}

bool Image::isClear() const {
    const auto& px = pixelData();
    return std::all_of(px.begin(), px.end(), [](uint32_t v) { return (v >> 24) == 0; });
}

ImagePtr Image::resizableImage(EdgeInsets capInsets) const {
    auto img = std::make_shared<Image>(*this);
    img->capInsets_ = capInsets;
    return img;
}

ImagePtr Image::stretchableImage(int leftCapWidth, int topCapHeight) const {
    // The phone's rule: the middle is one point wide (or high), right and
    // bottom caps take the rest.
    Size s = size();
    // With a width of 20 and a left cap of 9, the right cap is 10 and one point is left to
    // stretch. A left cap of 0 gives no right cap either, so the whole width stretches.
    double right = leftCapWidth > 0 ? std::max(0.0, s.width - leftCapWidth - 1) : 0;
    double bottom = topCapHeight > 0 ? std::max(0.0, s.height - topCapHeight - 1) : 0;
    return resizableImage(EdgeInsets(topCapHeight, leftCapWidth, bottom, right));
}

ImagePtr Image::withScale(double scale) const {
    auto img = std::make_shared<Image>(*this);
    img->scale_ = scale > 0 ? scale : 1;
    return img;
}

}  // namespace platform
