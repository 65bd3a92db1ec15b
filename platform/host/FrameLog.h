#pragma once
// The frame record. With KQ_FRAME_LOG=FILE in the environment, the host
// appends a line to FILE for every frame it draws, and the script runner a
// line for every step it starts, so that a run reads as the frames of each
// step:
//
//   frame TIME WHAT LAYOUT DRAW UPLOAD LAID DECODED
//   prepare TIME MS
//   step TIME SCRIPT:LINE STEP
//
// TIME is the program's monotonic clock in seconds; WHAT is `whole` (the
// whole screen was drawn) or the rectangle drawn, in pixels, `X,Y,WxH`;
// LAYOUT, DRAW and UPLOAD are the main thread's CPU time, in milliseconds,
// of laying the windows out, of drawing, and of handing the picture to the
// window (0 headless); LAID is the number of views laid out in the frame
// and DECODED the number of pictures decoded in it. A `prepare` line is a
// page got ready before it is shown or slides in (laid out, its pictures
// decoded, drawn into its picture), outside any frame: MS is its main
// thread's CPU time. Each line is written as it happens (one write). The
// record is off, and costs nothing, when the variable is unset or empty; a
// file that cannot be opened is said once in the log and the record stays
// off.

#include <cstdint>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {

class FrameLog {
public:
    // Opens the file KQ_FRAME_LOG names (closing one open before); the
    // record is off when it is unset, empty or cannot be opened.
    static void openFromEnvironment();
    static void close();
    static bool on();
    // A drawn frame; `pixels` is null when the whole screen was drawn.
    // Times in seconds.
    static void frame(double time, const Rect* pixels, double layout, double draw, double upload, uint64_t laid,
                      uint64_t decoded);
    static void prepare(double time, double cpu);
    static void step(double time, const std::string& where, const std::string& step);
};

}  // namespace platform
