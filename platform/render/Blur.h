#pragma once
// The blur of what lies behind a blurring view: a box blur of ARGB32 pixels,
// three horizontal and vertical passes, and the backdrop blur a view keeps
// (BackdropBlur), which blurs a smaller copy of what lies behind it.

#include <cairo.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {

// The buffers a box blur works in, kept by whoever blurs and reused from
// call to call.
struct BlurScratch {
    std::vector<uint32_t> tmp, pad, out;
    std::vector<uint16_t> sums;
};

// The radius of each of the three passes (a pass of radius 0 is left out).
using BlurRadii = std::array<int, 3>;

// Box blur, three passes of a horizontal and a vertical box, of an ARGB32
// buffer; pixels beyond an edge repeat the edge, and every pass rounds down.
void boxBlur(std::vector<uint32_t>& px, int w, int h, int radius, BlurScratch& scratch);
void boxBlur(std::vector<uint32_t>& px, int w, int h, const BlurRadii& radii, BlurScratch& scratch);

// The ways boxBlur can take, each with the same result: each channel on a
// plane of its own (any radius), or the channels together in the 16-bit
// lanes of SSE2 (radii up to 128).
enum class BlurPath { Planes, Sse2 };
// boxBlur by `path`; false (and `px` untouched) where the build or the
// radius does not allow it.
bool boxBlurWith(BlurPath path, std::vector<uint32_t>& px, int w, int h, int radius, BlurScratch& scratch);
bool boxBlurWith(BlurPath path, std::vector<uint32_t>& px, int w, int h, const BlurRadii& radii, BlurScratch& scratch);

// How a blur of `radius` pixels (three box passes) is made smaller: the
// backdrop's cells of `factor` x `factor` pixels averaged into one, blurred
// by `radii` (in cells), and scaled back up smoothly (bilinear). The factor
// is 4 from a radius of 8 (a blur of 12 points at 2 pixels a point), 2 from
// 4 (at 1 pixel a point), else 1; the radii are those whose passes, with
// the averaging and the scaling, spread a point as far as the full blur
// does (the same standard deviation, within a few percent).
struct ReducedBlur {
    int factor = 1;
    BlurRadii radii{};
};
ReducedBlur reducedBlur(int radius);

// The blur behind one blurring view, tinted, with the buffers it works in
// and its last result: kept by the view (VisualEffectView::blurBuffers) from
// frame to frame, and freed with it. What lies behind is read once from the
// target, averaged into cells (reducedBlur), blurred, tinted and put back
// scaled up; a backdrop whose cells are those of the last drawing is not
// blurred again.
class BackdropBlur {
public:
    // Blurs what is drawn so far in `cr`'s target under `rect` (user space,
    // not turned) as a blur of `radius` pixels would, lays `tint` over it
    // and puts it back within `cr`'s clip. False, with nothing drawn, when
    // the target is not a picture in memory (the tint is then the caller's
    // to lay).
    //
    // `over`: a colour a view lays right over the blur's bounds (drawn next,
    // filling them), laid over the pixels as they are put back, as that
    // fill would lay it; `overLaid` says whether it was (a clip of whole
    // pixels, bounds on whole pixels), when the view's fill is left out.
    bool draw(cairo_t* cr, const Rect& rect, int radius, Color tint, Color over = Color::clear(),
              bool* overLaid = nullptr);
    // How many times the cells were blurred (not taken from the last
    // drawing).
    uint64_t blurs() const { return blurs_; }

private:
    // The cells' geometry and what was laid over them.
    int w_ = 0, h_ = 0, radius_ = 0, factor_ = 0, cellsW_ = 0, cellsH_ = 0;
    BlurRadii radii_{};
    uint32_t tint_ = 0;
    // The colour laid over the pixels put back (premultiplied, 0: none).
    uint32_t over_ = 0;
    bool held_ = false;  // `result_` is that of `last_`
    std::vector<uint32_t> cells_, last_, result_, out_;
    std::vector<uint16_t> sums_, row_, base_, diff_;
    // For each column of the backdrop: the two cells it lies between and
    // the second one's weight in eighths.
    std::vector<int32_t> colA_, colB_;
    std::vector<uint16_t> colWeight_;
    BlurScratch scratch_;
    uint64_t blurs_ = 0;
    void readCells(const unsigned char* data, int stride, int x0, int y0, bool opaque);
    void blurCells(uint32_t tint);
    void scaleUp(int x0, int y0, int x1, int y1, unsigned char* data, int stride, int dx, int dy);
};

}  // namespace platform
