// The program kelvo, headless, against the local service, started on a data
// folder that earlier runs and an attacker left in a bad state: a push
// message of gigabytes in the inbox, a monitoring queue nested 100,000 deep,
// temporary files of the defaults a kill left behind, and an inbox that is a
// link to a folder elsewhere. The program starts, takes the message it can,
// keeps the broken files aside and touches nothing outside its folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

using platform::Json;

namespace {

namespace fs = std::filesystem;

// A message about team 201's squad, as the shell shows it in an alert.
const Json kSquadMessage = {
    {"bizId", "quitTeam"}, {"teamId", "201"}, {"teamName", "雷霆"}, {"aps", {{"alert", "球队阵容有变化"}}}};

// A first launch up to the tabs, then the squad message's alert (or, with
// `shown` false, none within 3 s).
std::string launchScript(bool shown) {
    return std::string(
               "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
               "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT) +
           (shown ? "expect \"球队阵容有变化\" WITHIN 10\n" : "expect-not \"球队阵容有变化\" WITHIN 10\n") + "wait 1\n";
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class StoresRunTest : public kqtest::ProgramTest {
protected:
    StoresRunTest() : ProgramTest(KQ_KELVO_PROGRAM, "shell") {}
    std::string data(const std::string& path) const { return dir + "/data/" + path; }
};

TEST_F(StoresRunTest, AHugeMessageADeepQueueAndStaleTemporariesDoNotStopTheStart) {
    prepare("stores-run");
    // The inbox: a sparse message of 3 GB first, then a real one.
    ASSERT_TRUE(platform::makeDirectories(data("push-inbox")));
    {
        int fd = ::open(data("push-inbox/001.json").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);
        ::close(fd);
    }
    ASSERT_TRUE(platform::writeFileAtomic(data("push-inbox/002.json"), kSquadMessage.dump()));
    // The monitoring kit's event queue, nested 100,000 deep.
    std::string deep = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < 100000; ++i) deep += "<array>";
    for (int i = 0; i < 100000; ++i) deep += "</array>";
    deep += "</plist>\n";
    ASSERT_TRUE(platform::writeFileAtomic(data("Documents/logs/event.log"), deep));
    // What kills during saves of the defaults and the queues left, and a
    // file that only looks like it.
    for (const char* stale :
         {"defaults.json.tmp-QWERTYUI", "secure.json.tmp-ASDFGHJK", "defaults.json.tmp-keep",
          "Documents/logs/event.log.tmp-ZXCVBNMA", "notices.log.tmp-POIUYTRE", "vendor-id.tmp-LKJHGFDS",
          "Documents/dlmonitorsdk/cache.data.tmp-MNBVCXZA", "Caches/images/0a1b2c.tmp-QAZWSXED",
          "Documents/nimbusPark/77/77_image.png.tmp-RFVTGBYH"}) {
        ASSERT_TRUE(platform::writeFileAtomic(data(stale), "{\"half"));
    }

    auto run = runProgram(launchScript(true) + shot("stores-run-message") + "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_LT(run.peakKilobytes, 400 * 1024) << "peak resident memory";

    // The huge message went aside unread, the real one was shown.
    struct stat st {};
    ASSERT_EQ(::stat(data("push-inbox/rejected/001.json").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 3LL << 30);
    EXPECT_FALSE(platform::fileExists(data("push-inbox/001.json")));
    EXPECT_FALSE(platform::fileExists(data("push-inbox/002.json")));

    // The deep queue is kept aside as it was; the queues written since carry
    // one XML declaration each and read back.
    EXPECT_EQ(platform::readFile(data("Documents/logs/event.log.corrupt")), std::optional(deep));
    for (const char* queue : {"terminate.log", "event.log"}) {
        SCOPED_TRACE(queue);
        auto text = platform::readFile(data(std::string("Documents/logs/") + queue));
        ASSERT_TRUE(text);
        EXPECT_EQ(count(*text, "<?xml"), 1u);
        EXPECT_EQ(text->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist", 0), 0u);
    }

    // The stale temporaries are gone; the look-alike stays.
    EXPECT_FALSE(platform::fileExists(data("defaults.json.tmp-QWERTYUI")));
    EXPECT_FALSE(platform::fileExists(data("secure.json.tmp-ASDFGHJK")));
    for (const char* stale :
         {"Documents/logs/event.log.tmp-ZXCVBNMA", "notices.log.tmp-POIUYTRE", "vendor-id.tmp-LKJHGFDS",
          "Documents/dlmonitorsdk/cache.data.tmp-MNBVCXZA", "Caches/images/0a1b2c.tmp-QAZWSXED",
          "Documents/nimbusPark/77/77_image.png.tmp-RFVTGBYH"}) {
        EXPECT_FALSE(platform::fileExists(data(stale))) << stale;
    }
    EXPECT_TRUE(platform::fileExists(data("defaults.json.tmp-keep")));
    EXPECT_TRUE(platform::fileExists(data("defaults.json")));
}

TEST_F(StoresRunTest, AnInboxThatIsALinkIsNeitherReadNorWrittenThrough) {
    prepare("linked-inbox-run");
    std::string elsewhere = kqtest::makeTempDir("linked-inbox-target");
    ASSERT_TRUE(platform::writeFileAtomic(elsewhere + "/1.json", kSquadMessage.dump()));
    ASSERT_TRUE(platform::writeFileAtomic(elsewhere + "/2.json", "not json"));
    fs::create_directory_symlink(elsewhere, data("push-inbox"));

    auto run = runProgram(launchScript(false) + "quit\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("is a link; it is not read"), std::string::npos) << run.output;
    EXPECT_TRUE(platform::fileExists(elsewhere + "/1.json"));
    EXPECT_TRUE(platform::fileExists(elsewhere + "/2.json"));
    EXPECT_FALSE(platform::fileExists(elsewhere + "/rejected"));
    EXPECT_TRUE(fs::is_symlink(data("push-inbox")));
}

}  // namespace
