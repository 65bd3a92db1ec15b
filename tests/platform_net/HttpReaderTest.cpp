// The player's network reader against servers that answer other bytes than
// those asked for, or answer too slowly to play.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/net/HttpReader.h"
#include "tests/platform_net/NetTestSupport.h"
#include "tests/support/HostileMediaServer.h"

using platform::HttpReader;
using Mode = kqtest::HostileMediaServer::Mode;
using Failure = HttpReader::Failure;

namespace {

// Reads up to `most` bytes from the reader's place; false on a failed read.
bool readSome(HttpReader& reader, std::string& out, size_t most) {
    uint8_t buf[16384];
    while (out.size() < most) {
        long n = reader.read(buf, std::min(sizeof buf, most - out.size()));
        if (n < 0) return false;
        if (n == 0) break;
        out.append(reinterpret_cast<char*>(buf), size_t(n));
    }
    return true;
}

}  // namespace

// A partial answer must hold the range asked for: the first answer and
// those after a seek alike. Bytes from elsewhere (shifted, or the file from
// its start under another range's name) fail the open or the read.
TEST(HttpReader, TakesOnlyTheBytesItAskedFor) {
    const std::string& file = nettest::blob();
    constexpr int64_t kSeek = 300000;
    struct Case {
        Mode mode;
        bool opens;  // the first answer is right
        bool reads;  // the answer after a seek is right
    } cases[] = {
        {Mode::Honest, true, true},     {Mode::Shifted, false, false},        {Mode::ShiftedOnSeeks, true, false},
        {Mode::FromZero, false, false}, {Mode::FromZeroOnSeeks, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        kqtest::HostileMediaServer server(file, c.mode);
        // A small buffer: the seek goes past what came with the first answer.
        HttpReader::Limits limits;
        limits.maxBuffered = 64 << 10;
        HttpReader reader(server.url(), nullptr, limits);
        ASSERT_EQ(reader.open(), c.opens) << reader.error();
        if (!c.opens) {
            EXPECT_EQ(reader.failure(), Failure::WrongRange) << reader.error();
            continue;
        }
        std::string start;
        ASSERT_TRUE(readSome(reader, start, 4096));
        EXPECT_EQ(start, file.substr(0, 4096));
        ASSERT_TRUE(reader.seek(kSeek));
        std::string later;
        EXPECT_EQ(readSome(reader, later, file.size()), c.reads) << reader.error();
        if (c.reads) {
            EXPECT_EQ(later, file.substr(kSeek));
        } else {
            EXPECT_EQ(reader.failure(), Failure::WrongRange) << reader.error();
            // Nothing of what came was handed on as the bytes asked for.
            EXPECT_TRUE(later.empty() || later != file.substr(kSeek, later.size()));
        }
    }
}

// A server that names the range asked but sends the bytes from 1,000 on
// cannot be told by its head; its answer ends short of the length it named,
// and the read fails there instead of ending as the file's end.
TEST(HttpReader, AnAnswerShorterThanItsRangeFails) {
    const std::string& file = nettest::blob();
    kqtest::HostileMediaServer server(file, Mode::ShiftedQuietly);
    HttpReader reader(server.url(), nullptr);
    ASSERT_TRUE(reader.open()) << reader.error();
    std::string all;
    EXPECT_FALSE(readSome(reader, all, file.size()));
    EXPECT_EQ(reader.failure(), Failure::WrongRange) << reader.error();
    EXPECT_EQ(all.size(), file.size() - 1000);
}

// The stall window counts what arrives, not only silence: a trickle of 2
// bytes a second fails as nothing at all does, within about one window of
// waiting; a stream at full speed reads to its end.
TEST(HttpReader, ATrickleFailsAsAStallDoes) {
    const std::string& file = nettest::blob();
    struct Case {
        Mode mode;
        Failure failure;
    } cases[] = {{Mode::Trickle, Failure::TooSlow}, {Mode::Silent, Failure::Stalled}, {Mode::Honest, Failure::None}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        kqtest::HostileMediaServer server(file, c.mode);
        HttpReader::Limits limits;
        limits.stallSeconds = 1;
        limits.minimumBytesPerSecond = [] { return 1024.0; };
        HttpReader reader(server.url(), nullptr, limits);
        ASSERT_TRUE(reader.open()) << reader.error();
        const auto began = std::chrono::steady_clock::now();
        std::string all;
        const bool read = readSome(reader, all, file.size());
        EXPECT_EQ(read, c.failure == Failure::None) << reader.error();
        EXPECT_EQ(reader.failure(), c.failure) << reader.error();
        if (read) {
            EXPECT_EQ(all, file);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(10));
    }
}
