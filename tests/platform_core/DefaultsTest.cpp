/*
 * Tests the user defaults through the file behind them. Cases point the process-wide data folder
 * at a fresh temporary folder, change values through one UserDefaults, and read them through a
 * second one or after a reload, as a new start would. Beyond plain round trips they cover clamped
 * numbers, delayed and skipped saves, a corrupt file, leftover temporary files and a writer killed
 * at work. The folder has to be set before a UserDefaults is made, because its file is looked for
 * there.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>

#include "platform/core/FileLimits.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Paths.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {
// Restores the test run's usual folder even when an ASSERT leaves the test early. It does not
// remember the folder set before it, so nested scopes would not return to the outer one. Declare
// it before any UserDefaults, which is then destroyed first.
struct DataDirScope {
    explicit DataDirScope(const std::string& dir) { Paths::setDataDir(dir); }
    ~DataDirScope() { Paths::setDataDir(kqtest::dataDir()); }
};
}  // namespace

TEST(UserDefaultsTest, EveryKindRoundTripsThroughTheFile) {
    DataDirScope scope(kqtest::makeTempDir("defaults"));
    {
        // Lives in its own block so that the writer is gone before the second object reads the
        // file.
        UserDefaults d("defaults.json");
        d.setString("TOKEN", "abc");
        d.setInteger("count", 7);
        d.setDouble("ratio", 0.25);
        d.setBool("flag", true);
        d.set("FILTERDIC", Json{{"isLive", 1}, {"countyId", 0}});
        d.set("list", Json::array({"a", "b"}));
        d.setData("PHOTODATA", Bytes{0, 1, 2, 255});
        d.setString("gone", "x");
        d.remove("gone");
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults again("defaults.json");  // as a new start would read it
    EXPECT_EQ(again.string("TOKEN"), "abc");
    EXPECT_EQ(again.integer("count"), 7);
    EXPECT_DOUBLE_EQ(again.real("ratio"), 0.25);
    EXPECT_TRUE(again.boolean("flag"));
    EXPECT_EQ(again.object("FILTERDIC")["isLive"], 1);
    EXPECT_EQ(again.object("list").size(), 2u);
    EXPECT_EQ(*again.data("PHOTODATA"), (Bytes{0, 1, 2, 255}));
    EXPECT_FALSE(again.has("gone"));
    EXPECT_EQ(again.string("count"), "");  // not a text
    struct stat st {};
    ASSERT_EQ(::stat(again.path().c_str(), &st), 0);
    // The mask keeps the permission bits only: the owner may read and write, nobody else has
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A stored file is outside input: numbers beyond the range read clamped.
TEST(UserDefaultsTest, IntegersOutOfRangeReadClamped) {
    DataDirScope scope(kqtest::makeTempDir("defaults"));
    {
        UserDefaults d("defaults.json");
        // Converting a double this large straight to a 64-bit integer is undefined in C++, so the
        // range must be checked before the cast. UINT64_MAX, cast plainly, would turn into -1.
        d.set("huge", Json(1e308));
        d.set("tiny", Json(-1e308));
        d.set("unsigned", Json(UINT64_MAX));
        ASSERT_TRUE(d.synchronize());
    }
    UserDefaults again("defaults.json");
    EXPECT_EQ(again.integer("huge"), INT64_MAX);
    EXPECT_EQ(again.integer("tiny"), INT64_MIN);
    EXPECT_EQ(again.integer("unsigned"), INT64_MAX);
    EXPECT_TRUE(again.boolean("huge"));
}

TEST(UserDefaultsTest, ChangesAreSavedShortlyWithoutSynchronize) {
    DataDirScope scope(kqtest::makeTempDir("defaults"));
    UserDefaults d("defaults.json");
    d.setString("launchedApp", "1");
    d.reload();  // waits for the pending save, then reads the file
    // Reload replaces what is in memory, so finding the value shows that setString alone got it
    // into the file.
    EXPECT_EQ(d.string("launchedApp"), "1");
}

TEST(UserDefaultsTest, SettingTheStoredValueAgainWritesNothing) {
    std::string dir = kqtest::makeTempDir("defaults");
    DataDirScope scope(dir);
    UserDefaults d("defaults.json");
    d.set("allSportType", Json{{"football", "足球"}, {"basketball", "篮球"}});
    d.setString("cityVersion", "3");
    ASSERT_TRUE(d.synchronize());
    // Removed behind the program's back: only a real change writes it again.
    ASSERT_EQ(std::remove((dir + "/defaults.json").c_str()), 0);
    // The same pairs in another order count as equal, and removing a key that was never set is no
    // change either. Synchronize still succeeds with nothing to write, and the missing file proves
    // that nothing was written.
    d.set("allSportType", Json{{"basketball", "篮球"}, {"football", "足球"}});
    d.setString("cityVersion", "3");
    d.remove("never-set");
    ASSERT_TRUE(d.synchronize());
    EXPECT_FALSE(fileExists(dir + "/defaults.json"));
    // One changed key writes the whole set again, which is why allSportType is back in the file
    // too.
    d.setString("cityVersion", "4");
    ASSERT_TRUE(d.synchronize());
    UserDefaults again("defaults.json");
    EXPECT_EQ(again.string("cityVersion"), "4");
    EXPECT_EQ(again.object("allSportType")["football"], "足球");
}

TEST(UserDefaultsTest, CorruptFileGivesEmptyDefaultsAndIsKeptAside) {
    std::string dir = kqtest::makeTempDir("defaults");
    DataDirScope scope(dir);
    // Cut off inside a string, so the text cannot be parsed as JSON.
    ASSERT_TRUE(writeFileAtomic(dir + "/defaults.json", "{\"TOKEN\": \"ab"));
    UserDefaults d("defaults.json");
    EXPECT_FALSE(d.has("TOKEN"));
    EXPECT_TRUE(d.keys().empty());
    EXPECT_TRUE(fileExists(dir + "/defaults.json.corrupt"));
    // The defaults stay usable after a corrupt start: new values are taken and saved.
    d.setString("a", "b");
    EXPECT_TRUE(d.synchronize());
}

// What a kill between writing a save's temporary file and renaming it
// leaves, anywhere in the data folder, goes in the start-up's one sweep;
// files that only look like it, and what a link leads to, stay.
TEST(UserDefaultsTest, TheStartUpSweepRemovesEveryStoresStaleTemporaryFiles) {
    std::string dir = kqtest::makeTempDir("defaults");
    DataDirScope scope(dir);
    ASSERT_TRUE(writeFileAtomic(dir + "/defaults.json", "{\"launchedApp\": \"1\"}"));
    std::string elsewhere = kqtest::makeTempDir("defaults-elsewhere");
    ASSERT_TRUE(writeFileAtomic(elsewhere + "/x.tmp-QWERTYUI", "{\"half"));
    std::filesystem::create_directory_symlink(elsewhere, dir + "/linked");
    struct Case {
        const char* name;
        bool removed;
    };
    // A name is swept only if something stands before ".tmp-" and exactly eight capital letters
    // follow it. The last five fail by lower case, seven letters, nine letters, no name in front,
    // and a short lower-case word. That leaves nine to remove; following the link would make it
    // ten.
    const Case cases[] = {{"defaults.json.tmp-QWERTYUI", true},
                          {"defaults.json.tmp-ABCDEFGH", true},
                          {"secure.json.tmp-QWERTYUI", true},
                          {"notices.log.tmp-ZXCVBNMA", true},
                          {"vendor-id.tmp-POIUYTRE", true},
                          {"Documents/dlmonitorsdk/cache.data.tmp-ASDFGHJK", true},
                          {"Documents/logs/event.log.tmp-LKJHGFDS", true},
                          {"Caches/images/ab12.tmp-MNBVCXZA", true},
                          {"Caches/video/77/77_image.png.tmp-QAZWSXED", true},
                          {"defaults.json.tmp-abcdefgh", false},
                          {"defaults.json.tmp-ABCDEFG", false},
                          {"defaults.json.tmp-ABCDEFGHI", false},
                          {".tmp-ABCDEFGH", false},
                          {"defaults.json.tmp-keep", false}};
    for (const auto& c : cases) ASSERT_TRUE(writeFileAtomic(dir + "/" + c.name, "{\"half"));
    EXPECT_EQ(removeStaleTemporariesUnder(dir), 9u);
    for (const auto& c : cases) EXPECT_EQ(fileExists(dir + "/" + c.name), !c.removed) << c.name;
    EXPECT_TRUE(fileExists(elsewhere + "/x.tmp-QWERTYUI")) << "a link is not followed";
    UserDefaults d("defaults.json");
    EXPECT_EQ(d.string("launchedApp"), "1");
}

TEST(UserDefaultsTest, KillDuringWritesLeavesOldOrNewFileNeverBroken) {
    std::string dir = kqtest::makeTempDir("defaults");
    DataDirScope scope(dir);
    // A large value makes each write take longer, so the kill is more likely to land inside one.
    std::string big(200000, 'x');
    // The waits before the kill are 20, 27, 34, 41 and 48 ms, to hit different moments of a write.
    // The folder is kept between rounds, so later ones may start from a file already there.
    for (int round = 0; round < 5; ++round) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child never leaves this loop, so it cannot run on into the rest of the test; only
        // the kill ends it.
        if (pid == 0) {
            UserDefaults d("defaults.json");
            for (int i = 0;; ++i) {
                d.setString("value", big + std::to_string(i));
                d.synchronize();
            }
        }
        ::usleep(20000 + round * 7000);
        ::kill(pid, SIGKILL);
        // The child is reaped before the file is read, so no writer is left to change it.
        int status = 0;
        ::waitpid(pid, &status, 0);
        auto text = readFile(dir + "/defaults.json");
        if (!text) continue;  // killed before the first rename
        auto parsed = jsonParse(*text);
        ASSERT_TRUE(parsed) << "broken file after a kill in round " << round;
        // The number at the end depends on how far the child got, so only the 200000 fixed
        // characters are compared.
        EXPECT_EQ((*parsed)["value"].get<std::string>().substr(0, big.size()), big);
    }
}
