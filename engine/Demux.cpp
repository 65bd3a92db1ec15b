// The avformat demuxer: reads packets, turns them into blocks with engine
// timestamps, stamps video blocks with their absolute time and sends them to
// the ES output.
//
// Absolute time source: the "creation_time" tag of the container (format
// metadata, or else the video stream's metadata), an ISO-8601 UTC time as
// ffmpeg writes it with `-metadata creation_time=...`, taken as the wall
// clock of presentation time 0. MP4/MOV, Matroska, FLV (RTMP) and HLS with
// fMP4 segments (`-hls_segment_type fmp4`) carry it; plain MPEG-TS carries
// none. A video packet's absolute time is that start plus the packet's
// presentation time, converted to milliseconds since midnight in the
// device's time zone. HLS playlists without the tag give it as
// "#EXT-X-PROGRAM-DATE-TIME" of the segment where reading starts; on a live
// one the wall clock goes on over the jumps of the stream's times
// (discontinuities). A stream with neither, or a packet without
// presentation time, gives -1 ("none"): the block then gets the previous
// time plus 40 ms.

#include <curl/curl.h>
#include <strings.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/AbsoluteTime.h"
#include "engine/Internal.h"
#include "platform/net/HttpReader.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mathematics.h>
}

namespace engine {

mtime_t ConvertStreamTs(int64_t ts, int num, int den, int64_t start_us) {
    if (ts == AV_NOPTS_VALUE || num <= 0 || den <= 0) return VLC_TS_INVALID;
    int64_t us = av_rescale_q(ts, AVRational{num, den}, AVRational{1, 1000000});
    // Corrupt streams: keep far away from overflow.
    const int64_t limit = INT64_C(1) << 61;
    if (us <= -limit || us >= limit || start_us <= -limit || start_us >= limit) return VLC_TS_INVALID;
    return us - start_us + VLC_TS_0;
}

int64_t DemuxPacketAbsTime(demux_sys_t* sys, int64_t pts, int tb_num, int tb_den) {
    if (!sys->b_abs_base || pts == AV_NOPTS_VALUE || tb_num <= 0 || tb_den <= 0) return -1;
    int64_t ms = av_rescale_q(pts, AVRational{tb_num, tb_den}, AVRational{1, 1000});
    const int64_t limit = INT64_C(1) << 50;
    if (ms <= -limit || ms >= limit) return -1;
    return localTimeOfDayMs(sys->i_abs_base_epoch_ms + ms);
}

void DemuxFollowTimeJump(demux_sys_t* sys, int64_t dts_ms, int64_t frame_ms) {
    if (!sys->b_abs_rebase) return;
    if (sys->i_abs_last_dts_ms != INT64_MIN &&
        (dts_ms < sys->i_abs_last_dts_ms - 1000 || dts_ms > sys->i_abs_last_dts_ms + 10000))
        sys->i_abs_base_epoch_ms += sys->i_abs_last_dts_ms + frame_ms - dts_ms;
    sys->i_abs_last_dts_ms = dts_ms;
}

void DemuxKeepTimesContinuous(demux_sys_t* sys, size_t track, AVPacket* pkt, int tb_num, int tb_den) {
    if (!sys->b_continuous || !pkt || tb_num <= 0 || tb_den <= 0) return;
    const int64_t t = pkt->dts != AV_NOPTS_VALUE ? pkt->dts : pkt->pts;
    if (t == AV_NOPTS_VALUE) return;
    const AVRational tb{tb_num, tb_den}, us{1, 1000000};
    // Corrupt streams: times this far out are passed on untouched.
    const int64_t limit = INT64_C(1) << 52;
    if (t <= -limit || t >= limit) return;
    int64_t now = av_rescale_q(t, tb, us);
    if (now <= -limit || now >= limit) return;
    now += sys->i_jump_offset_us;
    if (sys->last_packet_us.size() <= track) sys->last_packet_us.resize(track + 1, INT64_MIN);
    int64_t& last = sys->last_packet_us[track];
    if (last != INT64_MIN && (now < last - 1000000 || now > last + 10000000)) {
        int64_t step = pkt->duration > 0 && pkt->duration < limit ? av_rescale_q(pkt->duration, tb, us) : 40000;
        int64_t offset = sys->i_jump_offset_us + (last + step - now);
        if (offset <= -limit || offset >= limit) return;
        msg_Dbg("demux", "stream times jump by %lld ms: played on", (long long)((now - last) / 1000));
        sys->i_jump_offset_us = offset;
        now = last + step;
    }
    last = now;
    if (sys->i_jump_offset_us == 0) return;
    const int64_t shift = av_rescale_q(sys->i_jump_offset_us, us, tb);
    if (pkt->pts != AV_NOPTS_VALUE && pkt->pts > -limit && pkt->pts < limit) pkt->pts += shift;
    if (pkt->dts != AV_NOPTS_VALUE) pkt->dts += shift;
}

void DemuxStampAbsTime(demux_sys_t* sys, es_out_t* out, es_out_id_t* es, block_t* block, int64_t v) {
    if (!es || es_out_Control(out, ES_OUT_GET_ES_CATEGORY, es) != VIDEO_ES) return;
    if (v < 0) v = sys->i_last_abs_time + 40;
    sys->i_last_abs_time = v;
    block->i_abs_time = v;
}

playlist_load_t& playlist_reads_t::Begin(const std::string& address) {
    playlist_load_t& load = last[address];
    i_last_bytes -= load.i_bytes;
    i_last_entries -= load.i_entries;
    load = playlist_load_t{};
    return load;
}

bool playlist_reads_t::Name(const std::string& parent, const std::string& child) {
    // No playlist names one above it, so the chain up from `parent` ends.
    for (const std::string* above = &parent;;) {
        if (*above == child) return false;
        auto it = named_by.find(*above);
        if (it == named_by.end()) break;
        above = &it->second;
    }
    named_by.emplace(child, parent);
    return true;
}

std::string playlist_reads_t::Passed(const input_limits_t& bound) const {
    if (i_last_bytes > bound.i_max_playlist_bytes || i_last_entries > bound.i_max_playlist_entries)
        return "the playlists pass their bounds (" + std::to_string(bound.i_max_playlist_entries) + " entries, " +
               std::to_string(bound.i_max_playlist_bytes) + " bytes)";
    if (i_readings > bound.i_max_playlist_readings || i_read_bytes > bound.i_max_playlist_read_bytes ||
        i_named > bound.i_max_playlists_named)
        return "the stream reads more of its playlists than its bounds (" +
               std::to_string(bound.i_max_playlist_readings) + " readings, " +
               std::to_string(bound.i_max_playlist_read_bytes) + " bytes, " +
               std::to_string(bound.i_max_playlists_named) + " playlists named)";
    return "";
}

namespace {
bool HeaderDescribesStreams(AVFormatContext* ic) {
    const char* name = ic->iformat ? ic->iformat->name : "";
    if (std::strncmp(name, "mov,mp4", 7) != 0 && std::strncmp(name, "matroska", 8) != 0) return false;
    if (ic->nb_streams == 0) return false;
    bool any = false;
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        const AVCodecParameters* p = ic->streams[i]->codecpar;
        if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
            if (p->codec_id == AV_CODEC_ID_NONE || p->width <= 0 || p->height <= 0) return false;
            any = true;
        } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
            if (p->codec_id == AV_CODEC_ID_NONE || p->sample_rate <= 0 || p->ch_layout.nb_channels <= 0) return false;
            any = true;
        }
    }
    return any;
}

// The earliest start of the streams played, in microseconds (0 when none
// is known).
int64_t StreamsStart(AVFormatContext* ic, int video, int audio) {
    int64_t start = AV_NOPTS_VALUE;
    for (int i : {video, audio}) {
        if (i < 0) continue;
        const AVStream* st = ic->streams[i];
        if (st->start_time == AV_NOPTS_VALUE) continue;
        int64_t us = av_rescale_q(st->start_time, st->time_base, AVRational{1, 1000000});
        if (start == AV_NOPTS_VALUE || us < start) start = us;
    }
    return start == AV_NOPTS_VALUE ? 0 : start;
}

// Network addresses (http and https) are read through the project's own
// reader, held to the plain-http rule as every request is: the address
// before anything is sent, and every redirect before it is followed.
// avformat's own http (which follows redirects by itself) is never used;
// a playlist's segments and variant playlists come through IoOpen below.
bool IsHttpAddress(const char* url) {
    return strncasecmp(url, "http://", 7) == 0 || strncasecmp(url, "https://", 8) == 0;
}

int InterruptCallback(void* opaque);

platform::HttpReader::Limits ReaderLimits(input_thread_t* input) {
    platform::HttpReader::Limits l;
    l.maxBuffered = size_t(input->limits.i_max_buffered);
    l.shared = input->p_buffered;
    l.stallSeconds = input->limits.f_stall_seconds;
    l.minimumBytesPerSecond = [input] { return input->MinimumBytesPerSecond(); };
    return l;
}

// A failure of the server's making (a stall, a trickle, bytes other than
// those asked for) fails the input, whatever avformat would make of it (the
// HLS reader passes over a segment it cannot read and plays the next).
void ReaderFailed(input_thread_t* input, const platform::HttpReader& reader, const std::string& url) {
    using Failure = platform::HttpReader::Failure;
    const Failure f = reader.failure();
    if (f == Failure::Stalled || f == Failure::TooSlow || f == Failure::WrongRange)
        input->ReadFailed(url + ": " + reader.error());
}

// False, and the input failed, when the stream's playlists pass a bound.
bool PlaylistsWithin(input_thread_t* input) {
    std::string why = input->playlists.Passed(input->limits);
    if (why.empty()) return true;
    input->ReadFailed(why);
    return false;
}

// `ref` as an address, made whole against `base` as a playlist's entries
// are, and written one way (curl's reading, without a fragment), so that two
// spellings of one address compare equal; `ref` as it is when it cannot be
// read.
std::string PlaylistAddress(const std::string& base, const std::string& ref) {
    CURLU* u = curl_url();
    if (!u) return ref;
    std::string address = ref;
    char* whole = nullptr;
    constexpr unsigned kFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_URLENCODE | CURLU_ALLOW_SPACE;
    if ((base.empty() || curl_url_set(u, CURLUPART_URL, base.c_str(), kFlags) == CURLUE_OK) &&
        curl_url_set(u, CURLUPART_URL, ref.c_str(), kFlags) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_FRAGMENT, nullptr, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_URL, &whole, 0) == CURLUE_OK && whole)
        address = whole;
    curl_free(whole);
    curl_url_cleanup(u);
    return address;
}

// The address an "#EXT-X-MEDIA" tag names (its URI attribute); empty when
// it names none.
std::string_view TagUri(std::string_view tag) {
    size_t at = tag.find(":URI=");
    if (at == std::string_view::npos) at = tag.find(",URI=");
    if (at == std::string_view::npos) return {};
    std::string_view v = tag.substr(at + 5);
    if (!v.empty() && v.front() == '"') {
        v.remove_prefix(1);
        return v.substr(0, v.find('"'));
    }
    return v.substr(0, v.find(','));
}

// One network address read for avformat: its reader, and the count of its
// text against the input's bounds when it is a playlist.
struct NetworkIO {
    static constexpr size_t kMaxLine = 4095;  // avformat reads no more of a playlist's line

    std::unique_ptr<platform::HttpReader> reader;
    input_thread_t* input = nullptr;
    std::string url;
    std::string address;  // a playlist's: url as PlaylistAddress writes it
    playlist_load_t* load = nullptr;
    int64_t seen = 0;  // bytes looked at (the furthest place read)
    int kind = 0;      // 1 a playlist, -1 not one, 0 not known yet
    std::string head;  // the first bytes until the kind is known
    bool lineStart = true;
    bool lineCounted = false;  // the line's entry (or a tag's URI) is counted
    bool tagLine = false;
    size_t uriMatch = 0;       // of "URI=" in a tag line
    std::string line;          // the line so far (its first kMaxLine bytes)
    bool variantNext = false;  // the next address line is a variant

    // Counts the bytes from `at` on; false when the playlists pass a bound
    // or this one names a playlist above it.
    bool Look(const uint8_t* data, size_t n, int64_t at);
    // The playlist's end: its last line, when it has no line break.
    bool End();

private:
    bool Count(uint8_t c);
    bool EndLine();
    bool Name(std::string_view ref);
};

bool NetworkIO::Count(uint8_t c) {
    static constexpr std::string_view kUri = "URI=";
    playlist_reads_t& reads = input->playlists;
    load->i_bytes += 1;
    reads.i_last_bytes += 1;
    reads.i_read_bytes += 1;
    if (c == '\n' || c == '\r') {
        lineStart = true;
        return EndLine();
    }
    if (lineStart) {
        lineStart = false;
        lineCounted = false;
        uriMatch = 0;
        tagLine = c == '#';
        line.clear();
    }
    if (line.size() < kMaxLine) line.push_back(char(c));
    if (lineCounted) return true;
    if (!tagLine) {
        // An entry: avformat keeps its address made whole.
        lineCounted = true;
    } else {
        uriMatch = (c == uint8_t(kUri[uriMatch])) ? uriMatch + 1 : (c == 'U' ? 1 : 0);
        if (uriMatch < kUri.size()) return true;
        lineCounted = true;  // a rendition, key or map of its own
    }
    load->i_entries += 1;
    reads.i_last_entries += 1;
    // A variant or a rendition is a playlist of its own, which the demuxer
    // keeps for the stream's life.
    if (tagLine ? line.rfind("#EXT-X-MEDIA:", 0) == 0 : variantNext) reads.i_named += 1;
    load->i_bytes += int64_t(url.size());
    reads.i_last_bytes += int64_t(url.size());
    return true;
}

bool NetworkIO::EndLine() {
    if (line.empty()) return true;
    std::string_view l = line;
    bool named = true;
    if (l.front() == '#') {
        if (l.rfind("#EXT-X-STREAM-INF:", 0) == 0) variantNext = true;
        else if (l.rfind("#EXT-X-MEDIA:", 0) == 0 && !TagUri(l).empty()) named = Name(TagUri(l));
    } else if (variantNext) {
        variantNext = false;
        named = Name(l);
    }
    line.clear();
    return named;
}

bool NetworkIO::Name(std::string_view ref) {
    std::string child = PlaylistAddress(url, std::string(ref));
    if (input->playlists.Name(address, child)) return true;
    input->ReadFailed("the playlist " + url + " names " + child + ", a playlist above it");
    return false;
}

bool NetworkIO::End() {
    if (kind == 0) kind = -1;  // a stream shorter than the playlist tag is no playlist
    if (kind < 0) return true;
    lineStart = true;
    return EndLine();
}

bool NetworkIO::Look(const uint8_t* data, size_t n, int64_t at) {
    if (kind < 0) return true;
    const int64_t end = at + int64_t(n);
    if (end <= seen) return true;
    size_t from = at < seen ? size_t(seen - at) : 0;
    seen = end;
    bool ok = true;
    if (kind == 0) {
        head.append(reinterpret_cast<const char*>(data + from), std::min<size_t>(n - from, 16));
        std::string_view h = head;
        if (h.rfind("\xEF\xBB\xBF", 0) == 0) h.remove_prefix(3);
        static constexpr std::string_view kTag = "#EXTM3U";
        if (h.size() < kTag.size() && kTag.rfind(h, 0) == 0) return true;  // too few bytes yet
        if (h.rfind(kTag, 0) != 0) {
            kind = -1;
            head.clear();
            return true;
        }
        kind = 1;
        // A reading of its own, counted over the stream's life; as last
        // read, it replaces the one before of the same playlist.
        input->playlists.i_readings += 1;
        address = PlaylistAddress("", url);
        load = &input->playlists.Begin(address);
        for (char c : head) ok = ok && Count(uint8_t(c));
        from += std::min<size_t>(n - from, 16);
        head.clear();
    }
    for (size_t i = from; ok && i < n; ++i) ok = Count(data[i]);
    return ok && PlaylistsWithin(input);
}

int ReadPacket(void* opaque, uint8_t* buf, int size) {
    auto* io = static_cast<NetworkIO*>(opaque);
    const int64_t at = io->reader->position();
    long n = io->reader->read(buf, static_cast<size_t>(size));
    if (n < 0) {
        ReaderFailed(io->input, *io->reader, io->url);
        return AVERROR(EIO);
    }
    if (n == 0) return io->End() ? AVERROR_EOF : AVERROR(EIO);
    if (!io->Look(buf, size_t(n), at)) return AVERROR(EIO);
    return static_cast<int>(n);
}

int64_t SeekPacket(void* opaque, int64_t offset, int whence) {
    auto* reader = static_cast<NetworkIO*>(opaque)->reader.get();
    if (whence & AVSEEK_SIZE) return reader->size() >= 0 ? reader->size() : AVERROR(ENOSYS);
    whence &= ~AVSEEK_FORCE;
    int64_t target = -1;
    if (whence == SEEK_SET) target = offset;
    else if (whence == SEEK_CUR) target = reader->position() + offset;
    else if (whence == SEEK_END && reader->size() >= 0) target = reader->size() + offset;
    if (target < 0 || !reader->seek(target)) return AVERROR(EINVAL);
    return target;
}

// An avformat input over the reader of `url`; null (with a warning) when the
// address or a redirect is refused or cannot be read.
AVIOContext* OpenNetworkIO(const std::string& url, input_thread_t* input) {
    auto io = std::make_unique<NetworkIO>();
    io->input = input;
    io->url = url;
    io->reader = std::make_unique<platform::HttpReader>(
        url, [input] { return InterruptCallback(input) != 0; }, ReaderLimits(input));
    platform::HttpReader* reader = io->reader.get();
    if (!reader->open()) {
        if (!input->b_stop_requested.load())
            msg_Warn("demux", "cannot open %s: %s", url.c_str(), reader->error().c_str());
        ReaderFailed(input, *reader, url);
        return nullptr;
    }
    constexpr int kBufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferSize));
    if (!buffer) return nullptr;
    AVIOContext* pb = avio_alloc_context(buffer, kBufferSize, 0, io.get(), ReadPacket, nullptr, SeekPacket);
    if (!pb) {
        av_free(buffer);
        return nullptr;
    }
    pb->seekable = reader->seekable() ? AVIO_SEEKABLE_NORMAL : 0;
    io.release();  // owned by the context now; CloseNetworkIO frees it
    return pb;
}

void CloseNetworkIO(AVIOContext** pb) {
    if (!pb || !*pb) return;
    delete static_cast<NetworkIO*>((*pb)->opaque);
    av_freep(&(*pb)->buffer);
    avio_context_free(pb);
}

// What avformat opens besides the first address (a playlist's segments and
// variant playlists): http and https only, through the reader.
int IoOpen(AVFormatContext* s, AVIOContext** pb, const char* url, int flags, AVDictionary**) {
    auto* input = static_cast<input_thread_t*>(s->interrupt_callback.opaque);
    if ((flags & AVIO_FLAG_WRITE) || !IsHttpAddress(url)) {
        msg_Warn("demux", "refused to open %s from a stream", url);
        return AVERROR(EACCES);
    }
    *pb = OpenNetworkIO(url, input);
    return *pb ? 0 : AVERROR(EIO);
}

int IoClose(AVFormatContext*, AVIOContext* pb) {
    CloseNetworkIO(&pb);
    return 0;
}

// The HLS playlist's "#EXT-X-PROGRAM-DATE-TIME" where reading starts; -1
// when it carries none.
int64_t HlsPlaylistDate(input_thread_t* input, const std::string& url) {
    platform::HttpReader reader(
        url, [input] { return InterruptCallback(input) != 0; }, ReaderLimits(input));
    if (!reader.open()) return -1;
    // A reading of the stream's life as any other.
    input->playlists.i_readings += 1;
    if (!PlaylistsWithin(input)) return -1;
    std::string text;
    unsigned char buf[4096];
    while (text.size() < size_t(input->limits.i_max_playlist_bytes)) {
        long n = reader.read(buf, sizeof buf);
        if (n <= 0) break;
        text.append(reinterpret_cast<char*>(buf), size_t(n));
        input->playlists.i_read_bytes += n;
        if (!PlaylistsWithin(input)) return -1;
    }
    return HlsStartDateTime(text);
}

int InterruptCallback(void* opaque) {
    auto* input = static_cast<input_thread_t*>(opaque);
    return input->b_stop_requested.load() || input->b_read_failed.load() ? 1 : 0;
}

// The stream's bit rate as the container or the playlist gives it (bits a
// second); 0 when it says nothing. A claim past any real stream's is not
// taken: it would set the floor of the stall window out of reach.
int64_t StreamBitRate(AVFormatContext* ic, int video, int audio) {
    int64_t rate = ic->bit_rate > 0 ? ic->bit_rate : 0;
    if (rate == 0) {
        for (int i : {video, audio}) {
            if (i < 0) continue;
            const AVStream* st = ic->streams[i];
            if (st->codecpar->bit_rate > 0) rate += st->codecpar->bit_rate;
            else if (const AVDictionaryEntry* v = av_dict_get(st->metadata, "variant_bitrate", nullptr, 0))
                rate += std::max<int64_t>(0, std::strtoll(v->value, nullptr, 10));
        }
    }
    constexpr int64_t kMostBitRate = 100000000;  // 100 Mbit/s
    return std::clamp<int64_t>(rate, 0, kMostBitRate);
}
}  // namespace

// Opens the demuxer on `target`; creates the ES of the best video and audio
// streams. False when the address cannot be opened or holds no stream we play.
bool DemuxOpen(input_thread_t* input, const std::string& target, bool network) {
    auto* sys = new demux_sys_t;
    input->p_demux = sys;
    AVFormatContext* ic = avformat_alloc_context();
    if (!ic) return false;
    ic->interrupt_callback.callback = InterruptCallback;
    ic->interrupt_callback.opaque = input;
    AVDictionary* opts = nullptr;
    const bool http = network && IsHttpAddress(target.c_str());
    if (http) {
        // Read through the reader; nothing avformat opens by itself.
        ic->pb = OpenNetworkIO(target, input);
        if (!ic->pb) {
            avformat_close_input(&ic);
            return false;
        }
        sys->pb = ic->pb;
        ic->flags |= AVFMT_FLAG_CUSTOM_IO;
        ic->io_open = IoOpen;
        ic->io_close2 = IoClose;
        av_dict_set(&opts, "protocol_whitelist", "", 0);
        // A playlist's next request is a request of its own (avformat's
        // reuse of an http connection is for its own http only).
        av_dict_set(&opts, "http_persistent", "0", 0);
    } else if (network) {
        av_dict_set(&opts, "protocol_whitelist", "rtmp,tcp", 0);
        av_dict_set(&opts, "rw_timeout", "15000000", 0);
    } else {
        av_dict_set(&opts, "protocol_whitelist", "file", 0);
    }
    int r = avformat_open_input(&ic, target.c_str(), nullptr, &opts);
    av_dict_free(&opts);
    if (r < 0) {
        if (!input->b_stop_requested.load()) msg_Warn("demux", "cannot open %s", target.c_str());
        CloseNetworkIO(&sys->pb);
        return false;  // avformat_open_input freed the context
    }
    sys->ic = ic;
    // Containers that describe their streams fully (MP4, Matroska) need no
    // probing by decoding: the first picture comes sooner.
    if (!HeaderDescribesStreams(ic) && avformat_find_stream_info(ic, nullptr) < 0)
        msg_Warn("demux", "could not find the stream information");
    if (input->b_stop_requested.load()) return false;

    int video = av_find_best_stream(ic, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    int audio = av_find_best_stream(ic, AVMEDIA_TYPE_AUDIO, -1, video >= 0 ? video : -1, nullptr, 0);
    if (video < 0 && audio < 0) {
        msg_Warn("demux", "no audio or video stream in %s", target.c_str());
        return false;
    }
    sys->i_start_time = ic->start_time != AV_NOPTS_VALUE ? ic->start_time : StreamsStart(ic, video, audio);
    input->i_bit_rate.store(StreamBitRate(ic, video, audio));
    sys->i_length_ms = ic->duration > 0 ? ic->duration / 1000 : 0;
    bool seekable = ic->pb ? (ic->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0
                           : (ic->iformat->read_seek || ic->iformat->read_seek2);
    sys->b_can_seek = ic->duration > 0 && seekable;
    sys->b_continuous = network && !sys->b_can_seek;

    const AVDictionaryEntry* tag = av_dict_get(ic->metadata, "creation_time", nullptr, 0);
    if (!tag && video >= 0) tag = av_dict_get(ic->streams[video]->metadata, "creation_time", nullptr, 0);
    if (tag && parseCreationTime(tag->value, &sys->i_abs_base_epoch_ms)) sys->b_abs_base = true;
    if (!sys->b_abs_base && network && std::strcmp(ic->iformat->name, "hls") == 0) {
        int64_t pdt = HlsPlaylistDate(input, target);
        if (pdt >= 0) {
            // The date is that of the first segment read, whose first
            // packet is the stream's start.
            sys->i_abs_base_epoch_ms = pdt - sys->i_start_time / 1000;
            sys->b_abs_base = true;
            sys->b_abs_rebase = !sys->b_can_seek;
        }
    }

    es_out_t* out = input->p_es_out.load();
    sys->tk.assign(ic->nb_streams, nullptr);
    for (unsigned i = 0; i < ic->nb_streams; ++i) {
        AVStream* st = ic->streams[i];
        if (int(i) != video && int(i) != audio) {
            st->discard = AVDISCARD_ALL;
            continue;
        }
        sys->tk[i] = EsOutAdd(out, st->codecpar, st->time_base.num, st->time_base.den, sys->i_start_time);
    }
    return true;
}

void DemuxClose(input_thread_t* input) {
    demux_sys_t* sys = input->p_demux;
    if (!sys) return;
    avformat_close_input(&sys->ic);
    CloseNetworkIO(&sys->pb);  // the first address's reader, which avformat leaves open
    delete sys;
    input->p_demux = nullptr;
}

// One packet: 1 when a packet was read (or skipped), 0 at the end of the
// stream or on a read error.
int Demux(input_thread_t* input) {
    demux_sys_t* sys = input->p_demux;
    es_out_t* out = input->p_es_out.load();
    auto block = std::make_unique<block_t>();
    int r = av_read_frame(sys->ic, block->pkt);
    if (r == AVERROR(EAGAIN)) return 1;
    if (r < 0) return 0;
    const AVPacket* pkt = block->pkt;
    if (pkt->stream_index < 0 || size_t(pkt->stream_index) >= sys->tk.size()) return 1;
    es_out_id_t* es = sys->tk[size_t(pkt->stream_index)];
    if (!es) return 1;
    const AVStream* st = sys->ic->streams[pkt->stream_index];
    // The absolute time follows the stream's own times; the engine's clock
    // gets them kept going over their jumps (live streams).
    const int64_t raw_pts = pkt->pts, raw_dts = pkt->dts;
    DemuxKeepTimesContinuous(sys, size_t(pkt->stream_index), block->pkt, st->time_base.num, st->time_base.den);
    block->p_buffer = pkt->data;
    block->i_buffer = pkt->size > 0 ? size_t(pkt->size) : 0;
    block->i_pts = ConvertStreamTs(pkt->pts, st->time_base.num, st->time_base.den, sys->i_start_time);
    block->i_dts = ConvertStreamTs(pkt->dts, st->time_base.num, st->time_base.den, sys->i_start_time);
    if (pkt->flags & AV_PKT_FLAG_KEY) block->i_flags |= BLOCK_FLAG_TYPE_I;
    if (pkt->flags & AV_PKT_FLAG_CORRUPT) block->i_flags |= BLOCK_FLAG_CORRUPTED;

    // Clock reference: a block that arrives after its time was due.
    mtime_t pcr = block->i_dts != VLC_TS_INVALID ? block->i_dts : block->i_pts;
    es_out_Control(out, ES_OUT_SET_PCR, pcr);

    if (sys->b_abs_rebase && raw_dts != AV_NOPTS_VALUE && st->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
        int64_t frame_ms = 40;
        if (st->avg_frame_rate.num > 0 && st->avg_frame_rate.den > 0)
            frame_ms = std::max<int64_t>(1, av_rescale(1000, st->avg_frame_rate.den, st->avg_frame_rate.num));
        DemuxFollowTimeJump(sys, av_rescale_q(raw_dts, st->time_base, AVRational{1, 1000}), frame_ms);
    }
    DemuxStampAbsTime(sys, out, es, block.get(),
                      DemuxPacketAbsTime(sys, raw_pts, st->time_base.num, st->time_base.den));
    EsOutSend(out, es, std::move(block));
    return 1;
}

bool DemuxSeek(input_thread_t* input, int64_t ms) {
    demux_sys_t* sys = input->p_demux;
    if (!sys || !sys->ic) return false;
    int64_t target = ms * 1000 + sys->i_start_time;
    return av_seek_frame(sys->ic, -1, target, AVSEEK_FLAG_BACKWARD) >= 0;
}

}  // namespace engine
