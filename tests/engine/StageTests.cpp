// The engine's stages driven directly with made-up blocks and pictures.

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/AbsoluteTime.h"
#include "engine/Internal.h"
#include "engine/KeyFrame.h"
#include "engine/MediaPlayer.h"

extern "C" {
#include <libavcodec/packet.h>
#include <libavutil/avutil.h>
}

using namespace engine;

namespace {

// Times are in microseconds; VLC_TS_INVALID stands for a missing one. The default payload is an
// H.264 start code followed by 0x41, whose low five bits give type 1, an ordinary slice, so a
// default block can never end a key-frame wait.
block_ptr makeBlock(mtime_t pts, mtime_t dts, int64_t abs = 0, std::vector<uint8_t> data = {0, 0, 0, 1, 0x41}) {
    auto b = block_t::fromBytes(data.data(), data.size());
    b->i_pts = pts;
    b->i_dts = dts;
    b->i_abs_time = abs;
    return b;
}

// Only the date is set, because the stamping code looks a picture's absolute time up by its date.
picture_ptr makePicture(mtime_t date) {
    auto p = std::make_unique<picture_t>();
    p->date = date;
    return p;
}

// An input that is never started, with its ES output; the ES are added by
// hand so that no codec is needed.
struct EsOutFixture : ::testing::Test {
    std::unique_ptr<input_thread_t> input{input_Create("http://127.0.0.1/x", 0, nullptr, nullptr)};
    es_out_t* out = nullptr;
    std::vector<int64_t> events;

    // The 1000000 is the starting pts delay in microseconds; the late-clock test measures its
    // growth from there. The callback records each value of "intf-event" in order, so tests can
    // count events without a player attached.
    void SetUp() override {
        out = input_EsOutNew(input.get(), 1000000);
        input->p_es_out.store(out);
        input->vars.addCallback("intf-event", [this](const std::string&, int64_t v) { events.push_back(v); });
    }
    // gtest runs this before the fixture's members are destroyed, so the ES output goes away while
    // the input it was made for still exists.
    void TearDown() override { input_EsOutDelete(out); }

    // The returned raw pointer stays valid when more ES are added: the vector may move its
    // unique_ptrs, but not the objects they own. Without a decoder an ES still serves the tests on
    // stamping, byte rate and latency.
    es_out_id_t* addEs(int cat, uint32_t codec, bool withDecoder) {
        auto es = std::make_unique<es_out_id_t>();
        es->i_cat = cat;
        es->i_codec = codec;
        if (withDecoder) {
            es->p_dec = new decoder_t;  // no thread: blocks stay in its fifo
            es->p_dec->i_cat = cat;
            es->p_dec->p_input = input.get();
        }
        es_out_id_t* raw = es.get();
        out->p_sys->es.push_back(std::move(es));
        return raw;
    }
    // Counts since the last events.clear(), or since SetUp if the test never clears.
    int infoUpdates() {
        int n = 0;
        for (auto e : events) n += e == INPUT_EVENT_INFO_UPDATE;
        return n;
    }
};

}  // namespace

// ---------------------------------------------------------------- absolute time

TEST(AbsoluteTimeText, FormsHoursMinutesSecondsMilliseconds) {
    // The text is hours, minutes, seconds and milliseconds run together, with the leading zeros of
    // the whole number dropped: 12:45:03.007 gives 124503007, while 1500 ms is just 1500. A value
    // past midnight wraps, so 86400001 gives "1", and the -1 that means "no time" must come
    // through as "-1" and not as a time of day.
    struct Case {
        int64_t t;
        const char* text;
    } cases[] = {
        {((12 * 60 + 45) * 60 + 3) * 1000 + 7, "124503007"},
        {((9 * 60 + 5) * 60 + 3) * 1000 + 7, "90503007"},
        {0, "0"},
        {1500, "1500"},
        {((23 * 60 + 59) * 60 + 59) * 1000 + 999, "235959999"},
        {86400000 + 1, "1"},
        {-1, "-1"},
        {((9 * 60 + 30) * 60 + 15) * 1000 + 123, "93015123"},
    };
    for (const auto& c : cases) EXPECT_EQ(absoluteTimeText(c.t), c.text) << c.t;
}

// The expected value depends on the time zone of the process; under another zone only the local
// time check fails, as the parsing checks do not use it.
TEST(AbsoluteTimeSource, CreationTimeBecomesLocalTimeOfDay) {
    int64_t epoch = 0;
    ASSERT_TRUE(parseCreationTime("2026-12-13T05:30:00.250000Z", &epoch));
    // The tests run in Asia/Shanghai (UTC+8): 05:30 UTC is 13:30 local.
    EXPECT_EQ(localTimeOfDayMs(epoch), ((13 * 60 + 30) * 60) * 1000 + 250);
    // The fraction, the T and the Z can each be absent.
    EXPECT_TRUE(parseCreationTime("2026-12-13T05:30:00Z", &epoch));
    EXPECT_TRUE(parseCreationTime("2026-12-13 05:30:00", &epoch));
    // Each string fails for its own reason: no text, no date, month 13, characters after a
    // complete time, and a year before the epoch.
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00Z", "2026-12-13T05:30:00Zjunk", "1900-01-01T00:00:00Z"})
        EXPECT_FALSE(parseCreationTime(bad, &epoch)) << bad;
}

TEST_F(EsOutFixture, DemuxerStampsVideoBlocksOnly) {
    es_out_id_t* video = addEs(VIDEO_ES, VLC_CODEC_H264, false);
    es_out_id_t* audio = addEs(AUDIO_ES, 0, false);
    demux_sys_t sys;
    std::vector<int64_t> got;
    // The packet time of -1 means none is known, so the video time advances by itself. The audio
    // calls in between pass 5000 to show that they neither stamp their own block nor disturb the
    // video's count.
    for (int i = 0; i < 3; ++i) {
        auto b = makeBlock(1 + i * 40000, 1 + i * 40000);
        DemuxStampAbsTime(&sys, out, video, b.get(), -1);
        got.push_back(b->i_abs_time);
        auto a = makeBlock(1 + i * 40000, 1 + i * 40000);
        DemuxStampAbsTime(&sys, out, audio, a.get(), 5000);
        EXPECT_EQ(a->i_abs_time, 0);
    }
    // The count starts at 0 and is advanced before it is used, so the first block gets 40 and not
    // 0.
    EXPECT_EQ(got, (std::vector<int64_t>{40, 80, 120}));
    // A packet with a time sets it; one without goes on from it.
    auto b = makeBlock(1, 1);
    DemuxStampAbsTime(&sys, out, video, b.get(), 45000000);
    EXPECT_EQ(b->i_abs_time, 45000000);
    // The same block is stamped again with its pts unchanged, so the 40 ms step cannot come from a
    // difference between timestamps.
    DemuxStampAbsTime(&sys, out, video, b.get(), -1);
    EXPECT_EQ(b->i_abs_time, 45000040);
    // A null ES must be answered with -1, which no caller can mistake for the category of a real
    // one.
    EXPECT_EQ(es_out_Control(out, ES_OUT_GET_ES_CATEGORY, (es_out_id_t*)nullptr), -1);
    EXPECT_EQ(es_out_Control(out, ES_OUT_GET_ES_CATEGORY, audio), AUDIO_ES);
}

// 16:00 at +08:00 and 03:00 at -0500 are both 08:00 UTC, so all three must parse to the same epoch
// value. The offset is accepted with or without its colon.
TEST(AbsoluteTimeSource, TimesWithZonesAndHlsPlaylists) {
    int64_t utc = 0, east = 0, west = 0;
    ASSERT_TRUE(parseCreationTime("2026-06-13T08:00:00.000Z", &utc));
    ASSERT_TRUE(parseCreationTime("2026-06-13T16:00:00.000+08:00", &east));
    ASSERT_TRUE(parseCreationTime("2026-06-13T03:00:00-0500", &west));
    EXPECT_EQ(east, utc);
    EXPECT_EQ(west, utc);

    // Four segments of 2 s with a single date, on seg10. Any other segment's date has to be worked
    // out by adding up the durations before it: seg11 is 08:00:20 plus 2 s, hence utc + 22000.
    const std::string live =
        "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:10\n"
        "#EXT-X-PROGRAM-DATE-TIME:2026-06-13T08:00:20.000Z\n#EXTINF:2.0,\nseg10.ts\n"
        "#EXTINF:2.0,\nseg11.ts\n"
        "#EXTINF:2.0,\nseg12.ts\n"
        "#EXT-X-DISCONTINUITY\n#EXTINF:2.0,\nseg13.ts\n";
    // Live: reading starts three segments from the end (seg11), whose date
    // follows seg10's.
    EXPECT_EQ(HlsStartDateTime(live), utc + 22000);
    EXPECT_EQ(HlsStartDateTime(live + "#EXT-X-ENDLIST\n"), utc + 20000);  // finished: the first
    // Without a date there is nothing to count from, and a master playlist lists streams rather
    // than segments; both give -1, as does an empty text.
    EXPECT_EQ(HlsStartDateTime("#EXTM3U\n#EXTINF:2.0,\na.ts\n"), -1);
    EXPECT_EQ(HlsStartDateTime("#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=1\nv.m3u8\n"), -1);
    EXPECT_EQ(HlsStartDateTime(""), -1);
    // CRLF line ends must not spoil the tags or the date. With fewer than three segments the start
    // falls on the first one.
    EXPECT_EQ(HlsStartDateTime("#EXTM3U\r\n#EXT-X-PROGRAM-DATE-TIME:2026-06-13T08:00:00Z\r\n#EXTINF:2,\r\na.ts\r\n"),
              utc);
}

TEST(AbsoluteTimeSource, LiveTimeJumpsKeepTheWallClockGoing) {
    demux_sys_t sys;
    sys.b_abs_base = true;
    sys.b_abs_rebase = true;
    sys.i_abs_base_epoch_ms = 1000000;
    // The first call has no earlier time to compare with, so it only sets the reference and leaves
    // the base alone.
    DemuxFollowTimeJump(&sys, 11960, 40);
    EXPECT_EQ(sys.i_abs_base_epoch_ms, 1000000);
    // The stream's times start again at 1400 ms (a new loop).
    DemuxFollowTimeJump(&sys, 1400, 40);
    // The new time must land one 40 ms step after the last one: 1000000 + 11960 + 40 = 1012000 on
    // the wall clock, so the base moves to 1010600 to make up for the times starting again at
    // 1400.
    EXPECT_EQ(sys.i_abs_base_epoch_ms + 1400, 1000000 + 11960 + 40);
    int64_t base = sys.i_abs_base_epoch_ms;
    DemuxFollowTimeJump(&sys, 1440, 40);  // ordinary steps change nothing
    EXPECT_EQ(sys.i_abs_base_epoch_ms, base);
    sys.b_abs_rebase = false;  // files: a seek is no jump
    DemuxFollowTimeJump(&sys, 90000, 40);
    EXPECT_EQ(sys.i_abs_base_epoch_ms, base);
}

// One table run through one demuxer state, so the order of the steps matters. At the loop the
// video's dts falls from 1074600 to 126000 and must go on at 1074600 + 3600 = 1078200, which makes
// the shift 952200. The audio then takes that same shift (128400 + 952200 = 1080600) and not one
// from its own last time, which would give 1078920 and pull sound and picture apart.
TEST(LiveTimeJumps, LaterPacketsGoOnFromTheLastOne) {
    // Times in 1/90000 s, as MPEG-TS gives them; one frame is 3600.
    struct Step {
        const char* what;
        size_t track;
        int64_t pts, dts, duration;
        int64_t wantPts, wantDts;
    } steps[] = {
        {"video before the loop", 0, 1078200, 1074600, 3600, 1078200, 1074600},
        {"audio before the loop", 1, 1077000, 1077000, 1920, 1077000, 1077000},
        {"video: the source starts again at 1.4 s", 0, 129600, 126000, 3600, 1081800, 1078200},
        {"audio of the new loop: the same shift", 1, 128400, 128400, 1920, 1080600, 1080600},
        {"the next video packet", 0, 133200, 129600, 3600, 1085400, 1081800},
        {"a small step back (B-frames, jitter) is no jump", 0, 132000, 128400, 3600, 1084200, 1080600},
        {"without times: untouched", 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE},
        {"a leap 60 s ahead goes on one frame later too", 0, 5533200, 5529600, 3600, 1087800, 1084200},
    };
    demux_sys_t sys;
    // The correction works only with this set; the default-made state further down leaves it off
    // to stand for a file.
    sys.b_continuous = true;
    AVPacket* pkt = av_packet_alloc();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        pkt->pts = s.pts;
        pkt->dts = s.dts;
        pkt->duration = s.duration;
        // The packet's times are rewritten in place, in the 1/90000 time base given by the last
        // two arguments. In the last step the leap lands on 1080600 + 3600 = 1084200, counted from
        // the packet just before and not from the highest dts so far.
        DemuxKeepTimesContinuous(&sys, s.track, pkt, 1, 90000);
        EXPECT_EQ(pkt->pts, s.wantPts);
        EXPECT_EQ(pkt->dts, s.wantDts);
    }
    // Files (and seekable streams) keep their own times: a seek is no jump.
    demux_sys_t file;
    // Going from 100 s back to 1 s would count as a jump on a continuous stream; here the dts must
    // stay at 90000.
    pkt->pts = pkt->dts = 90000 * 100;
    DemuxKeepTimesContinuous(&file, 0, pkt, 1, 90000);
    pkt->pts = pkt->dts = 90000;
    DemuxKeepTimesContinuous(&file, 0, pkt, 1, 90000);
    EXPECT_EQ(pkt->dts, 90000);
    // Corrupt times far out are passed on as they are.
    pkt->pts = pkt->dts = INT64_C(1) << 60;
    // This uses the live state on purpose: even where jumps are corrected, a value this large is
    // neither shifted nor taken for a leap.
    DemuxKeepTimesContinuous(&sys, 0, pkt, 1, 90000);
    EXPECT_EQ(pkt->dts, INT64_C(1) << 60);
    av_packet_free(&pkt);
}

TEST(AbsoluteTimeSource, PacketTimeIsStartPlusPresentationTime) {
    demux_sys_t sys;
    EXPECT_EQ(DemuxPacketAbsTime(&sys, 0, 1, 90000), -1);  // no creation time: none
    ASSERT_TRUE(parseCreationTime("2026-12-13T01:00:00Z", &sys.i_abs_base_epoch_ms));
    sys.b_abs_base = true;
    // 180900 ticks of 1/90000 s are 2.01 s, and 01:00 UTC is 09:00 in the tests' zone, so the
    // result is 09:00:02.010 as milliseconds of the day.
    EXPECT_EQ(DemuxPacketAbsTime(&sys, 90000 * 2 + 900, 1, 90000), (9 * 3600 + 2) * 1000 + 10);
    EXPECT_EQ(DemuxPacketAbsTime(&sys, AV_NOPTS_VALUE, 1, 90000), -1);
    // INT64_MAX seconds cannot be expressed in milliseconds, so the conversion has to give up with
    // -1 instead of overflowing.
    EXPECT_EQ(DemuxPacketAbsTime(&sys, INT64_MAX, 1, 1), -1);
}

// The decoder hands pictures out in display order, so a picture's time must be found through its
// pts and not by counting blocks. The picture dated 40001 belongs to the third block and gets
// 1040; taking the second block's time would give 1120.
TEST(AbsoluteTimeRing, BFramesGetTheTimeOfTheirOwnBlock) {
    decoder_t dec;
    // Decoding order I0 P3 B1 B2 (dts rising, pts reordered).
    struct {
        mtime_t pts, dts;
        int64_t abs;
    } blocks[] = {{1, 1, 1000}, {120001, 40001, 1120}, {40001, 80001, 1040}, {80001, 120001, 1080}};
    // Each block is destroyed at the end of this statement, so the lookups below can rest only on
    // what was recorded in the decoder.
    for (auto& b : blocks) UpdateBlockPTS(&dec, makeBlock(b.pts, b.dts, b.abs).get());
    // Display order differs from the order the blocks went in.
    for (auto [date, want] :
         std::vector<std::pair<mtime_t, int64_t>>{{1, 1000}, {40001, 1040}, {80001, 1080}, {120001, 1120}}) {
        auto pic = makePicture(date);
        DecoderStampAbsTime(&dec, pic.get());
        EXPECT_EQ(pic->i_abs_time, want) << date;
    }
    // Fewer than 50 blocks and no match: 0.
    auto lost = makePicture(999);
    DecoderStampAbsTime(&dec, lost.get());
    EXPECT_EQ(lost->i_abs_time, 0);
}

// The ring has 50 places. After 60 blocks the index stands at 60 - 50 = 10, and the times 5000 to
// 5009 have been overwritten by 5050 to 5059.
TEST(AbsoluteTimeRing, FullRingWithoutMatchGivesSmallestAndIndexWraps) {
    decoder_t dec;
    for (int i = 0; i < 60; ++i) UpdateBlockPTS(&dec, makeBlock(1 + i * 1000, 1 + i * 1000, 5000 + i).get());
    EXPECT_EQ(dec.i_abs_time_index, 10);
    // No block had this date. With a full ring the smallest recorded time is given instead of 0,
    // which here is 5010.
    auto pic = makePicture(123456789);
    DecoderStampAbsTime(&dec, pic.get());
    EXPECT_EQ(pic->i_abs_time, 5010);  // the oldest left in the ring
    // A block with pts 0 is recorded under its dts.
    UpdateBlockPTS(&dec, makeBlock(VLC_TS_INVALID, 777, 9999).get());
    auto byDts = makePicture(777);
    DecoderStampAbsTime(&dec, byDts.get());
    EXPECT_EQ(byDts->i_abs_time, 9999);
    // Missing block: a warning and nothing recorded.
    engineLogClear();
    UpdateBlockPTS(&dec, nullptr);
    EXPECT_TRUE(engineLogContains("Cannot update pts dec"));
    // It was 10 after the loop and moved once for the block with dts 777; the null block must not
    // use up a place.
    EXPECT_EQ(dec.i_abs_time_index, 11);
}

// The picture's own block carries 123 and the output holds 777, so the published value shows which
// of the two was read. The fallback of -5 would show that nothing had been published at all.
TEST(AbsoluteTimePublication, PublishesTheOutputsTimeNotThePictures) {
    std::unique_ptr<input_thread_t> input(input_Create("http://127.0.0.1/x", 0, nullptr, nullptr));
    input_clock_t clock;  // never runs: the output keeps what it takes
    decoder_t dec;
    dec.p_input = input.get();
    dec.p_vout = std::make_unique<vout_thread_t>(&clock, nullptr);
    dec.p_vout->i_abs_time.store(777);
    dec.i_start_skip = 1;  // the first dated picture is skipped as early
    auto pic = makePicture(5000);
    UpdateBlockPTS(&dec, makeBlock(5000, 5000, 123).get());
    DecoderQueueVideo(&dec, std::move(pic));
    EXPECT_EQ(input->vars.getOr("absolute_time", -5), 777);

    // A picture dropped by the preroll test publishes nothing.
    input->vars.setValue("absolute_time", 1);
    // The picture dated 6000 lies before the preroll end of 10000 and is dropped. The variable is
    // set to 1 first, so any publication would be seen as a change.
    DecoderSetPreroll(&dec, 10000);
    DecoderQueueVideo(&dec, makePicture(6000));
    EXPECT_EQ(input->vars.getOr("absolute_time", -5), 1);
    dec.p_vout.reset();
}

TEST(AbsoluteTimePlayer, NoInputGivesMinusOne) {
    media_player_t* mp = media_player_new({});
    // Clears messages left by earlier calls, so that the text checked below comes from the getter.
    clearerr();
    EXPECT_EQ(media_player_get_absolute_time(mp), -1);
    ASSERT_NE(errmsg(), nullptr);
    EXPECT_STREQ(errmsg(), "No active input");
    EXPECT_EQ(absoluteTimeText(media_player_get_absolute_time(mp)), "-1");
    EXPECT_EQ(media_player_get_bps(mp), -1);
    EXPECT_EQ(media_player_get_time(mp), -1);
    EXPECT_EQ(media_player_get_length(mp), -1);
    // Unlike the getters, stopping the audio without an input counts as success and returns 0.
    EXPECT_EQ(media_player_stop_audio(mp), 0);
    media_player_release(mp);
}

// ---------------------------------------------------------------- byte rate and latency

TEST_F(EsOutFixture, ByteRateOverHalfSecondWindows) {
    es_out_id_t* es = addEs(VIDEO_ES, 0, false);
    // The first computation spans the whole engine clock: near 0.
    EsOutSend(out, es, makeBlock(1, 1, 0, std::vector<uint8_t>(1000, 7)));
    // From here on the test passes its own times, offset from this one, so the later rates do not
    // depend on how fast the machine runs.
    mtime_t now = mdate();
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, now);
    EXPECT_LE(input->vars.getOr("kelvo_bps", -1), 1000 * 1000 / std::max<int64_t>(1, now / 1000000));

    for (int i = 0; i < 10; ++i) EsOutSend(out, es, makeBlock(2, 2, 0, std::vector<uint8_t>(100000, 1)));
    // One microsecond short of half a second: the old rate stays and the bytes go on adding up, so
    // none are lost to a call that comes too early.
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(now + 499999));  // too early: nothing
    EXPECT_LT(input->vars.getOr("kelvo_bps", -1), 2000000);
    EXPECT_EQ(out->p_sys->i_bytes, 1000000);
    // 1000000 bytes in 0.5 s make 2000000 bytes per second. The byte count then restarts from zero
    // and the window from this time.
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(now + 500000));
    EXPECT_EQ(input->vars.getOr("kelvo_bps", -1), 2000000);
    EXPECT_EQ(out->p_sys->i_bytes, 0);
    EXPECT_EQ(out->p_sys->i_rate_date, now + 500000);
    // A longer window: 300000 bytes over 0.75 s.
    EsOutSend(out, es, makeBlock(3, 3, 0, std::vector<uint8_t>(300000, 1)));
    // The window runs from now + 500000 to now + 1250000, so the division must use the real 0.75 s
    // and not a fixed half second.
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(now + 1250000));
    EXPECT_EQ(input->vars.getOr("kelvo_bps", -1), 400000);
}

// The stream time is kept in milliseconds, from microsecond stamps. The second block has both
// times and its dts wins, giving 7000 and not 9000.
TEST_F(EsOutFixture, StreamTimeComesFromDtsOrElsePts) {
    es_out_id_t* es = addEs(AUDIO_ES, 0, false);
    EsOutSend(out, es, makeBlock(5000000, VLC_TS_INVALID));
    EXPECT_EQ(out->p_sys->i_last_stream_ms, 5000);
    EsOutSend(out, es, makeBlock(9000000, 7000000));
    EXPECT_EQ(out->p_sys->i_last_stream_ms, 7000);
    EXPECT_TRUE(out->p_sys->b_wall_base_taken);
    // Empty blocks count for nothing.
    EsOutSend(out, es, makeBlock(1, 1, 0, {}));
    EXPECT_EQ(out->p_sys->i_last_stream_ms, 7000);
}

// The lag is the wall clock in milliseconds, less the wall base, less the last stream time. The
// limit is strict: 20000 raises nothing and 20001 does. An input that can seek is left alone even
// at 60000.
TEST_F(EsOutFixture, LatencyEventAboveTwentySecondsOnLiveInputsOnly) {
    struct Case {
        int64_t lag;
        int64_t canSeek;
        int64_t wallBase;
        bool event;
    } cases[] = {
        {20000, 0, 1000, false}, {20001, 0, 1000, true},
        {60000, 1, 1000, false}, {20001, 0, -5000, true},  // a negative base still measures
        {20001, 0, 0, true},
    };
    for (const auto& c : cases) {
        events.clear();
        auto* sys = out->p_sys;
        // Whether a base exists is told by this flag and not by the value, which is why the cases
        // with a base of 0 or below still measure.
        sys->b_wall_base_taken = true;
        sys->i_wall_base = c.wallBase;
        sys->i_last_stream_ms = 3000000;
        // Puts the last computation at time 0, so the half-second window has passed in every case
        // and the call does compute.
        sys->i_rate_date = 0;
        input->vars.setValue("can-seek", c.canSeek);
        // Built backwards from the wanted lag: with a base of 1000 and a lag of 20001, now is
        // 3021001 ms, written in microseconds.
        mtime_t now = (c.wallBase + 3000000 + c.lag) * 1000;
        es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, now);
        EXPECT_EQ(infoUpdates(), c.event ? 1 : 0) << c.lag << " " << c.canSeek << " " << c.wallBase;
        if (c.event) {
            EXPECT_EQ(input->vars.getOr("info-update-type", 0), 1);
            EXPECT_EQ(input->vars.getOr("info-update-value", 0), c.lag);
        }
    }
}

// The wall base has not been taken, so even this huge time must not be read as a lag.
TEST_F(EsOutFixture, NoLatencyBeforeTheFirstBlock) {
    out->p_sys->i_rate_date = 0;
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(INT64_C(1) << 50));
    EXPECT_EQ(infoUpdates(), 0);
}

TEST_F(EsOutFixture, BlocksThatStopFor21SecondsRaiseLatencyOnNextComputation) {
    es_out_id_t* es = addEs(VIDEO_ES, 0, false);
    // The base pairs this moment with stream time 1000 ms, so the lag afterwards is simply the
    // time passed since: about 1 s at the first call, 22 s at the second.
    EsOutSend(out, es, makeBlock(1000000, 1000000));  // stream 1000 ms, base taken now
    mtime_t t0 = mdate();
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(t0 + 1000000));
    EXPECT_EQ(infoUpdates(), 0);
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(t0 + 22000000));
    EXPECT_EQ(infoUpdates(), 1);
    // Half a second after the last computation, the soonest at which another one is made.
    es_out_Control(out, ES_OUT_UPDATE_BYTE_RATE, mtime_t(t0 + 22500000));
    EXPECT_EQ(infoUpdates(), 2);  // every computation while the lag lasts
}

// ---------------------------------------------------------------- start-up skip

TEST(StartupSkip, CountsFirstBlockAndEarlyDecodingTimes) {
    struct Case {
        std::vector<mtime_t> dts;
        int skip;
    } cases[] = {
        {{1, 40000}, 1}, {{1, 1, 1}, 3}, {{-66665, -33332, 1, 33334}, 3}, {{40000, 80000, 120000}, 1}, {{4, 5}, 1},
    };
    for (const auto& c : cases) {
        decoder_t dec;
        for (mtime_t d : c.dts) DecoderStartSkipBlock(&dec, makeBlock(d, d).get());
        EXPECT_EQ(dec.i_start_skip, c.skip);
        int dropped = 0;
        // Asking ten times shows that the dropping stops by itself once the counted number is
        // reached.
        for (int i = 0; i < 10; ++i) dropped += DecoderStartSkipOutput(&dec);
        EXPECT_EQ(dropped, c.skip);
        EXPECT_EQ(dec.i_start_skipped, c.skip);
    }
}

TEST(StartupSkip, OnlyTheFirstSixtyBlocksCount) {
    decoder_t dec;
    DecoderStartSkipBlock(&dec, nullptr);  // a call without block counts as seen
    EXPECT_EQ(dec.i_blocks_seen, 1);
    EXPECT_EQ(dec.i_start_skip, 0);
    // The 59 blocks bring the total to 60. Their dts is not early, so the single count comes from
    // the first real block, which is still treated as the first although the call without a block
    // was seen before it.
    for (int i = 1; i < 60; ++i) DecoderStartSkipBlock(&dec, makeBlock(100000, 100000).get());
    EXPECT_EQ(dec.i_start_skip, 1);
    EXPECT_EQ(dec.i_blocks_seen, 60);
    // A dts of 1 would have counted within the first sixty.
    DecoderStartSkipBlock(&dec, makeBlock(1, 1).get());  // the 61st
    EXPECT_EQ(dec.i_start_skip, 1);
}

// ---------------------------------------------------------------- key-frame wait

namespace {
// Builds units with a big-endian four-byte length in front. Each payload is four bytes and starts
// with the type, so a unit takes 8 bytes: three of them give the 24 that the tests below check.
std::vector<uint8_t> lengthPrefixed(std::initializer_list<int> types) {
    std::vector<uint8_t> out;
    for (int t : types) {
        std::vector<uint8_t> nal = {uint8_t(t), 0x88, 0x84, 0x21};
        uint32_t n = uint32_t(nal.size());
        out.insert(out.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        out.insert(out.end(), nal.begin(), nal.end());
    }
    return out;
}
}  // namespace

// The offset is where decoding can begin, not where the IDR slice lies. With parameter sets (types
// 7 and 8) in front of it, it points to the first of them: in the three-byte case that is 5, after
// the delimiter's five bytes, and for 9 7 8 5 it is 8, after one unit. The malformed lengths all
// contain a 0x65 that must not be found by reading past a bad length; 0xffffffff would also wrap
// if 4 were added to it in 32 bits.
TEST(KeyFrameSearch, AnnexBAndLengthPrefixedBlocks) {
    struct Case {
        const char* name;
        std::vector<uint8_t> data;
        bool found;
        int offset;
    } cases[] = {
        {"annex-b idr first", {0, 0, 0, 1, 0x65, 0x88, 0x80}, true, 0},
        {"annex-b delimiter then idr", {0, 0, 0, 1, 0x09, 0xf0, 0, 0, 0, 1, 0x65, 0x88}, true, 6},
        {"annex-b three-byte codes",
         {0, 0, 1, 0x09, 0xf0, 0, 0, 1, 0x67, 0x42, 0, 0, 1, 0x68, 0xce, 0, 0, 1, 0x65, 0x88},
         true,
         5},
        {"annex-b no idr", {0, 0, 0, 1, 0x09, 0xf0, 0, 0, 0, 1, 0x41, 0x9a}, false, 0},
        {"annex-b start code at the end", {0, 0, 0, 1, 0x41, 0x9a, 0, 0, 1}, false, 0},
        {"length 9 1 1", lengthPrefixed({9, 1, 1}), false, 0},
        {"length 7 8 5", lengthPrefixed({7, 8, 5}), true, 0},
        {"length 9 7 8 5", lengthPrefixed({9, 7, 8, 5}), true, 8},
        {"length too long", {0, 0, 0, 9, 0x65, 1, 2}, false, 0},
        {"length overflowing", {0xff, 0xff, 0xff, 0xff, 0x65, 1, 2, 3}, false, 0},
        {"length zero", {0, 0, 0, 0, 0x65, 1}, false, 0},
        {"four bytes", {0, 0, 1, 0x65}, false, 0},
        {"empty", {}, false, 0},
    };
    for (const auto& c : cases) {
        // Only looked at when a slice is found, so the offsets in the failing cases are
        // placeholders.
        int offset = -1;
        EXPECT_EQ(FindIdrSlice(c.data.data(), c.data.size(), &offset), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(offset, c.offset) << c.name;
        }
    }
}

TEST_F(EsOutFixture, KeyFrameWaitDropsUntilIdrAndLogsIt) {
    es_out_id_t* es = addEs(VIDEO_ES, VLC_CODEC_H264, true);
    decoder_t* dec = es->p_dec;
    // Set by hand here; in the engine a late clock reference sets it, as a later test shows.
    dec->b_wait_iframe = true;
    for (int i = 0; i < 3; ++i) EsOutSend(out, es, makeBlock(1 + i, 1 + i, 0, lengthPrefixed({9, 1, 1})));
    EXPECT_EQ(dec->fifo.size(), 0u);
    EXPECT_EQ(dec->i_iframe_skipped, 3);
    EXPECT_EQ(out->p_sys->i_bytes, 3 * 24);                // dropped blocks are counted
    EsOutSend(out, es, makeBlock(4, 4, 0, {0, 0, 0, 1}));  // 4 bytes: dropped
    EXPECT_EQ(dec->fifo.size(), 0u);

    engineLogClear();
    EsOutSend(out, es, makeBlock(10, 10, 0, lengthPrefixed({7, 8, 5})));
    ASSERT_EQ(dec->fifo.size(), 1u);
    EXPECT_TRUE(dec->fifo.front()->i_flags & BLOCK_FLAG_TYPE_I);
    EXPECT_FALSE(dec->b_wait_iframe);
    EXPECT_EQ(dec->i_iframe_skipped, 0);
    EXPECT_TRUE(engineLogContains("Got I frame size 24 offset 0"));
    // Not waiting: blocks go through.
    EsOutSend(out, es, makeBlock(11, 11, 0, lengthPrefixed({1})));
    EXPECT_EQ(dec->fifo.size(), 2u);
}

// The limit is tested before a block is dropped, so 201 drops pass in silence and the message
// comes with the 202nd block. The count restarts there, and that block's own drop makes it 1.
TEST_F(EsOutFixture, KeyFrameWaitReportsAfter201DroppedBlocks) {
    es_out_id_t* es = addEs(VIDEO_ES, VLC_CODEC_H264, true);
    decoder_t* dec = es->p_dec;
    dec->b_wait_iframe = true;
    engineLogClear();
    for (int i = 0; i < 201; ++i) EsOutSend(out, es, makeBlock(1, 1, 0, lengthPrefixed({1})));
    EXPECT_EQ(dec->i_iframe_skipped, 201);
    EXPECT_FALSE(engineLogContains("Cannot get I frame"));
    EsOutSend(out, es, makeBlock(1, 1, 0, lengthPrefixed({1})));
    EXPECT_TRUE(engineLogContains("Cannot get I frame after skipped 201 frames !!!"));
    EXPECT_EQ(dec->i_iframe_skipped, 1);  // marked, but still no IDR: dropped
    EXPECT_TRUE(dec->b_wait_iframe);
}

// The wait is set on both decoders, so only the check of the ES can let the blocks through: the
// first is video but not H.264, the second has the H.264 codec but is audio.
TEST_F(EsOutFixture, OtherCodecsAndAudioAreNeverHeldBack) {
    es_out_id_t* mpeg = addEs(VIDEO_ES, 2, true);
    es_out_id_t* audio = addEs(AUDIO_ES, VLC_CODEC_H264, true);
    mpeg->p_dec->b_wait_iframe = true;
    audio->p_dec->b_wait_iframe = true;
    EsOutSend(out, mpeg, makeBlock(1, 1, 0, lengthPrefixed({1})));
    EsOutSend(out, audio, makeBlock(1, 1, 0, lengthPrefixed({1})));
    EXPECT_EQ(mpeg->p_dec->fifo.size(), 1u);
    EXPECT_EQ(audio->p_dec->fifo.size(), 1u);
}

TEST_F(EsOutFixture, LateClockReferenceFlushesAndWaitsForKeyFrame) {
    es_out_id_t* h264 = addEs(VIDEO_ES, VLC_CODEC_H264, true);
    es_out_id_t* audio = addEs(AUDIO_ES, 0, true);
    // Takes the output out of buffering by hand; the late reference must put it back.
    out->p_sys->b_buffering = false;
    EsOutSend(out, audio, makeBlock(2, 2));
    ASSERT_EQ(audio->p_dec->fifo.size(), 1u);
    // A leftover count, to show that the flush resets it.
    h264->p_dec->i_iframe_skipped = 5;
    engineLogClear();
    // Started right before the late reference, so that a slow machine's pause
    // between the steps above cannot make it later than jitter can be.
    out->p_sys->clock.Start(1, mdate() - 3000000);  // stream time 1 was due 3 s ago
    es_out_Control(out, ES_OUT_SET_PCR, mtime_t(1000));
    EXPECT_TRUE(engineLogContains("is called too late (pts_delay increased to"));
    EXPECT_TRUE(h264->p_dec->b_wait_iframe);
    // Audio is flushed like the video, but has no key frame to wait for.
    EXPECT_FALSE(audio->p_dec->b_wait_iframe);
    EXPECT_EQ(h264->p_dec->i_iframe_skipped, 0);  // the flush
    EXPECT_EQ(audio->p_dec->fifo.size(), 0u);
    EXPECT_TRUE(out->p_sys->b_buffering);
    EXPECT_FALSE(out->p_sys->clock.IsRunning());
    // Starts from 1000000 and grows by the lateness of nearly 3 s; the bound leaves 0.1 s of room.
    EXPECT_GE(out->p_sys->i_pts_delay, 1000000 + 2900000);
    // In time: nothing happens.
    out->p_sys->b_buffering = false;
    out->p_sys->clock.Start(1, mdate() + 1000000);
    engineLogClear();
    es_out_Control(out, ES_OUT_SET_PCR, mtime_t(1000));
    EXPECT_FALSE(engineLogContains("too late"));
}

// A flush keeps the wait because the blocks that follow still need a key frame to decode from, and
// keeps the start-up count.
TEST(DecoderFlushTest, ClearsRingAndSkipCountButNotTheWait) {
    decoder_t dec;
    for (int i = 0; i < 5; ++i) UpdateBlockPTS(&dec, makeBlock(1 + i, 1 + i, 100 + i).get());
    dec.b_wait_iframe = true;
    dec.i_iframe_skipped = 7;
    dec.i_start_skip = 2;
    DecoderFlush(&dec);
    EXPECT_EQ(dec.i_iframe_skipped, 0);
    EXPECT_TRUE(dec.b_wait_iframe);
    EXPECT_EQ(dec.i_start_skip, 2);
    // The ring is cleared on the decoder thread when it sees the flush.
    EXPECT_NE(dec.flush_gen.load(), dec.seen_flush_gen);
}

// ---------------------------------------------------------------- audio stop

TEST(AudioStop, WithoutInputOrAudioNothingHappens) {
    // Three stages in turn: no resource, a resource without an input, and an input without an ES
    // output. None may crash.
    input_resource_stop_audio(nullptr);
    auto resource = std::make_shared<input_resource_t>();
    input_resource_stop_audio(resource.get());
    std::unique_ptr<input_thread_t> input(input_Create("http://127.0.0.1/x", 0, resource, nullptr));
    resource->SetInput(input.get());
    input_resource_stop_audio(resource.get());  // no ES output yet
    // The stop is remembered on the input even though there was nothing to stop yet.
    EXPECT_TRUE(input->b_audio_stopped.load());
    // The resource holds a plain pointer to the input, which is destroyed first as the later
    // local, so the pointer is taken back here.
    resource->SetInput(nullptr);
}

// Without a sound device every player gets an output of its own at once
// (SDL's dummy driver opens one device a process): silent outputs that keep
// the time, the missing device said once a run.
TEST(AudioStop, WithoutASoundDeviceEveryPlayerHasItsOwnSilentOutput) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::internal::CaptureStderr();
    std::vector<std::unique_ptr<audio_output_t>> outputs;
    for (int i = 0; i < 3; ++i) outputs.push_back(audio_output_t::New());
    auto again = audio_output_t::New();
    const std::string said = ::testing::internal::GetCapturedStderr();
    for (const auto& out : outputs) {
        ASSERT_TRUE(out) << said;
        EXPECT_TRUE(out->Silent());
    }
    EXPECT_EQ(said.find("already open"), std::string::npos) << said;
    // Looks for a second occurrence after the first. If there is no first one, npos + 1 wraps to 0
    // and the search simply fails again, so the check holds for none or one.
    EXPECT_EQ(said.find("no sound device", said.find("no sound device") + 1), std::string::npos)
        << "said once: " << said;
    // A silent output plays in real time: what is due at once goes at once.
    input_clock_t clock;
    std::vector<int16_t> samples(2 * 4800, 0);
    const mtime_t start = mdate();
    clock.Start(0, start);
    outputs[0]->Play(samples.data(), 4800, 0, &clock, nullptr);
    // Stamped 100000 microseconds after the first, so it is due 0.1 s after the start; both calls
    // together must return within 0.2 s.
    outputs[0]->Play(samples.data(), 4800, 100000, &clock, nullptr);
    EXPECT_LT(mdate() - start, 200000);
}

TEST(AudioStop, ReturnedOutputIsKeptOrDestroyed) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto resource = std::make_shared<input_resource_t>();
    std::unique_ptr<input_thread_t> input(input_Create("http://127.0.0.1/x", 0, resource, nullptr));
    resource->SetInput(input.get());
    audio_output_t* own = resource->RequestAout();
    ASSERT_NE(own, nullptr);
    // Own is busy: an extra one (the dummy driver opens only one device).
    audio_output_t* extra = resource->RequestAout();
    EXPECT_NE(extra, own);
    if (extra) {
        engineLogClear();
        // The resource still counts its own output as the one in use, so a second one handed back
        // is destroyed and not kept.
        resource->PutAout(extra);
        EXPECT_TRUE(engineLogContains("destroying extra audio output"));
    }
    engineLogClear();
    resource->PutAout(own);
    EXPECT_TRUE(engineLogContains("keeping audio output"));
    EXPECT_TRUE(resource->HasAout());
    // The same pointer shows that the kept output was handed out again and no new one opened.
    EXPECT_EQ(resource->RequestAout(), own);  // reused
    // With the input marked as stopped, returning the output destroys it instead of keeping it, so
    // own must not be used after the next call.
    input->b_audio_stopped = true;
    resource->PutAout(own);
    EXPECT_TRUE(engineLogContains("force stop audio output"));
    EXPECT_FALSE(resource->HasAout());
    resource->SetInput(nullptr);
}
