// The cache row: its states 1 to 5, the progress notices of its own video,
// editing mode and the date texts.

#include <gtest/gtest.h>

#include <functional>

#include "api/models/KQFileCacheModel.h"
#include "cache/KQCacheSizeText.h"
#include "cache/KQCacheVideoTableViewCell.h"
#include "cache/KQLocalVideoViewControllerManager.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressView.h"
#include "tests/cache/CacheTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace cachetest;

namespace {

// Collects label texts depth first, a parent before its subviews and siblings in subview order.
// Empty labels are skipped, so a missing text and a blank one look the same to the caller. The
// view must not be null, as its subviews are read without a check.
std::vector<std::string> texts(const std::shared_ptr<platform::View>& v) {
    std::vector<std::string> out;
    // A named std::function lets the lambda call itself. It is captured by reference because it
    // gets its target only after the lambda has been built.
    std::function<void(const std::shared_ptr<platform::View>&)> walk =
        [&](const std::shared_ptr<platform::View>& view) {
            if (auto l = std::dynamic_pointer_cast<platform::Label>(view); l && !l->text().empty())
                out.push_back(l->text());
            for (const auto& s : view->subviews()) walk(s);
        };
    walk(v);
    return out;
}

// Matches a whole label text, not a part of one: "12.5M" is not found in a label that reads
// "6.2M/12.5M".
bool has(const std::vector<std::string>& all, const std::string& text) {
    return std::find(all.begin(), all.end(), text) != all.end();
}

// Records what a row tells its delegate, in call order, so a test can check both the content and
// the number of calls.
struct RowListener : KQCacheVideoTableViewCellDelegate {
    void downloadPresss(KQCacheVideoTableViewCell&, const std::shared_ptr<KQCachedFileModel>& report,
                        double progress) override {
        reports.push_back(report);
    }
    void startPauseDownload(KQCacheVideoTableViewCell&, const std::string& id, bool pause) override {
        asks.emplace_back(id, pause);
    }
    std::vector<std::shared_ptr<KQCachedFileModel>> reports;
    // Video id and pause flag of each button press; true asks to pause, false to start.
    std::vector<std::pair<std::string, bool>> asks;
};

// Posts a progress notice the way a row receives it. The std::any holds a shared_ptr to
// KQFileCacheModel, and a receiver has to cast to exactly that type. Sizes are in megabytes, and
// progress is passed on its own rather than worked out from them.
void postProgress(const std::string& id, uint64_t status, double progress, double written, double total) {
    auto r = std::make_shared<KQFileCacheModel>();
    r->setFileId(id);
    r->setDownStatus(status);
    r->setDownloadProgress(progress);
    r->setFileWrittenSize(written);
    r->setFileTotalSize(total);
    platform::NotificationCenter::defaultCenter().post("KQ_CacheVideoProgressKey", nullptr, std::any(r));
}

class CacheRowTest : public ::testing::Test {
protected:
    void SetUp() override { kqtest::resetState(); }
    std::shared_ptr<KQCacheVideoTableViewCell> row(bool editing = false) {
        auto cell = KQCacheVideoTableViewCell::initWithStyle(platform::TableViewCellStyle::Default, "r", editing);
        cell->delegate = listener;
        return cell;
    }
    // Shared by the rows a test makes, so the records of earlier rows stay in it; a new fixture
    // for each test starts it empty.
    std::shared_ptr<RowListener> listener = std::make_shared<RowListener>();
};

TEST_F(CacheRowTest, EachStateShowsItsStatusArea) {
    struct Case {
        uint64_t state;
        const char* text;  // the state label
        bool bar;
        const char* button;  // image name, "" none
    };
    // State 2 pairs the written size with the total: half of 12.5 is 6.25, which lies midway
    // between 6.2 and 6.3 and is expected as the even "6.2". State 9 stands for a value outside 1
    // to 5 and must give a row without label, bar or button.
    const Case cases[] = {{1, "12.5M", true, ""},
                          {2, "6.2M/12.5M", true, KQCacheVideoTableViewCell::kPauseImage},
                          {3, "下载暂停", true, KQCacheVideoTableViewCell::kDownloadImage},
                          {4, "下载失败", false, KQCacheVideoTableViewCell::kDownloadImage},
                          {5, "12.5M", false, ""},
                          {9, nullptr, false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        auto cell = row();
        cell->creatContentView(entry("7", c.state, 12.5, "2019-03-04 10:00:00"));
        auto all = texts(cell->contentView());
        EXPECT_TRUE(has(all, "[集锦] 视频 7"));
        // The label is asserted first because the next line dereferences it; a null one would
        // crash the whole run instead of failing this case.
        if (c.text) {
            ASSERT_TRUE(cell->tipDownloadLabel());
            EXPECT_EQ(cell->tipDownloadLabel()->text(), c.text);
        } else {
            EXPECT_FALSE(cell->tipDownloadLabel());
        }
        EXPECT_EQ(static_cast<bool>(cell->progressView()), c.bar);
        EXPECT_EQ(static_cast<bool>(cell->startPauseButton()), std::string(c.button) != "");
        if (cell->startPauseButton()) {
            EXPECT_EQ(cell->startPauseButton()->imageForState(platform::ControlStateNormal),
                      platform::Image::named(c.button));
            cell->startPauseButtonClick();
            ASSERT_FALSE(listener->asks.empty());
            // The last ask belongs to this row, since the listener also holds those of earlier
            // states. Only the running state 2 asks to pause; 3 and 4 ask to start.
            EXPECT_EQ(listener->asks.back(), std::make_pair(std::string("7"), c.state == 2));
        }
        if (c.state == 4) EXPECT_EQ(cell->tipDownloadLabel()->textColor(), platform::Color::rgb(255, 60, 60));
        if (c.state == 5) EXPECT_TRUE(has(all, "2019年3月4日"));
    }
}

// A clip of a few kilobytes never reads as an empty file, in its row or in
// the storage line under the list; nothing at all still reads "0.0M".
TEST_F(CacheRowTest, ASmallFileNeverReadsAsEmpty) {
    // Sizes are in megabytes, so these factors write a kilobyte or byte count in that unit: 40 *
    // kB is 0.0390625.
    const double kB = 1.0 / 1024, B = kB / 1024;
    struct Case {
        double mb;
        const char* text;
    };
    // Each case sits near a change of unit. 0.05 still rounds to "0.1M", but 0.04 would round to
    // zero and becomes 0.04 * 1024 = 40.96, "41.0K". 51 bytes are 0.0498 of a kilobyte, so they
    // fall to bytes, and 0.2 of a byte is raised to "1B".
    for (const Case c :
         {Case{0, "0.0M"}, Case{0.05, "0.1M"}, Case{0.04, "41.0K"}, Case{40 * kB, "40.0K"}, Case{0.1 * kB, "0.1K"},
          Case{51 * B, "51B"}, Case{1 * B, "1B"}, Case{0.2 * B, "1B"}, Case{12.5, "12.5M"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kqcache::sizeText(c.mb), c.text);
        EXPECT_EQ(KQLocalVideoViewControllerManager::memoryText(c.mb), c.text);
        auto cell = row();
        cell->creatContentView(entry("7", 5, c.mb, "2019-03-04 10:00:00"));
        ASSERT_TRUE(cell->tipDownloadLabel());
        EXPECT_EQ(cell->tipDownloadLabel()->text(), c.text) << "a finished row";
    }
    auto cell = row();
    cell->creatContentView(entry("7", 1, 0.04));
    // The notice's own sizes replace the entry's 0.04, and both halves of the text choose their
    // unit by the same small-file rule.
    postProgress("7", 2, 0.25, 10 * kB, 40 * kB);
    EXPECT_EQ(cell->tipDownloadLabel()->text(), "10.0K/40.0K");
}

// A notice has to match the row's id and carry status 2 to count. The row itself starts in state
// 1, so it follows the notice's status and not the one it was filled with.
TEST_F(CacheRowTest, OnlyItsOwnRunningVideosProgressMovesTheBarForwardAndReachesTheList) {
    auto cell = row();
    cell->creatContentView(entry("7", 1, 12.5));
    ASSERT_TRUE(cell->progressView());
    EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.5);
    postProgress("8", 2, 0.9, 9, 10);   // another video
    postProgress("7", 5, 1.0, 10, 10);  // a finished file's notice
    EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.5);
    EXPECT_TRUE(listener->reports.empty());
    EXPECT_EQ(cell->tipDownloadLabel()->text(), "12.5M");

    postProgress("7", 2, 0.75, 7.5, 10);
    EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.75);
    EXPECT_EQ(cell->tipDownloadLabel()->text(), "7.5M/10.0M");
    // The bar keeps the larger of 0.75 and 0.6, while the text takes the sizes of the latest
    // notice. The listener is told about this notice too, hence two reports.
    postProgress("7", 2, 0.6, 6, 10);  // never back
    EXPECT_DOUBLE_EQ(cell->progressView()->progress(), 0.75);
    EXPECT_EQ(cell->tipDownloadLabel()->text(), "6.0M/10.0M");
    ASSERT_EQ(listener->reports.size(), 2u);
    EXPECT_EQ(listener->reports[1]->videoId(), "7");
    EXPECT_EQ(listener->reports[1]->downStatus(), 2u);
    EXPECT_DOUBLE_EQ(listener->reports[1]->fileWrittenSize(), 6);
}

// One cell is filled three times, as a scrolling table does, so whatever an earlier entry left
// behind would show up here.
TEST_F(CacheRowTest, AReusedRowShowsItsOwnEntrysSizeAndEditingMovesTheFrontPart) {
    auto cell = row(true);
    cell->creatContentView(entry("2", 5, 3.25));
    EXPECT_EQ(cell->tipDownloadLabel()->text(), "3.2M");
    cell->creatContentView(entry("3", 1, 0));
    EXPECT_EQ(cell->tipDownloadLabel()->text(), "0.0M") << "not the size of the entry shown before";
    // The scale works out to 1, so the expected x in an editing row is 15 + 52 = 67.
    const double s = 375.0 / 375;
    EXPECT_DOUBLE_EQ(cell->bgView()->frame().x(), 15 * s + 52);
    cell->creatContentView(entry("4", 2, 1));
    EXPECT_EQ(cell->startPauseButton()->imageForState(platform::ControlStateNormal),
              platform::Image::named(KQCacheVideoTableViewCell::kPauseEditingImage));
    cell->deleteCell(true);
    EXPECT_EQ(cell->deleteButton()->image(), platform::Image::named("选择2.png"));
}

TEST_F(CacheRowTest, DatesOfThisYearLeaveTheYearOut) {
    // Taken from the clock, so the test holds in whatever year it runs; a fixed year would only
    // pass during that year.
    const std::string thisYear = KQUtility::stringFromDate(platform::wallNow(), "yyyy").value_or("");
    EXPECT_EQ(KQCacheVideoTableViewCell::getVideoTime(thisYear + "-07-09"), "7月9日");
    EXPECT_EQ(KQCacheVideoTableViewCell::getVideoTime("2001-12-31"), "2001年12月31日");
    // Text that is no date gives an empty string, not an error.
    EXPECT_EQ(KQCacheVideoTableViewCell::getVideoTime(""), "");
    EXPECT_EQ(KQCacheVideoTableViewCell::getVideoTime("not a day"), "");
}

}  // namespace
