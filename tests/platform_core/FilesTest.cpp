// Folders of the program's data are the user's alone.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
