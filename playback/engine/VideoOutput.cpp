/*
 * Shows queued pictures at their due time: a worker thread takes them one by one, waits on the
 * shared clock, converts each to BGRA and passes it to the sink. PutPicture() blocks producers
 * while the queue is full. Flush() empties the queue and raises flush_gen_, by which a blocked
 * producer and a picture already waiting for its time both learn that they are stale. lock_ guards
 * the queue, the generation and the busy and exit flags.
 */
#include "playback/engine/Internal.h"

#include <chrono>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

// Frames handed to the sink come back here when the sink lets them go, so
// a playing output reuses a few buffers instead of allocating each picture.
struct vout_thread_t::FramePool {
    std::mutex lock;
    std::vector<std::unique_ptr<VideoFrame>> free;
};

vout_thread_t::vout_thread_t(input_clock_t* clock, std::shared_ptr<VideoSink> sink)
    : clock_(clock), sink_(std::move(sink)), pool_(std::make_shared<FramePool>()) {
    thread_ = std::thread([this] { Thread(); });
}

vout_thread_t::~vout_thread_t() {
    {
        // Set under the lock, so the thread can't test exit_ and then miss the notification. It
        // may instead be waiting inside the clock, hence the Wake() as well. The join must come
        // before sws_ is freed, because Display() uses it.
        std::lock_guard<std::mutex> l(lock_);
        exit_ = true;
    }
    cv_.notify_all();
    clock_->Wake();
    if (thread_.joinable()) thread_.join();
    sws_freeContext(sws_);
}

// False means the picture was dropped: on exit, on cancellation, or when a Flush() came after the
// call began. cancelled runs with lock_ held, so it must not call a method here that takes that
// lock.
bool vout_thread_t::PutPicture(picture_ptr pic, const std::function<bool()>& cancelled) {
    std::unique_lock<std::mutex> l(lock_);
    const uint64_t gen = flush_gen_;
    while (queue_.size() >= kQueueSize) {
        if (exit_ || gen != flush_gen_ || (cancelled && cancelled())) return false;
        // The timeout lets cancelled be polled, since nothing here notifies cv_ when its answer
        // changes.
        cv_.wait_for(l, std::chrono::milliseconds(20));
    }
    // A flush also ends the loop by making room, so the generation is tested again before a stale
    // picture can enter.
    if (exit_ || gen != flush_gen_) return false;
    queue_.push_back(std::move(pic));
    l.unlock();
    cv_.notify_all();
    return true;
}

void vout_thread_t::Flush() {
    std::deque<picture_ptr> dropped;
    {
        std::lock_guard<std::mutex> l(lock_);
        dropped.swap(queue_);
        ++flush_gen_;
    }
    cv_.notify_all();
    clock_->Wake();
}

void vout_thread_t::Wake() {
    cv_.notify_all();
    clock_->Wake();
}

bool vout_thread_t::IsEmpty() const {
    std::lock_guard<std::mutex> l(lock_);
    return queue_.empty() && !busy_;
}

picture_ptr vout_thread_t::ThreadDisplayPreparePicture() {
    std::lock_guard<std::mutex> l(lock_);
    // A flush can empty the queue between the wait in Thread() and this lock.
    if (queue_.empty()) return nullptr;
    picture_ptr pic = std::move(queue_.front());
    queue_.pop_front();
    // Set in the same locked step as the pop, so IsEmpty() can't see a gap between queue and
    // display.
    busy_ = true;
    // Taken for display: its time is the output's, even when the picture
    // turns out to be too late and is thrown away.
    i_abs_time.store(pic->i_abs_time);
    return pic;
}

void vout_thread_t::Thread() {
    for (;;) {
        picture_ptr pic;
        uint64_t gen;
        {
            std::unique_lock<std::mutex> l(lock_);
            cv_.wait(l, [&] { return exit_ || !queue_.empty(); });
            if (exit_) return;
            gen = flush_gen_;
        }
        pic = ThreadDisplayPreparePicture();
        cv_.notify_all();  // room in the queue
        if (!pic) continue;
        auto cancelled = [&] {
            std::lock_guard<std::mutex> l(lock_);
            return exit_ || gen != flush_gen_;
        };
        bool shown = false;
        // A clock reset voids the computed time, so the wait starts over; a break leaves with the
        // picture either shown or dropped.
        for (;;) {
            if (!clock_->WaitRunning(cancelled, pic->date)) break;
            mtime_t sys = clock_->ToSystem(pic->date);
            if (sys == VLC_TS_INVALID) continue;
            // With nothing queued behind it, even a late picture is shown.
            bool more;
            {
                std::lock_guard<std::mutex> l(lock_);
                more = !queue_.empty();
            }
            // Lateness test: a late picture with a newer one behind it goes.
            if (more && !clock_->IsPaused() && sys < mdate() - kLateThreshold) {
                i_lost.fetch_add(1);
                break;
            }
            if (!clock_->IsPaused() && sys > mdate() + kFutureBound) {
                msg_Warn("vout", "picture too far in the future, dropped");
                i_lost.fetch_add(1);
                break;
            }
            auto w = clock_->WaitUntil(pic->date, 0, cancelled);
            if (w == input_clock_t::Wait::Cancelled) break;
            if (w == input_clock_t::Wait::Reset) continue;
            shown = true;
            break;
        }
        if (shown) {
            Display(pic.get());
            i_displayed.fetch_add(1);
        }
        pic.reset();
        {
            std::lock_guard<std::mutex> l(lock_);
            busy_ = false;
        }
        cv_.notify_all();
    }
}

void vout_thread_t::Display(picture_t* pic) {
    if (!sink_ || !pic->frame) return;
    AVFrame* f = pic->frame;
    if (f->width <= 0 || f->height <= 0) return;
    int dw = 0, dh = 0;
    sink_->requestedSize(&dw, &dh);
    if (dw <= 0 || dh <= 0) {
        dw = f->width;
        dh = f->height;
    }
    // The context is reused while sizes and format stay the same. Equal sizes need no
    // interpolation, so point sampling is enough.
    sws_ = sws_getCachedContext(sws_, f->width, f->height, AVPixelFormat(f->format), dw, dh, AV_PIX_FMT_BGRA,
                                (dw == f->width && dh == f->height) ? SWS_POINT : SWS_BILINEAR, nullptr, nullptr,
                                nullptr);
    if (!sws_) return;

    std::unique_ptr<VideoFrame> vf;
    {
        std::lock_guard<std::mutex> l(pool_->lock);
        if (!pool_->free.empty()) {
            vf = std::move(pool_->free.back());
            pool_->free.pop_back();
        }
    }
    if (!vf) vf = std::make_unique<VideoFrame>();
    vf->width = dw;
    vf->height = dh;
    vf->stride = dw * 4;
    // A reused buffer of the same size needs no new allocation; 1920 x 1080 takes 7680 x 1080 =
    // 8294400 bytes.
    vf->pixels.resize(size_t(vf->stride) * size_t(dh));
    vf->absoluteTime = pic->i_abs_time;
    vf->date = pic->date;
    uint8_t* dst[4] = {vf->pixels.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {vf->stride, 0, 0, 0};
    if (sws_scale(sws_, f->data, f->linesize, 0, f->height, dst, dstStride) <= 0) return;

    // Weak, because a frame may outlive the output: its deleter then just frees it, as it does
    // when three buffers are already idle.
    std::weak_ptr<FramePool> weakPool = pool_;
    std::shared_ptr<const VideoFrame> shared(vf.release(), [weakPool](const VideoFrame* p) {
        std::unique_ptr<VideoFrame> owned(const_cast<VideoFrame*>(p));
        if (auto pool = weakPool.lock()) {
            std::lock_guard<std::mutex> l(pool->lock);
            if (pool->free.size() < 3) pool->free.push_back(std::move(owned));
        }
    });
    sink_->displayFrame(std::move(shared));
}

}  // namespace engine
