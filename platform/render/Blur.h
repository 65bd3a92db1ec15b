#pragma once
// The blur of what lies behind a blurring view: a box blur of ARGB32 pixels,
// three horizontal and vertical passes, with the last few results kept.

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/ui/Geometry.h"

namespace platform {

// Box blur, three passes of a horizontal and a vertical box, of an ARGB32
// buffer; pixels beyond an edge repeat the edge, and every pass rounds down.
void boxBlur(std::vector<uint32_t>& px, int w, int h, int radius);

// The ways boxBlur can take, each with the same result: each channel on a
// plane of its own (any radius), or the channels together in the 16-bit
// lanes of SSE2 (radii up to 128).
enum class BlurPath { Planes, Sse2 };
// boxBlur by `path`; false (and `px` untouched) where the build or the
// radius does not allow it.
bool boxBlurWith(BlurPath path, std::vector<uint32_t>& px, int w, int h, int radius);

// Blurs what is drawn so far in `cr`'s target under `rect` (user space, not
// turned) by `radius` pixels and puts it back within `cr`'s clip. A backdrop
// that has not changed since an earlier frame (a still screen, a header over
// a plain background) takes the earlier result.
void blurTargetUnder(cairo_t* cr, const Rect& rect, int radius);

}  // namespace platform
