// Picture operations on pixels: the box blur and the fit to the screen.

#include <algorithm>
#include <cmath>

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/ui/Image.h"

using platform::Image;
using platform::ImagePtr;

namespace {

// One pass of a box blur along rows (or columns), edges extended.
std::vector<uint32_t> boxPass(const std::vector<uint32_t>& in, int w, int h, int box, bool rows) {
    // The result goes to a second buffer, because the window still needs the unblurred values of
    // pixels already passed.
    std::vector<uint32_t> out(in.size());
    int half = box / 2;
    int lines = rows ? h : w;
    int length = rows ? w : h;
    // Reads a pixel by line and position, whichever way the pass runs. Positions beyond either end
    // give the edge pixel, so the window may hang over the border.
    auto at = [&](int line, int i) -> uint32_t {
        i = std::clamp(i, 0, length - 1);
        return rows ? in[static_cast<size_t>(line) * w + i] : in[static_cast<size_t>(i) * w + line];
    };
    for (int line = 0; line < lines; ++line) {
        long sum[4] = {0, 0, 0, 0};
        // The window holds 2 * half + 1 pixels, which equals `box` only when `box` is odd. The
        // division below relies on that.
        for (int k = -half; k <= half; ++k) {
            uint32_t p = at(line, k);
            for (int c = 0; c < 4; ++c) sum[c] += (p >> (c * 8)) & 0xFF;
        }
        for (int i = 0; i < length; ++i) {
            uint32_t v = 0;
            for (int c = 0; c < 4; ++c) v |= static_cast<uint32_t>(sum[c] / box) << (c * 8);
            if (rows) {
                out[static_cast<size_t>(line) * w + i] = v;
            } else {
                out[static_cast<size_t>(i) * w + line] = v;
            }
            // The window slides by one pixel, so the cost per pixel does not grow with the box.
            // With box 5, going from pixel 3 to 4 drops pixel 1 and adds pixel 6.
            uint32_t leaving = at(line, i - half);
            uint32_t entering = at(line, i + half + 1);
            for (int c = 0; c < 4; ++c) {
                sum[c] += static_cast<long>((entering >> (c * 8)) & 0xFF) -
                          static_cast<long>((leaving >> (c * 8)) & 0xFF);
            }
        }
    }
    return out;
}

}  // namespace

ImagePtr KQUtility::blurryImage(const ImagePtr& image, double blur) {
    if (!image || image->pixelWidth() <= 0 || image->pixelHeight() <= 0) return nullptr;
    // A strength outside 0 to 1 is replaced by 0.9, not clamped to the nearer end.
    if (blur < 0 || blur > 1) blur = 0.9;
    int box = static_cast<int>(blur * 100);
    // A strength of 0.5 gives 50 and then 51, while 51 stays 51. Strength 0 gives a box of 1,
    // which leaves the pixels as they are.
    box = box - (box % 2) + 1;  // odd: an even size gets one added
    int w = image->pixelWidth();
    int h = image->pixelHeight();
    std::vector<uint32_t> pixels(image->pixels(), image->pixels() + static_cast<size_t>(w) * h);
    // The second pass works on the result of the first, so together they average over a square of
    // box x box pixels.
    pixels = boxPass(pixels, w, h, box, true);
    pixels = boxPass(pixels, w, h, box, false);
    return Image::fromPixels(w, h, std::move(pixels), image->scale());
}

ImagePtr KQUtility::imageByScalingToSize(platform::Size size, const ImagePtr& image) {
    if (!image) return image;
    auto screen = platform::Device::screenSize();
    platform::Size own = image->size();
    // A picture that already covers the screen both ways is returned as it is, whatever `size`
    // asks for.
    if (own.width >= screen.width && own.height >= screen.height) return image;
    // Keeps the divisions below from dividing by zero and the output from having no pixels.
    if (own.width <= 0 || own.height <= 0 || size.width < 1 || size.height < 1) return image;
    // Fitted to the screen width, or to its height when that falls short.
    double drawW = screen.width;
    // The picture covers the screen with its proportions kept. On a 375 x 667 screen a 300 x 300
    // picture first gets height 375, which falls short, so it is drawn 667 x 667.
    double drawH = own.height * screen.width / own.width;
    if (drawH < screen.height) {
        drawH = screen.height;
        drawW = own.width * screen.height / own.height;
    }
    int w = static_cast<int>(std::lround(size.width));
    int h = static_cast<int>(std::lround(size.height));
    // Drawing starts at the top left: what goes beyond `size` is cut off, and what the picture
    // does not reach stays zero.
    std::vector<uint32_t> out(static_cast<size_t>(w) * h, 0);
    int sw = image->pixelWidth();
    int sh = image->pixelHeight();
    for (int y = 0; y < h && y < drawH; ++y) {
        // Takes the nearest source pixel, measured from the middle of the target pixel. The
        // minimum keeps rounding from stepping past the last row.
        int sy = std::min(sh - 1, static_cast<int>((y + 0.5) * sh / drawH));
        for (int x = 0; x < w && x < drawW; ++x) {
            int sx = std::min(sw - 1, static_cast<int>((x + 0.5) * sw / drawW));
            out[static_cast<size_t>(y) * w + x] = image->pixels()[static_cast<size_t>(sy) * sw + sx];
        }
    }
    auto scaled = Image::fromPixels(w, h, std::move(out), 1);
    return scaled ? scaled : image;
}

ImagePtr KQUtility::getCurrentBgImage() {
    auto screen = platform::Device::screenSize();
    return imageByScalingToSize({screen.width, screen.height}, Image::named("bg.png"));
}
