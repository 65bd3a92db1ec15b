// The pixels of the pictures the renderer keeps: a picture made from pages a
// freed picture left is clear as a new one, and a screen-sized picture made
// when its pages were got ready takes no page fault as it is first drawn.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/render/PicturePixels.h"

using namespace platform;

namespace {

long threadPageFaults() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    return r.ru_minflt + r.ru_majflt;
}

// Whether every pixel of the surface is clear (all four bytes zero).
bool clear(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s), w = cairo_image_surface_get_width(s);
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
        const unsigned char* row = data + static_cast<size_t>(y) * stride;
        for (int x = 0; x < w * 4; ++x)
            if (row[x] != 0) return false;
    }
    return true;
}

}  // namespace

TEST(PicturePixels, APictureOnPagesAFreedOneLeftIsClear) {
    // Screen-sized ones (kept pages), one a little smaller (the rows under
    // a bar), and a small one (from the heap).
    const std::vector<std::pair<int, int>> sizes = {{750, 1334}, {750, 1334}, {750, 1206}, {120, 80}};
    for (int round = 0; round < 3; ++round) {
        std::vector<cairo_surface_t*> made;
        for (const auto& [w, h] : sizes) {
            cairo_surface_t* s = createPictureSurface(w, h);
            ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
            EXPECT_EQ(cairo_image_surface_get_width(s), w);
            EXPECT_EQ(cairo_image_surface_get_height(s), h);
            EXPECT_EQ(cairo_image_surface_get_format(s), CAIRO_FORMAT_ARGB32);
            EXPECT_TRUE(clear(s)) << w << "x" << h << " in round " << round;
            cairo_t* cr = cairo_create(s);
            cairo_set_source_rgba(cr, 0.8, 0.1, 0.2, 1);
            cairo_paint(cr);
            cairo_destroy(cr);
            made.push_back(s);
        }
        for (cairo_surface_t* s : made) cairo_surface_destroy(s);
        waitGlobalIdle();
    }
}

TEST(PicturePixels, AScreenSizedPictureGotReadyTakesNoPageFaultAsItIsFirstDrawn) {
    readyPicturePixels(750, 1334);
    waitGlobalIdle();
    for (int i = 0; i < 2; ++i) {
        cairo_surface_t* s = createPictureSurface(750, 1334);
        ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
        const size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(s)) * 1334;
        const long before = threadPageFaults();
        std::memset(cairo_image_surface_get_data(s), 0x7f, bytes);
        // About 980 pages; a few faults are the test's own.
        EXPECT_LT(threadPageFaults() - before, 10) << "picture " << i;
        cairo_surface_destroy(s);
        waitGlobalIdle();
    }
}
