// Folders of the program's data are the user's alone; a write's temporary
// file is its writer's alone, and the start-up sweep leaves one a live
// program holds.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/FileLimits.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "tests/support/TestSupport.h"

using namespace platform;

namespace {

unsigned modeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

}  // namespace

TEST(FilesTest, DataFolderAndItsSubfoldersAreMadeForTheUserAlone) {
    namespace fs = std::filesystem;
    std::string root = (fs::temp_directory_path() / ("kq-files-" + std::to_string(::getpid()))).string();
    fs::remove_all(root);
    std::string data = joinPath(root, "share/kelvo");
    Paths::setDataDir(data);
    for (const std::string& dir :
         {Paths::dataDir(), Paths::documentsDir(), Paths::cachesDir(), Paths::tempDir(), joinPath(root, "share")}) {
        EXPECT_EQ(modeOf(dir), 0700u) << dir;
    }
    ASSERT_TRUE(makeDirectories(joinPath(Paths::documentsDir(), "nimbusPark/8815/")));
    EXPECT_EQ(modeOf(joinPath(Paths::documentsDir(), "nimbusPark")), 0700u);
    EXPECT_EQ(modeOf(joinPath(Paths::documentsDir(), "nimbusPark/8815")), 0700u);
    // An existing folder is left as it is; a file in the way is no folder.
    EXPECT_TRUE(makeDirectories(root));
    ASSERT_TRUE(writeFileAtomic(joinPath(root, "file"), "x"));
    EXPECT_FALSE(makeDirectories(joinPath(root, "file")));
    EXPECT_FALSE(makeDirectories(joinPath(root, "file/below")));
    Paths::setDataDir("");
    fs::remove_all(root);
}

// A data folder named relative to the working folder (--data-dir d6) is
// made whole when it is given: the paths made from it stay whole, and a
// later change of the working folder does not move it.
TEST(FilesTest, ARelativeDataFolderIsMadeWhole) {
    namespace fs = std::filesystem;
    const std::string before = Paths::dataDir();
    const fs::path cwd = fs::current_path();
    const fs::path root = fs::temp_directory_path() / ("kq-relative-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "elsewhere");
    fs::current_path(root);
    for (const char* given : {"d6", "./d6/", "elsewhere/../d6"}) {
        SCOPED_TRACE(given);
        Paths::setDataDir(given);
        EXPECT_EQ(Paths::dataDir(), (root / "d6").string());
    }
    Paths::setDataDir("d6");
    fs::current_path(root / "elsewhere");
    EXPECT_EQ(Paths::dataDir(), (root / "d6").string());
    EXPECT_EQ(Paths::documentsDir(), (root / "d6" / "Documents").string());
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "d6"));
    fs::current_path(cwd);
    Paths::setDataDir(before);
    fs::remove_all(root);
}

// Another program writing the same file at the same moment may draw the
// same temporary name (the test programs seed their random numbers alike):
// a name another writer holds is never taken over, and both files end whole.
TEST(FilesTest, AnAtomicWriteNeverTakesAnotherWritersTemporaryFile) {
    const std::string dir = kqtest::makeTempDir("atomic");
    const std::string path = dir + "/shared.json";
    Random::seed(7);
    const std::string theirs = path + ".tmp-" + Random::capitalLetters(8);
    ASSERT_TRUE(writeFileAtomic(theirs + "-made", "theirs"));
    std::filesystem::rename(theirs + "-made", theirs);
    Random::seed(7);
    ASSERT_TRUE(writeFileAtomic(path, "ours"));
    EXPECT_EQ(readFile(path).value_or(""), "ours");
    EXPECT_EQ(readFile(theirs).value_or("<gone>"), "theirs") << "the other writer's file is left to it";
}

// Two programs on one data folder: the second's start-up sweep leaves the
// temporary the first is writing (the first's write then ends well), and
// removes the one a killed program left, whose file stays whole.
TEST(FilesTest, TheStartUpSweepLeavesALiveProgramsWriteAndTakesADeadOnes) {
    namespace fs = std::filesystem;
    const std::string dir = kqtest::makeTempDir("two-programs");
    const std::string picture = dir + "/Caches/images/ab12";
    const std::string bytes(4 << 20, 'p');
    // The first program stores one picture again and again; a failed write
    // ends it with status 1.
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        for (;;)
            if (!writeFileAtomic(picture, bytes)) ::_exit(1);
    }
    struct Ended {
        pid_t pid;
        ~Ended() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } ended{first};
    // The temporary of a write under way, caught with the writer stopped
    // (one it has begun to fill: made and held).
    auto inFlight = [&]() -> std::string {
        for (int attempt = 0; attempt < 2000; ++attempt) {
            ::kill(first, SIGSTOP);
            int status = 0;
            if (::waitpid(first, &status, WUNTRACED) != first || !WIFSTOPPED(status)) return "";
            std::error_code ec;
            for (const auto& e : fs::directory_iterator(dir + "/Caches/images", ec))
                if (e.path().filename().string().rfind("ab12.tmp-", 0) == 0 && e.file_size(ec) > 0)
                    return e.path().string();
            ::kill(first, SIGCONT);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return "";
    };

    const std::string writing = inFlight();
    ASSERT_FALSE(writing.empty()) << "no write caught under way";
    EXPECT_EQ(removeStaleTemporariesUnder(dir), 0u);
    EXPECT_TRUE(fileExists(writing)) << "the live program's temporary was removed";
    ::kill(first, SIGCONT);
    for (int waited = 0; fileExists(writing) && waited < 30000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    // Killed in the middle of another write: its temporary is left to the
    // next start.
    const std::string left = inFlight();
    ASSERT_FALSE(left.empty()) << "the first program ended: a write failed";
    ::kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ended.pid = 0;
    EXPECT_TRUE(WIFSIGNALED(status)) << "the first program's write failed";
    EXPECT_EQ(removeStaleTemporariesUnder(dir), 1u);
    EXPECT_FALSE(fileExists(left));
    EXPECT_EQ(readFile(picture).value_or("").size(), bytes.size());
}
