// Folders of the program's data are the user's alone.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "platform/core/Paths.h"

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
