#include "engine/Internal.h"

#include <pthread.h>

#include <chrono>
#include <cstring>

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/imgutils.h>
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
    thread_ = std::thread([this] {
        pthread_setname_np(pthread_self(), "kq-video-out");
        Thread();
    });
}

vout_thread_t::~vout_thread_t() {
    {
        std::lock_guard<std::mutex> l(lock_);
        exit_ = true;
    }
    cv_.notify_all();
    clock_->Wake();
    if (thread_.joinable()) thread_.join();
}

bool vout_thread_t::PutPicture(picture_ptr pic, const std::function<bool()>& cancelled) {
    if (pic && pic->frame && sink_) {
        pic->converted = Convert(pic.get());
        av_frame_free(&pic->frame);
    }
    std::unique_lock<std::mutex> l(lock_);
    const uint64_t gen = flush_gen_;
    // A full queue is refilled once half of it has been shown: the decoder
    // works in short bursts and sleeps in between, instead of waking for
    // every picture. Flush, exit and cancellation all notify; the time-out
    // only bounds a missed one.
    if (queue_.size() >= kQueueSize) {
        for (;;) {
            if (exit_ || gen != flush_gen_ || (cancelled && cancelled())) return false;
            if (queue_.size() <= kQueueSize / 2) break;
            cv_.wait_for(l, std::chrono::milliseconds(250));
        }
    }
    // A flush may have come while the picture was converted: a picture
    // decoded before it (from before a seek) is not shown after it.
    if (exit_ || gen != flush_gen_ || (cancelled && cancelled())) return false;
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
        shown_since_flush_ = false;
    }
    cv_.notify_all();
    clock_->Wake();
}

void vout_thread_t::Prepare(int width, int height, int format, int sarNum, int sarDen) {
    {
        std::lock_guard<std::mutex> l(lock_);
        prepare_ = true;
        prep_w_ = width;
        prep_h_ = height;
        prep_fmt_ = format;
        prep_sar_num_ = sarNum;
        prep_sar_den_ = sarDen;
    }
    cv_.notify_all();
}

namespace {
// The largest picture the output converts to (a sink asking for more gets
// the picture's own size).
constexpr int kMaxTarget = 8192;

VideoFormat FormatOf(int width, int height, int sarNum, int sarDen) {
    VideoFormat f;
    f.width = width;
    f.height = height;
    double shape = sarNum > 0 && sarDen > 0 ? double(sarNum) / double(sarDen) : 1.0;
    if (!(shape > 0.05 && shape < 20)) shape = 1.0;  // broken streams
    f.aspect = height > 0 ? double(width) * shape / double(height) : 0;
    return f;
}
}  // namespace

bool vout_thread_t::TargetSize(const VideoFormat& source, int format, int* dw, int* dh) {
    if (!sink_ || source.width <= 0 || source.height <= 0 || format < 0) return false;
    *dw = *dh = 0;
    sink_->requestedSize(source, dw, dh);
    if (*dw <= 0 || *dh <= 0 || *dw > kMaxTarget || *dh > kMaxTarget) {
        *dw = source.width;
        *dh = source.height;
    }
    return true;
}

void vout_thread_t::DoPrepare(int width, int height, int format, int sarNum, int sarDen) {
    int dw = 0, dh = 0;
    std::lock_guard<std::mutex> conv(conv_lock_);
    if (!TargetSize(FormatOf(width, height, sarNum, sarDen), format, &dw, &dh)) return;
    if (!converter_.prepare(format, width, height, dw, dh)) return;
    // Two buffers touched once, so the first pictures meet no page faults.
    std::lock_guard<std::mutex> l(pool_->lock);
    while (pool_->free.size() < 2) {
        auto vf = std::make_unique<VideoFrame>();
        vf->pixels.resize(size_t(dw) * 4 * size_t(dh));
        pool_->free.push_back(std::move(vf));
    }
}

void vout_thread_t::Wake() {
    // Taking the lock orders this after a waiter's last look at its
    // cancellation, so the notification cannot fall between look and wait.
    { std::lock_guard<std::mutex> l(lock_); }
    cv_.notify_all();
    clock_->Wake();
}

bool vout_thread_t::IsEmpty() const {
    std::lock_guard<std::mutex> l(lock_);
    return queue_.empty() && !busy_;
}

bool vout_thread_t::ShownSinceFlush() const {
    std::lock_guard<std::mutex> l(lock_);
    return shown_since_flush_;
}

picture_ptr vout_thread_t::ThreadDisplayPreparePicture(uint64_t* gen) {
    std::lock_guard<std::mutex> l(lock_);
    // The flush generation the picture belongs to, taken with it: read
    // apart, a flush in between left the first picture after it with the
    // generation before, cancelled as soon as taken.
    if (gen) *gen = flush_gen_;
    if (queue_.empty()) return nullptr;
    picture_ptr pic = std::move(queue_.front());
    queue_.pop_front();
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
            cv_.wait(l, [&] { return exit_ || !queue_.empty() || prepare_; });
            if (exit_) return;
            if (prepare_ && queue_.empty()) {
                prepare_ = false;
                int w = prep_w_, h = prep_h_, f = prep_fmt_, sn = prep_sar_num_, sd = prep_sar_den_;
                l.unlock();
                DoPrepare(w, h, f, sn, sd);
                continue;
            }
            prepare_ = false;
        }
        pic = ThreadDisplayPreparePicture(&gen);
        cv_.notify_all();  // room in the queue (the decoder waits for half of it)
        if (!pic) continue;
        auto cancelled = [&] {
            std::lock_guard<std::mutex> l(lock_);
            return exit_ || gen != flush_gen_;
        };
        bool shown = false;
        for (;;) {
            if (!clock_->WaitRunning(cancelled, pic->date)) break;
            mtime_t sys = clock_->ToSystem(pic->date);
            if (sys == VLC_TS_INVALID) continue;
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
        if (shown) Display(pic.get());
        pic.reset();
        {
            std::lock_guard<std::mutex> l(lock_);
            // A picture of the place before a flush that came while it was
            // handed over does not count as shown for the new place.
            if (shown && gen == flush_gen_) shown_since_flush_ = true;
            if (shown) i_displayed.fetch_add(1);
            busy_ = false;
        }
        cv_.notify_all();
    }
}

void vout_thread_t::Display(picture_t* pic) {
    if (!sink_) return;
    std::shared_ptr<const VideoFrame> frame = pic->converted ? pic->converted : Convert(pic);
    if (frame) sink_->displayFrame(std::move(frame));
}

std::shared_ptr<const VideoFrame> vout_thread_t::Convert(const picture_t* pic) {
    if (!sink_ || !pic->frame) return nullptr;
    AVFrame* f = pic->frame;
    VideoFormat source = FormatOf(f->width, f->height, f->sample_aspect_ratio.num, f->sample_aspect_ratio.den);
    std::lock_guard<std::mutex> conv(conv_lock_);
    int dw = 0, dh = 0;
    if (!TargetSize(source, f->format, &dw, &dh)) return nullptr;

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
    vf->pixels.resize(size_t(vf->stride) * size_t(dh));
    vf->aspect = source.aspect;
    vf->absoluteTime = pic->i_abs_time;
    vf->date = pic->date;
    PicturePlanes planes;
    planes.format = f->format;
    planes.width = f->width;
    planes.height = f->height;
    for (int i = 0; i < 4; ++i) {
        planes.data[i] = f->data[i];
        planes.linesize[i] = f->linesize[i];
    }
    if (!converter_.convert(planes, vf->pixels.data(), vf->stride, dw, dh)) return nullptr;

    // Back to the pool when the last holder lets it go: the queue, the
    // sink and the view drawing it can hold up to kQueueSize + 3.
    std::weak_ptr<FramePool> weakPool = pool_;
    return std::shared_ptr<const VideoFrame>(vf.release(), [weakPool](const VideoFrame* p) {
        std::unique_ptr<VideoFrame> owned(const_cast<VideoFrame*>(p));
        if (auto pool = weakPool.lock()) {
            std::lock_guard<std::mutex> l(pool->lock);
            if (pool->free.size() < kQueueSize + 3) pool->free.push_back(std::move(owned));
        }
    });
}

}  // namespace engine
