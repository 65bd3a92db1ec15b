/*
 * Exercises the on-disk video cache, the free-space figure and the hardware queries of KQUtility.
 * The fixture points the shared data folder at a temporary directory, so the cache paths under
 * test resolve below it, and puts the shared settings back afterwards. The path tests plant files
 * through the fixture's writer and then ask the utility to find, name, save or remove them. The
 * free-space cases swap the shared probe function for one with a chosen result, while the real
 * file-system test keeps the installed probe and compares with statvfs.
 */
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/KQUtility.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/foundation/FoundationTestSupport.h"

namespace fs = std::filesystem;

namespace {

class CacheTest : public kqfoundation::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        root_ = kqtest::makeTempDir("cache");
        platform::Paths::setDataDir(root_);
        // Copied before a test can assign its own probe, so that TearDown has something to put
        // back.
        savedProbe_ = kqstate::freeSpaceProbe();
    }
    void TearDown() override {
        // The probe set by the free-space test captures a loop variable by reference. It must not
        // stay installed once that test body has returned.
        kqstate::freeSpaceProbe() = savedProbe_;
        platform::Paths::setDataDir(kqtest::dataDir());
        FoundationTest::TearDown();
    }
    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper alone: the
    // test is marked as failed, but its body carries on.
    static void write(const std::string& path) {
        platform::makeDirectories(fs::path(path).parent_path().string());
        ASSERT_TRUE(platform::writeFileAtomic(path, "bytes"));
    }
    // Every file and folder under the documents folder (the defaults files
    // beside it are saved in the background and come and go).
    std::set<std::string> everything() const {
        // A sorted set makes two snapshots comparable whatever order the iterator walks in.
        // Contents are not compared, so this notices entries added or removed, not files
        // rewritten. The iterator throws if the documents folder does not exist, so write
        // something there first.
        std::set<std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(platform::Paths::documentsDir())) {
            out.insert(e.path().string());
        }
        return out;
    }
    std::string root_;
    std::function<long long()> savedProbe_;
};

TEST_F(CacheTest, FolderIsNimbusParkInTheDocumentsFolderAndIsNotMadeByAsking) {
    std::string dir = KQUtility::cacheFileDirectory();
    EXPECT_EQ(dir, platform::joinPath(platform::Paths::documentsDir(), "nimbusPark"));
    // Has to be checked before any write, because the fixture's writer makes missing parent
    // folders itself.
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_EQ(KQUtility::cacheVideoDirectory("123"), std::optional<std::string>(dir + "/123"));
}

TEST_F(CacheTest, CachedFilesAreFoundByTheirMarker) {
    std::string dir = KQUtility::cacheFileDirectory();
    write(dir + "/123/123_video.mp4");
    write(dir + "/123/123_image.jpg");
    // A name that stops at the dot is what an address without an extension produces, so the lookup
    // has to accept it.
    write(dir + "/456/456_video.");
    // The search goes down into subfolders of the id's folder.
    write(dir + "/789/sub/789_image.png");
    write(dir + "/000/notes.txt");
    using Opt = std::optional<std::string>;
    EXPECT_EQ(KQUtility::cacheVideoLocalPath("123"), Opt(dir + "/123/123_video.mp4"));
    EXPECT_EQ(KQUtility::cacheVideoSnapshotLocalPathBy("123"), Opt(dir + "/123/123_image.jpg"));
    EXPECT_EQ(KQUtility::cacheVideoLocalPath("456"), Opt(dir + "/456/456_video."));
    EXPECT_EQ(KQUtility::cacheVideoSnapshotLocalPathBy("456"), std::nullopt);
    EXPECT_EQ(KQUtility::cacheVideoSnapshotLocalPathBy("789"), Opt(dir + "/789/sub/789_image.png"));
    // The folder exists but holds no marked file; for "999" there is no folder at all. Both give
    // no path.
    EXPECT_EQ(KQUtility::cacheVideoLocalPath("000"), std::nullopt);
    EXPECT_EQ(KQUtility::cacheVideoLocalPath("999"), std::nullopt);
}

TEST_F(CacheTest, FileNamesFollowTheAddresses) {
    using Opt = std::optional<std::string>;
    // The extension follows the last dot of the last path component, with the query cut off first:
    // "a.m3u8?t=1" gives m3u8 and "a.tar.gz" gives gz. The dot in "v.x/file" belongs to a folder
    // and does not count.
    const std::pair<const char*, const char*> videos[] = {
        {"http://h/v/a.mp4", "7_video.mp4"},   {"http://h/v/a.m3u8?t=1", "7_video.m3u8"},
        {"http://h/v/download", "7_video."},   {"http://h/v.x/file", "7_video."},
        {"http://h/v/a.tar.gz", "7_video.gz"},
    };
    for (const auto& [url, name] : videos) EXPECT_EQ(KQUtility::cacheVideoFileName("7", url), Opt(name)) << url;
    // Pictures know two endings: an exact lower-case "jpg" is kept, and the other addresses here,
    // even "jpeg", "JPG" and the empty one, give png.
    const std::pair<const char*, const char*> pictures[] = {
        {"http://h/p/a.jpg", "7_image.jpg"}, {"http://h/p/a.png", "7_image.png"}, {"http://h/p/a.jpeg", "7_image.png"},
        {"http://h/p/a", "7_image.png"},     {"http://h/p/a.JPG", "7_image.png"}, {"", "7_image.png"},
    };
    for (const auto& [url, name] : pictures) {
        EXPECT_EQ(KQUtility::cacheVideoSnapshotFileName("7", url), Opt(name)) << url;
    }
}

TEST_F(CacheTest, IdsThatReachOutsideTheFolderAreRefused) {
    std::string dir = KQUtility::cacheFileDirectory();
    // Something the user keeps beside the cache folder.
    write(platform::Paths::documentsDir() + "/keep/keep_video.mp4");
    // Joined to the cache folder unchecked, "../keep" would lead to these two entries, so a lookup
    // or removal that accepted it would have something real to hit.
    write(platform::Paths::documentsDir() + "/keep_image.png");
    write(dir + "/ok/ok_video.mp4");
    auto before = everything();
    // "ok/.." names the cache folder itself, and "..hidden" is refused although it has no
    // separator. The last id passes its length because the plain constructor would stop at the
    // zero byte and leave the ordinary id "x".
    const std::string ids[] = {"",    ".",    "..",       "../keep", "../../x",
                               "a/b", "/etc", "..hidden", "ok/..",   std::string("x\0y", 3)};
    for (const std::string& videoId : ids) {
        const std::string& id = videoId;
        EXPECT_FALSE(KQUtility::cacheVideoDirectory(videoId).has_value()) << id;
        EXPECT_FALSE(KQUtility::cacheVideoLocalPath(videoId).has_value()) << id;
        EXPECT_FALSE(KQUtility::cacheVideoSnapshotLocalPathBy(videoId).has_value()) << id;
        EXPECT_FALSE(KQUtility::cacheVideoFileName(videoId, "http://h/a.mp4").has_value()) << id;
        EXPECT_FALSE(KQUtility::saveCacheVideoSnapshot(videoId, "http://h/a.jpg", "jpeg bytes")) << id;
        EXPECT_FALSE(KQUtility::removeCacheVideoDirectory(videoId)) << id;
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(CacheTest, SnapshotsAreWrittenAndVideosRemovedInsideTheFolder) {
    std::string dir = KQUtility::cacheFileDirectory();
    write(platform::Paths::documentsDir() + "/keep.txt");
    // Nothing has made the folder "55" yet, so saving has to create it.
    ASSERT_TRUE(KQUtility::saveCacheVideoSnapshot("55", "http://h/p/shot.jpg", "jpeg bytes"));
    EXPECT_EQ(platform::readFile(dir + "/55/55_image.jpg"), std::optional<std::string>("jpeg bytes"));
    EXPECT_EQ(KQUtility::cacheVideoSnapshotLocalPathBy("55"), std::optional<std::string>(dir + "/55/55_image.jpg"));
    write(dir + "/55/55_video.mp4");
    write(dir + "/56/56_video.mp4");
    EXPECT_TRUE(KQUtility::removeCacheVideoDirectory("55"));
    EXPECT_FALSE(fs::exists(dir + "/55"));
    EXPECT_TRUE(fs::exists(dir + "/56/56_video.mp4"));
    EXPECT_TRUE(fs::exists(platform::Paths::documentsDir() + "/keep.txt"));
    // Removing a folder that is not there counts as success, unlike a refused id.
    EXPECT_TRUE(KQUtility::removeCacheVideoDirectory("nothing-here"));
}

TEST_F(CacheTest, FreeSpaceHoldsBack200MegabytesAndDownloadsNeed100More) {
    constexpr long long MB = 1024 * 1024;
    std::vector<std::pair<std::string, bool>> toasts;
    KQFoundationHooks::showInfo() = [&](const std::shared_ptr<platform::View>&, const std::string& text,
                                        bool autoHide) { toasts.emplace_back(text, autoHide); };
    struct Case {
        long long bytes;
        double reported;
        bool enough;
    };
    // Bytes are cut down to whole megabytes, 200 are held back, and the result stops at 0. 300 MB
    // leaves 100, which is just enough; one byte less counts as 299 and leaves 99, which is not.
    const Case cases[] = {
        {300 * MB, 100, true}, {300 * MB - 1, 99, false}, {1000 * MB + MB / 2, 800, true},
        {201 * MB, 1, false},  {150 * MB, 0, false},      {0, 0, false},
        {-1, 0, false},  // the query failed
    };
    for (const Case& c : cases) {
        toasts.clear();
        kqstate::freeSpaceProbe() = [&] { return c.bytes; };
        EXPECT_EQ(KQUtility::appTotalAvaiableMemory(), c.reported) << c.bytes;
        EXPECT_EQ(KQUtility::enoughMemoryForDownload(nullptr), c.enough) << c.bytes;
        if (c.enough) {
            EXPECT_TRUE(toasts.empty());
        } else {
            // Exactly one message is expected although two functions ran, so reading the figure
            // must stay silent.
            EXPECT_EQ(toasts, (std::vector<std::pair<std::string, bool>>{{"存储空间不足", true}})) << c.bytes;
        }
    }
}

// The file system's free space counts every free block, those kept for the
// super-user too.
TEST_F(CacheTest, FreeSpaceOfTheRealFileSystemCountsEveryFreeBlock) {
    double free = KQUtility::appTotalAvaiableMemory();
    EXPECT_GE(free, 0);
    // The figure is a double but holds whole megabytes.
    EXPECT_EQ(free, static_cast<double>(static_cast<long long>(free)));
    struct statvfs st {};
    ASSERT_EQ(::statvfs(platform::Paths::documentsDir().c_str(), &st), 0);
    // Uses f_bfree rather than f_bavail, and multiplies and divides as integers so that the
    // fraction is cut off as in the utility.
    const double all = static_cast<double>(static_cast<long long>(st.f_frsize) * static_cast<long long>(st.f_bfree) /
                                           1024 / 1024) -
                       200;
    // Skipped when 200 MB or less is free, since the utility stops at 0 while this difference goes
    // negative.
    if (all > 0) EXPECT_NEAR(free, all, 64) << "other processes write meanwhile";
}

// The hardware items the system answers, as the phone's 4-byte integers
// widened with their sign; an unknown item gives 0. filePath does nothing.
TEST_F(CacheTest, HardwareInformation) {
    EXPECT_GE(KQUtility::getSysInfo(3), 1u);  // processors
    const uint64_t order = KQUtility::getSysInfo(4);
    EXPECT_TRUE(order == 1234 || order == 4321) << order;
    EXPECT_EQ(KQUtility::getSysInfo(7), static_cast<uint64_t>(sysconf(_SC_PAGESIZE)));
    const uint64_t memory = KQUtility::getSysInfo(5);
    // Keeps the low 32 bits of the memory size and reads them as signed. With 3 GiB they are
    // 0xC0000000, which is negative and widens to 0xFFFFFFFFC0000000.
    const auto low = static_cast<int32_t>(static_cast<uint32_t>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE)));
    EXPECT_EQ(memory, static_cast<uint64_t>(static_cast<int64_t>(low)));  // negative lows widen to all ones above
    for (unsigned item : {0u, 1u, 2u, 6u, 99u}) EXPECT_EQ(KQUtility::getSysInfo(item), 0u) << item;
    KQUtility::filePath("/tmp");
}

}  // namespace
