/*
 * Appends lines to the file the environment names, for drawn frames, prepared pages and script
 * steps. The descriptor gFile is all the state: openFromEnvironment() sets it, close() drops it,
 * and while it is -1 the writing functions return before they format anything. Each of them builds
 * its complete line first and then hands it to writeLine().
 */
#include "platform/host/FrameLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

namespace {
int gFile = -1;

void writeLine(const std::string& line) {
    if (gFile < 0) return;
    const char* at = line.data();
    size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(gFile, at, left);
        // A signal came before a byte was taken, so the same bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // a full disk: the frame's line is lost, the program goes on
        // A write may take only part of the line: with 20 of 50 bytes taken, the loop goes on at
        // byte 20 with 30 left.
        at += n;
        left -= static_cast<size_t>(n);
    }
}
}  // namespace

void FrameLog::openFromEnvironment() {
    // Closing first keeps a second call from leaking the earlier descriptor, and leaves the record
    // off when the variable is now unset or empty.
    close();
    const char* file = std::getenv("KQ_FRAME_LOG");
    if (!file || !*file) return;
    // Opened without blocking: a pipe with no reader would otherwise hold
    // the program before its first frame. Only a regular file is written.
    std::string why;
    gFile = ::open(file, O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (gFile < 0) {
        why = std::string("cannot open ") + file + ": " + std::strerror(errno);
    } else if (struct stat st{}; ::fstat(gFile, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = std::string(file) + " is not a regular file";
        ::close(gFile);
        gFile = -1;
    }
    if (gFile < 0) {
        logWarning("KQ_FRAME_LOG: " + why + "; frames are not recorded");
        return;
    }
}

void FrameLog::close() {
    if (gFile >= 0) ::close(gFile);
    gFile = -1;
}

bool FrameLog::on() { return gFile >= 0; }

void FrameLog::frame(double time, const Rect* pixels, double layout, double draw, double upload, uint64_t laid,
                     uint64_t decoded) {
    if (gFile < 0) return;
    char what[64] = "whole";
    if (pixels) {
        std::snprintf(what, sizeof what, "%.0f,%.0f,%.0fx%.0f", pixels->x(), pixels->y(), pixels->width(),
                      pixels->height());
    }
    char line[160];
    // Seconds become milliseconds here: a draw of 0.0042 is written as 4.200.
    std::snprintf(line, sizeof line, "frame %.6f %s %.3f %.3f %.3f %llu %llu\n", time, what, layout * 1e3, draw * 1e3,
                  upload * 1e3, static_cast<unsigned long long>(laid), static_cast<unsigned long long>(decoded));
    writeLine(line);
}

void FrameLog::prepare(double time, double cpu) {
    if (gFile < 0) return;
    char line[80];
    std::snprintf(line, sizeof line, "prepare %.6f %.3f\n", time, cpu * 1e3);
    writeLine(line);
}

void FrameLog::step(double time, const std::string& where, const std::string& step) {
    if (gFile < 0) return;
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "step %.6f ", time);
    // The two texts have no length limit, so they are joined as strings and only the time goes
    // through the fixed buffer.
    writeLine(stamp + where + " " + step + "\n");
}

}  // namespace platform
