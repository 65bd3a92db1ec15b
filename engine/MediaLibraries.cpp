// The media libraries are opened when the engine first needs them, not when
// the program starts.
//
// Linked in, libavformat and libavcodec bring some 130 shared libraries
// (Debian's builds link every codec's), which the loader would map and
// relocate before main runs, though most screens never show a video. The
// program therefore does not link them: the functions the engine calls are
// defined here, each forwarding to the library's own, found with dlsym in
// the library opened on the first call. The definitions are checked against
// the libraries' headers, so a changed signature fails to compile.
//
// Where a library cannot be opened, every function answers as the library
// does on a failure (no object, an error code), the engine reports the video
// as unplayable and the program goes on.
//
// Opening them takes some 20 ms on a quiet machine and most of a second on
// a busy one. A screen that can play video calls preloadMediaLibraries() as
// it appears, which opens them on a global worker; the libraries are one
// function-local static, so a first call that comes while the worker is
// still opening them waits for it, and they are opened once whoever comes
// first. The worker opens SDL2 too, which the audio output would otherwise
// open at the first play (a program with a window has it open already;
// platform/core/SdlLibrary.cpp).

#include "engine/MediaLibraries.h"

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <type_traits>

#include <SDL.h>

#include "platform/core/Dispatch.h"
#include "engine/Common.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

enum Library { Util, Codec, Format, Scale, Resample, LibraryCount };

// The sonames the headers were built against.
constexpr const char* kSonames[LibraryCount] = {
    "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR),
    "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR),
    "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
    "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
    "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR),
};

struct Libraries {
    void* handle[LibraryCount] = {};

    Libraries() {
        for (int i = 0; i < LibraryCount; ++i) {
            handle[i] = dlopen(kSonames[i], RTLD_NOW | RTLD_LOCAL);
            if (!handle[i]) {
                const char* why = dlerror();
                msg_Err("media", "cannot open %s: %s", kSonames[i], why ? why : "unknown reason");
            }
        }
    }
};

const Libraries& libraries() {
    static const Libraries opened;  // once, by the first caller; others wait for it
    return opened;
}

void* symbol(Library library, const char* name) {
    void* h = libraries().handle[library];
    if (!h) return nullptr;
    void* found = dlsym(h, name);
    if (!found) msg_Err("media", "%s has no %s", kSonames[library], name);
    return found;
}

// What a function answers when its library is missing.
template <typename R>
R unavailable() {
    if constexpr (std::is_void_v<R>) return;
    else if constexpr (std::is_pointer_v<R>) return nullptr;
    else return static_cast<R>(AVERROR(ENOSYS));
}

}  // namespace

void engine::preloadMediaLibraries() {
    static std::once_flag started;
    std::call_once(started, [] {
        // A global worker waits for a thread of the lowest priority that
        // opens them, so that the screen just drawn (and whatever the main
        // thread does next) keeps the processor, and the worker's own
        // priority is never changed; a play that comes meanwhile waits for
        // the opening.
        platform::dispatchGlobal([] {
            std::thread([] {
                ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
                libraries();
                SDL_WasInit(0);  // opens SDL2, nothing more
            }).join();
        });
    });
}

#define KQ_FORWARD(library, R, name, params, args)                                            \
    R name params {                                                                           \
        static const auto real = reinterpret_cast<decltype(&::name)>(symbol(library, #name)); \
        if (!real) return unavailable<R>();                                                   \
        return real args;                                                                     \
    }

extern "C" {

// libavutil
KQ_FORWARD(Util, int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src), (dst, src))
KQ_FORWARD(Util, void, av_channel_layout_default, (AVChannelLayout * layout, int channels), (layout, channels))
KQ_FORWARD(Util, void, av_channel_layout_uninit, (AVChannelLayout * layout), (layout))
KQ_FORWARD(Util, void, av_dict_free, (AVDictionary * *m), (m))
KQ_FORWARD(Util, AVDictionaryEntry*, av_dict_get,
           (const AVDictionary* m, const char* key, const AVDictionaryEntry* prev, int flags), (m, key, prev, flags))
KQ_FORWARD(Util, int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
           (pm, key, value, flags))
KQ_FORWARD(Util, AVFrame*, av_frame_alloc, (void), ())
KQ_FORWARD(Util, void, av_frame_free, (AVFrame * *frame), (frame))
KQ_FORWARD(Util, void, av_frame_unref, (AVFrame * frame), (frame))
KQ_FORWARD(Util, void, av_free, (void* ptr), (ptr))
KQ_FORWARD(Util, void, av_freep, (void* ptr), (ptr))
KQ_FORWARD(Util, void, av_log_set_level, (int level), (level))
KQ_FORWARD(Util, void*, av_malloc, (size_t size), (size))
KQ_FORWARD(Util, int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))
KQ_FORWARD(Util, int64_t, av_rescale_q, (int64_t a, AVRational bq, AVRational cq), (a, bq, cq))

// A layout check answers "not valid" rather than an error code.
int av_channel_layout_check(const AVChannelLayout* layout) {
    static const auto real = reinterpret_cast<decltype(&::av_channel_layout_check)>(
        symbol(Util, "av_channel_layout_check"));
    return real ? real(layout) : 0;
}

// libavcodec
KQ_FORWARD(Codec, int, av_new_packet, (AVPacket * pkt, int size), (pkt, size))
KQ_FORWARD(Codec, AVPacket*, av_packet_alloc, (void), ())
KQ_FORWARD(Codec, void, av_packet_free, (AVPacket * *pkt), (pkt))
KQ_FORWARD(Codec, AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
KQ_FORWARD(Codec, const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))
KQ_FORWARD(Codec, void, avcodec_flush_buffers, (AVCodecContext * ctx), (ctx))
KQ_FORWARD(Codec, void, avcodec_free_context, (AVCodecContext * *ctx), (ctx))
KQ_FORWARD(Codec, int, avcodec_open2, (AVCodecContext * ctx, const AVCodec* codec, AVDictionary** options),
           (ctx, codec, options))
KQ_FORWARD(Codec, AVCodecParameters*, avcodec_parameters_alloc, (void), ())
KQ_FORWARD(Codec, int, avcodec_parameters_copy, (AVCodecParameters * dst, const AVCodecParameters* src), (dst, src))
KQ_FORWARD(Codec, void, avcodec_parameters_free, (AVCodecParameters * *par), (par))
KQ_FORWARD(Codec, int, avcodec_parameters_to_context, (AVCodecContext * ctx, const AVCodecParameters* par), (ctx, par))
KQ_FORWARD(Codec, int, avcodec_receive_frame, (AVCodecContext * ctx, AVFrame* frame), (ctx, frame))
KQ_FORWARD(Codec, int, avcodec_send_packet, (AVCodecContext * ctx, const AVPacket* pkt), (ctx, pkt))

// libavformat
KQ_FORWARD(Format, int, av_find_best_stream,
           (AVFormatContext * ic, enum AVMediaType type, int wanted, int related, const AVCodec** decoder, int flags),
           (ic, type, wanted, related, decoder, flags))
KQ_FORWARD(Format, int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
KQ_FORWARD(Format, int, av_seek_frame, (AVFormatContext * s, int stream, int64_t timestamp, int flags),
           (s, stream, timestamp, flags))
KQ_FORWARD(Format, AVFormatContext*, avformat_alloc_context, (void), ())
KQ_FORWARD(Format, void, avformat_close_input, (AVFormatContext * *s), (s))
KQ_FORWARD(Format, int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options), (ic, options))
KQ_FORWARD(Format, int, avformat_open_input,
           (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt, AVDictionary** options),
           (ps, url, fmt, options))
KQ_FORWARD(Format, AVIOContext*, avio_alloc_context,
           (unsigned char* buffer, int size, int write, void* opaque, int (*read)(void*, uint8_t*, int),
            int (*writePacket)(void*, uint8_t*, int), int64_t (*seek)(void*, int64_t, int)),
           (buffer, size, write, opaque, read, writePacket, seek))
KQ_FORWARD(Format, void, avio_context_free, (AVIOContext * *s), (s))

// libswscale
KQ_FORWARD(Scale, void, sws_freeContext, (struct SwsContext * ctx), (ctx))
KQ_FORWARD(Scale, struct SwsContext*, sws_getCachedContext,
           (struct SwsContext * ctx, int srcW, int srcH, enum AVPixelFormat srcFormat, int dstW, int dstH,
            enum AVPixelFormat dstFormat, int flags, SwsFilter* srcFilter, SwsFilter* dstFilter, const double* param),
           (ctx, srcW, srcH, srcFormat, dstW, dstH, dstFormat, flags, srcFilter, dstFilter, param))
KQ_FORWARD(Scale, int, sws_scale,
           (struct SwsContext * c, const uint8_t* const srcSlice[], const int srcStride[], int srcSliceY, int srcSliceH,
            uint8_t* const dst[], const int dstStride[]),
           (c, srcSlice, srcStride, srcSliceY, srcSliceH, dst, dstStride))

// libswresample
KQ_FORWARD(Resample, int, swr_alloc_set_opts2,
           (struct SwrContext * *ps, AVChannelLayout* outLayout, enum AVSampleFormat outFormat, int outRate,
            AVChannelLayout* inLayout, enum AVSampleFormat inFormat, int inRate, int logOffset, void* logCtx),
           (ps, outLayout, outFormat, outRate, inLayout, inFormat, inRate, logOffset, logCtx))
KQ_FORWARD(Resample, int, swr_convert,
           (struct SwrContext * s, uint8_t** out, int outCount, const uint8_t** in, int inCount),
           (s, out, outCount, in, inCount))
KQ_FORWARD(Resample, void, swr_free, (struct SwrContext * *s), (s))
KQ_FORWARD(Resample, int, swr_get_out_samples, (struct SwrContext * s, int inSamples), (s, inSamples))
KQ_FORWARD(Resample, int, swr_init, (struct SwrContext * s), (s))

}  // extern "C"
