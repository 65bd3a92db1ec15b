/*
 * Turns queued compressed blocks into dated pictures and sound, on one thread per decoder.
 * input_DecoderDecode fills the fifo; DecoderThread empties it, feeds the codec through SendPacket
 * and passes the frames to the video output or to PlayAudioFrame. dec->lock guards the fifo, the
 * drain and busy flags and the preroll end, while b_exit and flush_gen are atomics that
 * Cancelled() reads to cut blocking waits short. Callers only ask for a flush or a drain: the
 * codec's part of it runs on the decoder thread, so the codec context is not used by two threads
 * at once.
 */
#include "engine/Internal.h"

#include <pthread.h>

#include <algorithm>
#include <climits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/mathematics.h>
#include <libswresample/swresample.h>
}

namespace engine {

decoder_t::decoder_t() = default;

decoder_t::~decoder_t() {
    avcodec_free_context(&ctx);
    swr_free(&swr);
}

// True from the moment DecoderFlush raises flush_gen until the decoder thread takes up the new
// value, so work begun before the flush gives up its waits.
bool decoder_t::Cancelled() { return b_exit.load() || flush_gen.load() != seen_flush_gen; }

// ---------------------------------------------------------------- absolute time

void UpdateBlockPTS(decoder_t* dec, const block_t* block) {
    if (!dec || !block) {
        msg_Warn("decoder", "Cannot update pts dec %p block %p", (void*)dec, (const void*)block);
        return;
    }
    // The key must equal the date its picture will get. Both come from ConvertStreamTs with the
    // same time base and start, so DecoderStampAbsTime can compare them exactly.
    mtime_t key = block->i_pts != VLC_TS_INVALID ? block->i_pts : block->i_dts;
    dec->abs_time_ring[size_t(dec->i_abs_time_index)] = {key, block->i_abs_time};
    dec->i_abs_time_index = (dec->i_abs_time_index + 1) % decoder_t::kRingSize;
}

void DecoderStampAbsTime(decoder_t* dec, picture_t* pic) {
    int64_t match = -123;
    int64_t smallest = INT64_MAX;
    for (int i = decoder_t::kRingSize - 1; i >= 0; --i) {
        const auto& slot = dec->abs_time_ring[size_t(i)];
        if (slot.first == pic->date) match = slot.second;
        smallest = std::min(smallest, slot.second);
    }
    // A match is never below the smallest value, so it wins. Without one, -123 loses to the
    // smallest time in the ring, which is 0 while any slot is still unfilled.
    pic->i_abs_time = std::max(match, smallest);
}

// ---------------------------------------------------------------- start-up skip

void DecoderStartSkipBlock(decoder_t* dec, const block_t* block) {
    // Counts how many first outputs to drop: one for the first block, and one more for each block
    // among the first 60 with a dts of 4 or less, undated ones (0) included. Blocks with dts 1,
    // 40001 and 80001 give a skip of 1.
    if (block && (dec->i_start_skip == 0 || block->i_dts <= 4) && dec->i_blocks_seen <= 59) dec->i_start_skip += 1;
    dec->i_blocks_seen += 1;
}

void DecoderStartSkipFlush(decoder_t* dec) {
    // The skip is for the stream's first pictures: a flush (a seek) throws
    // away the ones it was still owed for, and the next block is the first
    // of the new place, not of the stream. Owed, it took the first picture
    // of the place sought. Blocks decoding at the start still count.
    dec->i_start_skip = std::max(dec->i_start_skip, 1);
    dec->i_start_skipped = dec->i_start_skip;
}

bool DecoderStartSkipOutput(decoder_t* dec) {
    // Each call that returns true uses up one owed skip, so call it once per output and only for
    // outputs that would otherwise be played.
    if (dec->i_start_skipped < dec->i_start_skip) {
        dec->i_start_skipped += 1;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- decode steps

namespace {

mtime_t ConvertTs(decoder_t* dec, int64_t ts) {
    return ConvertStreamTs(ts, dec->tb_num, dec->tb_den, dec->i_start_time);
}

mtime_t FrameDate(decoder_t* dec, const AVFrame* f) {
    // Without either timestamp the conversion gives VLC_TS_INVALID, and the callers drop the frame
    // as undated.
    int64_t ts = f->pts != AV_NOPTS_VALUE ? f->pts : f->best_effort_timestamp;
    return ConvertTs(dec, ts);
}

// Preroll test: outputs before the preroll end (after a seek) are dropped.
bool DecoderPrerolled(decoder_t* dec, mtime_t date) {
    std::lock_guard<std::mutex> l(dec->lock);
    if (dec->i_preroll_end == VLC_TS_INVALID) return false;
    if (date != VLC_TS_INVALID && date < dec->i_preroll_end) return true;
    // The first output at or past the end, or an undated one, closes the preroll for good; later
    // outputs pass whatever their date, until DecoderSetPreroll sets a new end.
    dec->i_preroll_end = VLC_TS_INVALID;
    return false;
}

void ReceiveVideo(decoder_t* dec) {
    for (;;) {
        AVFrame* f = av_frame_alloc();
        if (!f) return;
        // A negative result also means that the codec wants more input or has been fully drained,
        // so it simply ends the loop.
        if (avcodec_receive_frame(dec->ctx, f) < 0) {
            av_frame_free(&f);
            return;
        }
        // Only the first frame decoded prepares the output, with its size, format and pixel shape,
        // before that picture is queued.
        if (dec->i_decoded.fetch_add(1) == 0 && dec->p_vout)
            dec->p_vout->Prepare(f->width, f->height, f->format, f->sample_aspect_ratio.num,
                                 f->sample_aspect_ratio.den);
        auto pic = std::make_unique<picture_t>();
        pic->frame = f;
        pic->date = FrameDate(dec, f);
        DecoderQueueVideo(dec, std::move(pic));
    }
}

void PlayAudioFrame(decoder_t* dec, AVFrame* f) {
    mtime_t date = FrameDate(dec, f);
    if (DecoderPrerolled(dec, date)) return;
    if (date == VLC_TS_INVALID) return;  // non-dated buffer
    if (DecoderStartSkipOutput(dec)) {
        dec->i_lost.fetch_add(1);
        return;
    }
    if (!dec->b_aout_requested) {
        // Asked for here, on the decoder's thread, so that opening the
        // device does not hold up the demuxer and the video.
        dec->b_aout_requested = true;
        if (dec->p_input && dec->p_input->p_resource && !dec->b_exit.load())
            dec->p_aout = dec->p_input->p_resource->RequestAout();
    }
    if (!dec->p_aout || f->nb_samples <= 0 || f->sample_rate <= 0) return;
    audio_output_t* aout = dec->p_aout.load();
    if (!dec->swr) {
        // The converter is made when the first playable frame arrives, since only then are both
        // the device's format and the frame's known. It is kept for the frames that follow.
        AVChannelLayout out{};
        av_channel_layout_default(&out, aout->Channels());
        AVChannelLayout in{};
        // A frame may give only a channel count without an order; the default layout for that
        // count stands in, as the converter needs a definite one.
        if (f->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_check(&f->ch_layout) == 0)
            av_channel_layout_default(&in, std::max(1, f->ch_layout.nb_channels));
        else av_channel_layout_copy(&in, &f->ch_layout);
        if (swr_alloc_set_opts2(&dec->swr, &out, AV_SAMPLE_FMT_S16, aout->Rate(), &in, AVSampleFormat(f->format),
                                f->sample_rate, 0, nullptr) < 0 ||
            swr_init(dec->swr) < 0) {
            swr_free(&dec->swr);
            av_channel_layout_uninit(&in);
            return;
        }
        av_channel_layout_uninit(&in);
    }
    // An upper bound that includes samples still held in the converter. The buffer is sized for it
    // times the channels, as the 16-bit output is interleaved.
    int maxOut = swr_get_out_samples(dec->swr, f->nb_samples);
    if (maxOut <= 0 || maxOut > 1 << 20) return;
    dec->audio_buf.resize(size_t(maxOut) * size_t(aout->Channels()));
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(dec->audio_buf.data())};
    int n = swr_convert(dec->swr, out, maxOut, const_cast<const uint8_t**>(f->extended_data), f->nb_samples);
    if (n <= 0) {
        // A change of format mid-stream: start the converter again.
        swr_free(&dec->swr);
        return;
    }
    // Sound has no place to go before the clock runs. A flush or closing ends the wait and the
    // frame is dropped.
    if (!dec->clock->WaitRunning([dec] { return dec->Cancelled(); })) return;
    aout->Play(dec->audio_buf.data(), n, date, dec->clock, [dec] { return dec->Cancelled(); });
    dec->i_played.fetch_add(1);
}

void ReceiveAudio(decoder_t* dec) {
    AVFrame* f = av_frame_alloc();
    if (!f) return;
    while (avcodec_receive_frame(dec->ctx, f) >= 0) {
        dec->i_decoded.fetch_add(1);
        PlayAudioFrame(dec, f);
        av_frame_unref(f);
        if (dec->b_exit.load()) break;
    }
    av_frame_free(&f);
}

void SendPacket(decoder_t* dec, AVPacket* pkt, void (*receive)(decoder_t*)) {
    // A full codec answers EAGAIN and keeps nothing of the packet: its output is taken out and the
    // same packet is sent once more.
    for (int tries = 0; tries < 2; ++tries) {
        int r = avcodec_send_packet(dec->ctx, pkt);
        if (r == AVERROR(EAGAIN)) {
            receive(dec);
            continue;
        }
        break;  // decoded, or a corrupt packet that the codec refused
    }
    receive(dec);
}

void DrainCodec(decoder_t* dec) {
    if (!dec->ctx) return;
    // A null packet puts the codec into draining, which hands out the frames it still holds.
    if (avcodec_send_packet(dec->ctx, nullptr) >= 0) {
        if (dec->i_cat == VIDEO_ES) ReceiveVideo(dec);
        else ReceiveAudio(dec);
    }
    // After draining, the codec refuses further packets until it is flushed, and blocks may still
    // come after a drain.
    avcodec_flush_buffers(dec->ctx);
}

void DoFlush(decoder_t* dec) {
    if (dec->ctx) avcodec_flush_buffers(dec->ctx);
    // Times from before the flush must not be matched with, or be the smallest for, pictures of
    // the new place.
    dec->abs_time_ring.fill({0, 0});
    dec->i_abs_time_index = 0;
    DecoderStartSkipFlush(dec);
    if (dec->p_vout) dec->p_vout->Flush();
    if (audio_output_t* aout = dec->p_aout.load()) aout->Flush();
}

void DecoderThread(decoder_t* dec) {
    pthread_setname_np(pthread_self(), dec->i_cat == VIDEO_ES ? "kq-video-dec" : "kq-audio-dec");
    for (;;) {
        block_ptr block;
        bool drain = false;
        {
            std::unique_lock<std::mutex> l(dec->lock);
            // Cleared under the lock just before waiting, so DecoderIsDrained cannot see an empty
            // fifo while a block is still being decoded.
            dec->b_busy = false;
            dec->cv.notify_all();
            dec->cv.wait(l, [dec] {
                return dec->b_exit.load() || !dec->fifo.empty() || dec->flush_gen.load() != dec->seen_flush_gen ||
                       (dec->b_draining && !dec->b_drained);
            });
            if (dec->b_exit.load()) return;
            // Tested before the fifo: blocks queued after the flush must meet a codec that has
            // already been reset.
            if (dec->flush_gen.load() != dec->seen_flush_gen) {
                dec->seen_flush_gen = dec->flush_gen.load();
                dec->b_busy = true;
                // Released because DoFlush calls into the outputs, and DecoderFlush and
                // input_DecoderDecode should not have to wait for that.
                l.unlock();
                DoFlush(dec);
                continue;
            }
            dec->b_busy = true;
            // Blocks go before a drain, so the codec is drained only once everything queued has
            // been sent to it.
            if (!dec->fifo.empty()) {
                block = std::move(dec->fifo.front());
                dec->fifo.pop_front();
                dec->fifo_bytes -= block->i_buffer;
            } else {
                drain = true;
            }
        }
        // The input reads in bursts: it is woken when a fifo runs dry.
        if (dec->on_room && !drain) {
            bool empty;
            {
                std::lock_guard<std::mutex> l(dec->lock);
                empty = dec->fifo.empty();
            }
            // Called with the lock released, so the callback can use decoder functions that take
            // it, such as DecoderFifoCount.
            if (empty) dec->on_room();
        }
        if (drain) {
            DrainCodec(dec);
            std::lock_guard<std::mutex> l(dec->lock);
            dec->b_drained = true;
            continue;
        }
        if (dec->i_cat == VIDEO_ES) DecoderDecodeVideo(dec, std::move(block));
        else DecoderDecodeAudio(dec, std::move(block));
    }
}

}  // namespace

// Takes over the picture. It is either handed to the video output or freed on return, and undated,
// skipped and refused pictures count as lost; prerolled ones do not.
void DecoderQueueVideo(decoder_t* dec, picture_ptr pic) {
    if (dec->b_exit.load()) return;  // closing: nothing published
    if (DecoderPrerolled(dec, pic->date)) return;
    DecoderStampAbsTime(dec, pic.get());
    if (pic->date == VLC_TS_INVALID) {
        msg_Warn("decoder", "non-dated video buffer received");
        dec->i_lost.fetch_add(1);
    } else if (DecoderStartSkipOutput(dec)) {
        msg_Warn("decoder", "early picture skipped");
        dec->i_lost.fetch_add(1);
    } else if (dec->p_vout) {
        if (dec->Cancelled() || !dec->p_vout->PutPicture(std::move(pic), [dec] { return dec->Cancelled(); }))
            dec->i_lost.fetch_add(1);
    }
    if (dec->p_vout && !dec->b_exit.load()) input_SendABSTimeEvent(dec->p_input, dec->p_vout->i_abs_time.load());
}

void DecoderDecodeVideo(decoder_t* dec, block_ptr block) {
    // Counted before the checks below, so an empty block still moves the start-up count on.
    DecoderStartSkipBlock(dec, block.get());
    UpdateBlockPTS(dec, block.get());
    if (!block || !dec->ctx || block->i_buffer == 0) return;
    SendPacket(dec, block->pkt, ReceiveVideo);
}

void DecoderDecodeAudio(decoder_t* dec, block_ptr block) {
    DecoderStartSkipBlock(dec, block.get());
    if (!block || !dec->ctx || block->i_buffer == 0) return;
    SendPacket(dec, block->pkt, ReceiveAudio);
}

// ---------------------------------------------------------------- life cycle

decoder_t* input_DecoderNew(input_thread_t* input, es_out_id_t* es, input_clock_t* clock) {
    // Returns null for other categories, for codecs without a decoder and when set-up fails; the
    // unique_ptr then frees what was made so far.
    if (!es->par || (es->i_cat != VIDEO_ES && es->i_cat != AUDIO_ES)) return nullptr;
    const AVCodec* codec = avcodec_find_decoder(es->par->codec_id);
    if (!codec) {
        msg_Warn("decoder", "no decoder for codec %d", int(es->par->codec_id));
        return nullptr;
    }
    auto dec = std::make_unique<decoder_t>();
    dec->p_input = input;
    dec->i_cat = es->i_cat;
    dec->i_codec = es->i_codec;
    dec->tb_num = es->tb_num;
    dec->tb_den = es->tb_den;
    dec->i_start_time = es->i_start_time;
    dec->clock = clock;
    dec->ctx = avcodec_alloc_context3(codec);
    if (!dec->ctx || avcodec_parameters_to_context(dec->ctx, es->par) < 0) return nullptr;
    // Tells the codec the unit of the packets' timestamps, which it needs where it has to compute
    // with them.
    dec->ctx->pkt_timebase = AVRational{es->tb_num, es->tb_den};
    // Larger pictures are refused by the codec, which bounds the memory that a damaged or absurd
    // header can ask for.
    dec->ctx->max_pixels = 8192 * 4320;
    if (es->i_cat == VIDEO_ES) {
        // One thread up to 720p (cheapest, and no frame delay); larger
        // pictures use slices and frames.
        if (int64_t(es->par->width) * es->par->height <= 1280 * 720) {
            dec->ctx->thread_count = 1;
        } else {
            // 0 lets FFmpeg choose the number of threads from the processor.
            dec->ctx->thread_count = 0;
            dec->ctx->thread_type = FF_THREAD_SLICE | FF_THREAD_FRAME;
        }
    } else {
        dec->ctx->thread_count = 1;
    }
    if (avcodec_open2(dec->ctx, codec, nullptr) < 0) {
        msg_Err("decoder", "cannot open the decoder of codec %d", int(es->par->codec_id));
        return nullptr;
    }
    if (es->i_cat == VIDEO_ES) {
        dec->sink = input ? input->p_sink : nullptr;
        dec->p_vout = std::make_unique<vout_thread_t>(clock, dec->sink);
    }
    decoder_t* raw = dec.release();
    // Started last, since the thread uses the fields set above without further synchronization.
    raw->thread = std::thread(DecoderThread, raw);
    return raw;
}

void input_DecoderDelete(decoder_t* dec) {
    if (!dec) return;
    {
        std::lock_guard<std::mutex> l(dec->lock);
        // Stored under the lock so that the thread cannot test b_exit, miss the change and then
        // sleep through the notify below.
        dec->b_exit.store(true);
    }
    dec->cv.notify_all();
    if (dec->p_vout) dec->p_vout->Wake();
    if (dec->clock) dec->clock->Wake();
    // Joined before anything is freed: until then the thread may be using the video output, the
    // audio output or the codec. The wake-ups above get it out of its waits.
    if (dec->thread.joinable()) dec->thread.join();
    dec->p_vout.reset();
    if (audio_output_t* aout = dec->p_aout.exchange(nullptr)) {
        input_resource_PutAout(dec->p_input ? dec->p_input->p_resource.get() : nullptr, aout);
    }
    delete dec;
}

void input_DecoderDecode(decoder_t* dec, block_ptr block) {
    {
        std::lock_guard<std::mutex> l(dec->lock);
        // Added before the move, which leaves block null.
        dec->fifo_bytes += block->i_buffer;
        dec->fifo.push_back(std::move(block));
    }
    dec->cv.notify_all();
}

void DecoderFlush(decoder_t* dec) {
    // Lives outside the locked scope, so the dropped blocks are freed after the lock is released.
    std::deque<block_ptr> dropped;
    {
        std::lock_guard<std::mutex> l(dec->lock);
        dropped.swap(dec->fifo);
        dec->fifo_bytes = 0;
        // Raised together with emptying the fifo, under one lock, so a block queued later is
        // decoded only after the codec's flush.
        dec->flush_gen.fetch_add(1);
        dec->b_draining = false;
        dec->b_drained = false;
    }
    dec->i_iframe_skipped = 0;  // under the ES output lock
    dec->cv.notify_all();
    if (dec->p_vout) dec->p_vout->Flush();
    if (dec->clock) dec->clock->Wake();
}

void DecoderSetPreroll(decoder_t* dec, mtime_t end) {
    std::lock_guard<std::mutex> l(dec->lock);
    dec->i_preroll_end = end;
}

void DecoderDrain(decoder_t* dec) {
    {
        std::lock_guard<std::mutex> l(dec->lock);
        // Only a request: the thread drains after the last queued block, and DecoderIsDrained
        // tells when it is done.
        dec->b_draining = true;
        dec->b_drained = false;
    }
    dec->cv.notify_all();
}

bool DecoderIsDrained(decoder_t* dec) {
    {
        std::lock_guard<std::mutex> l(dec->lock);
        if (!dec->fifo.empty() || !dec->b_drained || dec->b_busy) return false;
    }
    // Decoding may be finished while pictures still wait to be shown, so the video output must be
    // empty too.
    return !dec->p_vout || dec->p_vout->IsEmpty();
}

size_t DecoderFifoCount(decoder_t* dec, mtime_t* span, size_t* bytes) {
    std::lock_guard<std::mutex> l(dec->lock);
    if (bytes) *bytes = dec->fifo_bytes;
    if (span) {
        *span = 0;
        // The span needs two blocks. From dts 1 at the front to 120001 at the back it is 120000
        // microseconds; a block without a dts counts by its pts.
        if (dec->fifo.size() >= 2) {
            mtime_t a = dec->fifo.front()->i_dts ? dec->fifo.front()->i_dts : dec->fifo.front()->i_pts;
            mtime_t b = dec->fifo.back()->i_dts ? dec->fifo.back()->i_dts : dec->fifo.back()->i_pts;
            *span = b - a;
        }
    }
    return dec->fifo.size();
}

}  // namespace engine
