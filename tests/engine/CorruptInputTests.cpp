// Corrupt and truncated files end in the error state or at the end of the
// stream, never in a crash or a hang; stop always returns. So does a machine
// whose media libraries cannot be opened.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

extern "C" {
#include <libavformat/version.h>
#include <libavutil/macros.h>
}

#include "engine/MediaPlayer.h"
#include "tests/engine/EventRecorder.h"
#include "tests/support/MediaFiles.h"

using namespace engine;
using namespace enginetest;
using namespace kqtest;
using namespace std::chrono_literals;

namespace {

// A file that cannot be opened gives an empty vector, the same result as an empty file.
std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Truncation replaces a file of the same name left by an earlier run. The stream is closed when
// the function returns, so the data has been flushed by the time the caller uses the path.
std::string writeFile(const std::string& name, const std::vector<char>& data) {
    std::string path = mediaDir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), std::streamsize(data.size()));
    return path;
}

// Overwrites one byte in each stride with a random value and leaves the first 64 bytes as they
// were, so the start of the file can still be recognised. With a stride of 97 the bytes at 64,
// 161, 258 and so on are replaced; data of 64 bytes or less comes back unchanged. The vector is
// taken by value, so the caller's good copy can be used again. The stride must not be zero, or the
// loop would not advance. A fixed seed gives the same damage in each run.
std::vector<char> damaged(std::vector<char> data, size_t every, uint32_t seed) {
    std::mt19937 rng(seed);
    for (size_t i = 64; i < data.size(); i += every) data[i] = char(rng());
    return data;
}

struct CorruptCase {
    std::string name;
    std::string path;
};

// Encodes three good clips, reads them into memory and derives the bad files from those copies, so
// the clips themselves stay intact.
std::vector<CorruptCase> corruptFiles() {
    std::string mp4 = makeMedia("c.mp4",
                                "-f lavfi -i testsrc=size=96x64:rate=25 -f lavfi -i sine=sample_rate=44100 -t 1 "
                                "-c:v libx264 -preset ultrafast -g 10 -c:a aac -shortest OUT");
    std::string ts = makeMedia("c.ts",
                               "-f lavfi -i testsrc=size=96x64:rate=25 -f lavfi -i sine=sample_rate=44100 -t 1 "
                               "-c:v libx264 -preset ultrafast -g 10 -c:a aac -shortest OUT");
    std::string mpeg4 = makeMedia("c.avi", "-f lavfi -i testsrc=size=96x64:rate=25 -t 1 -c:v mpeg4 OUT");
    auto m = readAll(mp4);
    auto t = readAll(ts);
    auto a = readAll(mpeg4);
    std::mt19937 rng(7);
    std::vector<char> noise(20000);
    for (auto& c : noise) c = char(rng());
    // The clamp to the file size keeps the range valid when the clip is shorter than 40 bytes.
    std::vector<char> ftypNoise(m.begin(), m.begin() + std::min<size_t>(m.size(), 40));
    ftypNoise.insert(ftypNoise.end(), noise.begin(), noise.end());
    // The cut at 40% multiplies before it divides: 10007 bytes give 40028 / 10 = 4002. A transport
    // stream packet has 188 bytes, so a stride of 53 hits each one three or four times and a
    // stride of 7 hits it 26 or 27 times.
    return {
        {"empty", writeFile("empty.mp4", {})},
        {"noise", writeFile("noise.mp4", noise)},
        {"mp4 header then noise", writeFile("ftypnoise.mp4", ftypNoise)},
        {"mp4 cut at 40%", writeFile("cut.mp4", std::vector<char>(m.begin(), m.begin() + long(m.size() * 4 / 10)))},
        {"mp4 damaged", writeFile("damaged.mp4", damaged(m, 97, 1))},
        {"ts cut at half", writeFile("cut.ts", std::vector<char>(t.begin(), t.begin() + long(t.size() / 2)))},
        {"ts damaged", writeFile("damaged.ts", damaged(t, 53, 2))},
        {"ts heavily damaged", writeFile("damaged2.ts", damaged(t, 7, 3))},
        {"avi damaged", writeFile("damaged.avi", damaged(a, 31, 4))},
        {"text", writeFile("text.mp4", std::vector<char>{'h', 'e', 'l', 'l', 'o', '\n'})},
    };
}

// The data pointer must be the std::atomic<int> given to attach. If both events arrive, the later
// one decides the value.
void onEvent(const event_t* e, void* data) {
    auto* flag = static_cast<std::atomic<int>*>(data);
    if (e->type == MediaPlayerEndReached) *flag = 1;
    if (e->type == MediaPlayerEncounteredError) *flag = 2;
}

// Plays a file and waits for the end or the error: 1 end, 2 error, 0 neither.
int playToTheEnd(const std::string& path) {
    media_player_t* mp = media_player_new({"--file-caching=50"});
    media_player_set_drawable(mp, std::make_shared<VideoSinkBuffer>());
    std::atomic<int> ended{0};
    event_manager_t* em = media_player_event_manager(mp);
    em->attach(MediaPlayerEndReached, onEvent, &ended);
    em->attach(MediaPlayerEncounteredError, onEvent, &ended);
    media_player_set_media(mp, path);
    media_player_play(mp);
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!ended && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    media_player_stop(mp);
    // The flag lives on this function's stack, so both callbacks are detached before it goes out
    // of scope.
    em->detach(MediaPlayerEndReached, onEvent, &ended);
    em->detach(MediaPlayerEncounteredError, onEvent, &ended);
    media_player_release(mp);
    return ended.load();
}

}  // namespace

// The media libraries are opened at the first video; where one lacks what
// the engine calls, the video ends in the error state. The loader reads its
// search path at start, so the case runs in a child process whose path finds
// another library (the C math library) under libavformat's name.
TEST(CorruptInput, BrokenMediaLibraryEndsInError) {
    // The child plays the file the parent made (the ffmpeg program would not
    // start under the child's search path).
    if (const char* file = std::getenv("KQ_BROKEN_MEDIA_CHILD")) std::exit(playToTheEnd(file) == 2 ? 0 : 3);
    std::string mp4 = makeMedia("c.mp4",
                                "-f lavfi -i testsrc=size=96x64:rate=25 -f lavfi -i sine=sample_rate=44100 -t 1 "
                                "-c:v libx264 -preset ultrafast -g 10 -c:a aac -shortest OUT");
    ASSERT_FALSE(mp4.empty());
    // dladdr reports which library file holds the address of cos. The cast picks the double
    // overload, since cmath declares others as well.
    Dl_info math{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(static_cast<double (*)(double)>(&::cos)), &math), 0);
    std::string dir = mediaDir() + "/broken-libs";
    // create_symlink fails if the link already exists, so what an earlier run left is removed
    // first.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The link carries the major version the test was compiled against, as the loader looks for
    // that exact name: major 60 would give libavformat.so.60.
    std::filesystem::create_symlink(math.dli_fname, dir + "/libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR));
    std::string log = dir + "/child.log";
    // The assignments in front of the command apply to the child alone. The link to the running
    // program is resolved here because inside the shell /proc/self would mean another process. The
    // filter selects this same test, and the variable makes it exit before it gets this far, so
    // the child starts no further child.
    std::string command = "KQ_BROKEN_MEDIA_CHILD='" + mp4 + "' LD_LIBRARY_PATH='" + dir + "' '" +
                          std::filesystem::read_symlink("/proc/self/exe").string() +
                          "' --gtest_filter=CorruptInput.BrokenMediaLibraryEndsInError >'" + log + "' 2>&1";
    int status = std::system(command.c_str());
    auto output = readAll(log);
    std::string text(output.begin(), output.end());
    // The exit status means something only after a normal exit, so that is checked first. The
    // child returns 3 if playback reached the end or timed out, and its log is then printed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << text;
    // Ties the error to the missing function; an error state with some other cause would not pass.
    EXPECT_NE(text.find("has no avformat_"), std::string::npos) << text;
}

TEST(CorruptInput, EndsInErrorOrEndOfStreamAndStopReturns) {
    auto cases = corruptFiles();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        media_player_t* mp = media_player_new({"--file-caching=50"});
        auto sink = std::make_shared<VideoSinkBuffer>();
        media_player_set_drawable(mp, sink);
        std::atomic<int> ended{0};
        event_manager_t* em = media_player_event_manager(mp);
        em->attach(MediaPlayerEndReached, onEvent, &ended);
        em->attach(MediaPlayerEncounteredError, onEvent, &ended);
        media_player_set_media(mp, c.path);
        media_player_play(mp);
        auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!ended && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
        // EXPECT lets the test go on after a failure, so the player is still stopped and released
        // and the remaining cases still run.
        EXPECT_NE(ended.load(), 0) << "neither end nor error";
        auto start = std::chrono::steady_clock::now();
        media_player_stop(mp);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "stop did not return";
        em->detach(MediaPlayerEndReached, onEvent, &ended);
        em->detach(MediaPlayerEncounteredError, onEvent, &ended);
        media_player_release(mp);
    }
}

// Here the file is good and the moment of stopping varies, from directly after play to 60 ms
// later, well before the one-second clip could finish. No events are awaited, so no callbacks are
// attached.
TEST(CorruptInput, StopDuringOpeningAndPlayingReturns) {
    std::string mp4 = makeMedia("c.mp4",
                                "-f lavfi -i testsrc=size=96x64:rate=25 -f lavfi -i sine=sample_rate=44100 -t 1 "
                                "-c:v libx264 -preset ultrafast -g 10 -c:a aac -shortest OUT");
    for (int delayMs : {0, 1, 5, 20, 60}) {
        media_player_t* mp = media_player_new({"--file-caching=50"});
        media_player_set_drawable(mp, std::make_shared<VideoSinkBuffer>());
        media_player_set_media(mp, mp4);
        media_player_play(mp);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        auto start = std::chrono::steady_clock::now();
        media_player_stop(mp);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << "stop did not return, " << delayMs << " ms in";
        media_player_release(mp);
    }
}
