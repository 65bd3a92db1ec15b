// The offline catalogue: entries kept by video id, stored whole and in
// order, read back after a restart.

#include <gtest/gtest.h>

#include "api/models/KQCacheCatalogue.h"
#include "api/models/KQFileCacheModel.h"
#include "platform/core/Archive.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/TestSupport.h"

namespace {

// Exercises the catalogue through its shared object and compares it with what lies in the user
// defaults. Changes are made in memory first and stored afterwards, so a test calls
// waitUntilStored() before it looks at readStored() or the defaults. Going the other way, reload()
// makes the catalogue take up what the defaults hold, which is how a restart is imitated. The
// entries come from one helper that fills the basic fields, and a test then changes those it cares
// about.
std::shared_ptr<KQCachedFileModel> entry(const std::string& id, uint64_t status = KQCachedFileModel::kDownloading) {
    auto e = std::make_shared<KQCachedFileModel>();
    e->setVideoId(id);
    e->setVideoUrl("http://127.0.0.1/static/media/" + id + ".mp4");
    e->setVideoTitle("视频 " + id);
    e->setDuration("0");
    e->setDownPosition("0");
    e->setDownStatus(status);
    return e;
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        KQCacheCatalogue::shared().reload();
        kqtest::resetState();
        // The catalogue outlives each test. Without reading the cleared defaults again it would
        // still hold the entries of the test before.
        KQCacheCatalogue::shared().reload();
    }
    KQCacheCatalogue& catalogue = KQCacheCatalogue::shared();
};

TEST_F(CatalogueTest, EmptyUntilTheFirstEntryIsStored) {
    // An empty catalogue has no key in the defaults at all, rather than a stored empty list.
    EXPECT_TRUE(catalogue.isEmpty());
    EXPECT_FALSE(platform::UserDefaults::standard().has(KQCacheCatalogue::kDefaultsKey));
    catalogue.putEntry(entry("101"));
    catalogue.waitUntilStored();
    EXPECT_TRUE(platform::UserDefaults::standard().has(KQCacheCatalogue::kDefaultsKey));
    EXPECT_EQ(KQCacheCatalogue::readStored().size(), 1u);
}

TEST_F(CatalogueTest, AnEntryOfTheSameVideoReplacesTheOlderOne) {
    catalogue.putEntry(entry("101"));
    auto newer = entry("101", KQCachedFileModel::kFinished);
    // The older entry never had this size, so finding it later proves that the whole entry was
    // replaced and not just its status.
    newer->setFileTotalSize(12.5);
    catalogue.putEntry(newer);
    catalogue.waitUntilStored();
    auto stored = KQCacheCatalogue::readStored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored["101"]->downStatus(), KQCachedFileModel::kFinished);
    EXPECT_DOUBLE_EQ(stored["101"]->fileTotalSize(), 12.5);
}

TEST_F(CatalogueTest, ReadersGetCopies) {
    catalogue.putEntry(entry("7"));
    auto copy = catalogue.entryForVideoId("7");
    ASSERT_TRUE(copy);
    // Changes the copy only. To change the catalogue, an entry has to be put back with putEntry().
    copy->setDownStatus(KQCachedFileModel::kFailed);
    EXPECT_EQ(catalogue.entryForVideoId("7")->downStatus(), KQCachedFileModel::kDownloading);
    EXPECT_FALSE(catalogue.entryForVideoId("8"));
}

TEST_F(CatalogueTest, EveryChangeOfEveryWriterIsKeptInOrder) {
    // Many writers changing different entries in quick succession: with a
    // read-change-store by each writer, the stores would race; through the
    // owner none is lost and the last change of each entry wins.
    for (int i = 0; i < 200; ++i) {
        // i % 50 gives the ids 0 to 49, each written four times. Rounds one to three (i below 150)
        // say downloading and the last says paused, so a late store of an older round would show
        // up as a wrong status.
        catalogue.putEntry(
            entry(std::to_string(i % 50), i < 150 ? KQCachedFileModel::kDownloading : KQCachedFileModel::kPaused));
    }
    // Two of the 50 ids go, which leaves the 48 expected below. The removal comes after all the
    // puts, so neither id may return.
    catalogue.removeEntries({"0", "1"});
    catalogue.waitUntilStored();
    auto stored = KQCacheCatalogue::readStored();
    EXPECT_EQ(stored.size(), 48u);
    for (const auto& [id, e] : stored) EXPECT_EQ(e->downStatus(), KQCachedFileModel::kPaused) << id;
}

TEST_F(CatalogueTest, StartUpResetPausesRunningEntriesAndClearsProgress) {
    auto waiting = entry("1", KQCachedFileModel::kWaiting);
    auto running = entry("2", KQCachedFileModel::kDownloading);
    running->setDownloadProgress(0.4);
    auto failed = entry("3", KQCachedFileModel::kFailed);
    // 9 is none of the states the catalogue knows. The reset must leave it alone, just as it
    // leaves a failed entry.
    auto odd = entry("4", 9);
    catalogue.putEntries({waiting, running, failed, odd});
    catalogue.waitUntilStored();
    // A new start.
    platform::UserDefaults::standard().synchronize();
    // The order matters: the defaults are written out, then read back, and only then does the
    // catalogue load from them. Reloading the catalogue first would not show that the entries
    // survive a restart.
    platform::UserDefaults::standard().reload();
    catalogue.reload();
    catalogue.resetAtStartup();
    catalogue.waitUntilStored();
    auto stored = KQCacheCatalogue::readStored();
    EXPECT_EQ(stored["1"]->downStatus(), KQCachedFileModel::kPaused);
    EXPECT_EQ(stored["2"]->downStatus(), KQCachedFileModel::kPaused);
    EXPECT_DOUBLE_EQ(stored["2"]->downloadProgress(), 0);
    EXPECT_EQ(stored["3"]->downStatus(), KQCachedFileModel::kFailed);
    EXPECT_EQ(stored["4"]->downStatus(), 9u) << "an unknown state is kept";
}

TEST_F(CatalogueTest, DeletingTheLastEntryRemovesTheStoredValue) {
    catalogue.putEntries({entry("1"), entry("2")});
    catalogue.removeEntries({"1", "2"});
    catalogue.waitUntilStored();
    // Removing the last entries takes the key away too, so the defaults look as they did before
    // the first download.
    EXPECT_FALSE(platform::UserDefaults::standard().has(KQCacheCatalogue::kDefaultsKey));
    EXPECT_TRUE(catalogue.isEmpty());
}

TEST_F(CatalogueTest, AnEntryArchivesAllItsFields) {
    // The helper sets six fields and the lines below seventeen more, which makes the 23 counted
    // further down. A new archived field should get a value here and raise that count.
    auto e = entry("55");
    e->setScreenshotUrl("http://h/s.png");
    e->setScreenshotName("标题");
    e->setVideoType("basketball");
    e->setVideoResolution("超清");
    e->setDownloadProgress(0.25);
    e->setGameId("g");
    e->setStadiumId("s");
    e->setStadiumName("星光球馆");
    e->setDownloadTime("2026-12-12 10:00:00");
    e->setFileTotalSize(100.5);
    e->setFileWrittenSize(25.125);
    e->setSportType("basketball");
    e->setIsFavorite(true);
    e->setMakeType("2");
    e->setCutVideoType("集锦");
    e->setManualVideoType("手动");
    e->setVideoTime("2026-12-12");
    // The cast gives null if the archive yields nothing or an object of another type.
    auto back = std::dynamic_pointer_cast<KQCachedFileModel>(
        platform::Archiver::unarchive(platform::Archiver::archive(*e)));
    ASSERT_TRUE(back);
    platform::ArchiveEncoder a, b;
    // Encoding both objects again compares all their fields at once, so one lost on the way cannot
    // go unnoticed.
    e->encodeWithCoder(a);
    back->encodeWithCoder(b);
    EXPECT_EQ(a.fields().size(), 23u);
    EXPECT_EQ(a.fields(), b.fields());
    EXPECT_TRUE(back->isFavorite());
    EXPECT_DOUBLE_EQ(back->fileWrittenSize(), 25.125);

    auto record = KQFileCacheModel::initWithFileTitle("t", "u", "55");
    // ~0ULL, the largest 64-bit value, is the identifier of a record that has no download task
    // yet.
    EXPECT_EQ(record->taskIdentifier(), ~0ULL);
    EXPECT_EQ(record->downStatus(), 0u);
    EXPECT_FALSE(record->downloadTask());
}

TEST_F(CatalogueTest, ACorruptStoredValueReadsAsEmpty) {
    // Two bytes that form no archive. The catalogue meets them at the reload and must come up
    // empty instead of failing.
    platform::UserDefaults::standard().setData(KQCacheCatalogue::kDefaultsKey, platform::Bytes{'x', 'y'});
    catalogue.reload();
    EXPECT_TRUE(catalogue.isEmpty());
}

}  // namespace
