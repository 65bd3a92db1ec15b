// The video rows: the clip row (counts, kinds, titles, days, packs, the
// hidden delete button, every record kind), the two-up chart row and the
// unreferenced cells, whose count texts come from one function.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQGameClipsModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "api/models/KQVideosModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Paths.h"
#include "tests/support/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "replay/KQHotVideoCell.h"
#include "replay/KQHotVideoTableViewCell.h"
#include "replay/KQRecoderHeaderViewCell.h"
#include "rows/replay/KQVideoTexts.h"
#include "rows/replay/KQWonderfullVideoCell.h"
#include "tests/replay/ClipTestSupport.h"

using namespace platform;
using namespace cliptest;

namespace {

// Adds the matches parent first and then child by child, so out[0] is the first match in tree
// order. A null root adds nothing.
template <class T>
void collect(const std::shared_ptr<View>& v, std::vector<std::shared_ptr<T>>& out) {
    if (!v) return;
    if (auto t = std::dynamic_pointer_cast<T>(v)) out.push_back(t);
    for (const auto& s : v->subviews()) collect(s, out);
}

// Compares part of the picture's name, so a folder or an extension around `name` does not matter.
// Hidden image views count as well.
bool hasImage(const std::shared_ptr<View>& root, const std::string& name) {
    std::vector<std::shared_ptr<ImageView>> views;
    collect(root, views);
    for (const auto& v : views)
        if (v->image() && v->image()->name().find(name) != std::string::npos) return true;
    return false;
}

// Every view of a tree as one line: class, frame, text, picture.
std::string treeOf(const std::shared_ptr<View>& v) {
    // The dynamic class is used, so two trees compare equal only when the view classes match as
    // well as frames, texts and pictures. `v` must not be null.
    std::string out = typeid(*v).name();
    auto f = v->frame();
    out += " " + std::to_string(f.x()) + "," + std::to_string(f.y()) + "," + std::to_string(f.width()) + "," +
           std::to_string(f.height());
    if (auto l = std::dynamic_pointer_cast<Label>(v)) out += " " + l->text();
    if (auto i = std::dynamic_pointer_cast<ImageView>(v); i && i->image()) out += " " + i->image()->name();
    out += v->isHidden() ? " hidden" : "";
    for (const auto& s : v->subviews()) out += "\n  " + treeOf(s);
    return out;
}

// A record with both kinds filled in and makeType "2", so a test that changes one field sees the
// effect of that field alone.
Json clipDict(const std::string& viewCount) {
    return {{"id", 1},         {"title", "一条集锦"},    {"date", "2016-04-07 19:00:00"}, {"viewCount", viewCount},
            {"makeType", "2"}, {"cutVideoType", "三分"}, {"manualVideoType", "精选"}};
}

class VideoRowsTest : public ClipTest {};

TEST_F(VideoRowsTest, CountTextsAreOneRuleForEveryRow) {
    struct Case {
        const char* viewCount;
        const char* label;  // "" shows nothing
    };
    // The cases sit on the edges of the rule: 9 shows nothing and 10 is the first count shown,
    // 9999 is still written out, and 12345 becomes 1.2 in units of ten thousand. Empty and
    // non-numeric counts show nothing.
    const Case cases[] = {{"7", ""}, {"9", ""},  {"10", "10次"}, {"9999", "9999次"}, {"12345", "1.2万次"},
                          {"", ""},  {"abc", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.viewCount);
        // A missing label and an empty one are treated alike here; the case table writes both as
        // "".
        EXPECT_EQ(kqvideo::viewCountLabel(c.viewCount).value_or(""), c.label);

        auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
        row->creatContentView(KQGameClipsModel::initWithDictionary(clipDict(c.viewCount)), 3);
        auto chart = std::make_shared<KQHotVideoTableViewCell>(TableViewCellStyle::Default, "c");
        auto record = Model::initWithDictionary(clipDict(c.viewCount));
        chart->createCellWithLeftModel(record, nullptr, 0, nullptr);
        auto card = std::make_shared<KQHotVideoCell>(TableViewCellStyle::Default, "h");
        card->creatContentView(record);
        const bool shown = *c.label != 0;
        // The same count goes through three different cells, so a cell that formats the number by
        // itself fails under its own name in the trace.
        for (const auto& [name, view] : std::vector<std::pair<const char*, std::shared_ptr<View>>>{
                 {"row", row->contentView()}, {"chart", chart->contentView()}, {"card", card->contentView()}}) {
            SCOPED_TRACE(name);
            if (shown) {
                EXPECT_TRUE(showsText(view, c.label));
            } else {
                // An empty label cannot be searched for, so the test looks for the unit character
                // that ends each shown count and expects it in none of the texts.
                for (const auto& t : texts(view)) EXPECT_EQ(t.find("次"), std::string::npos) << t;
            }
            // The play-count icon has to come and go together with the text; an icon without a
            // number would fail here.
            EXPECT_EQ(hasImage(view, "icon_playnumber"), shown);
        }
    }
    // A null count (absent from the answer) shows nothing either.
    Json noCount = clipDict("");
    noCount["viewCount"] = nullptr;
    auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
    row->creatContentView(KQGameClipsModel::initWithDictionary(noCount), 3);
    EXPECT_FALSE(hasImage(row->contentView(), "icon_playnumber"));
}

TEST_F(VideoRowsTest, DaysAreShownWithTheYearOnlyOutsideTheCurrentYear) {
    // Taken from the running clock, so the two cases of the current year stay valid when the year
    // changes. The 2015 case stands for another year.
    const std::string year = KQUtility::currentYear();
    struct Case {
        std::string day;
        std::string shown;
    };
    // Leading zeros are dropped: "04-07" reads as month 4, day 7. An empty day and one in another
    // order of fields give no text.
    const Case cases[] = {{year + "-04-07", "4月7日"},
                          {"2015-04-07", "2015年4月7日"},
                          {year + "-12-31", "12月31日"},
                          {"", ""},
                          {"07/04/2015", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        EXPECT_EQ(KQWonderfullVideoCell::getVideoTime(c.day).value_or(""), c.shown);
    }
    // The row reads the day before the time.
    Json d = clipDict("5");
    // getVideoTime is given a bare day above, while the record holds day and time; this checks
    // that the row cuts the time off before formatting.
    d["date"] = "2015-04-07 19:00:00";
    auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
    row->creatContentView(KQGameClipsModel::initWithDictionary(d), 3);
    EXPECT_TRUE(showsText(row->contentView(), "2015年4月7日"));
}

TEST_F(VideoRowsTest, TheKindComesFromTheMakeType) {
    struct Case {
        const char* makeType;
        const char* cut;
        const char* manual;
        const char* shown;
    };
    // "2" picks the cut type and "1" the manual type. The second case shows that an empty cut type
    // is not replaced by the manual one, the last that no make type means no kind, even with a cut
    // type present.
    const Case cases[] = {
        {"2", "三分", "精选", "三分"}, {"2", "", "精选", ""}, {"1", "三分", "精选", "精选"}, {"", "三分", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.makeType) + c.cut + c.manual);
        Json d = clipDict("5");
        d["makeType"] = c.makeType;
        d["cutVideoType"] = c.cut;
        d["manualVideoType"] = c.manual;
        auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
        row->creatContentView(KQGameClipsModel::initWithDictionary(d), 3);
        std::vector<std::shared_ptr<Label>> labels;
        collect(row->contentView(), labels);
        // The kind label is the first one in the caption strip (5, 0, 40, 17).
        bool found = false;
        for (const auto& l : labels)
            if (l->frame() == Rect(5, 0, 40, 17)) {
                EXPECT_EQ(l->text(), c.shown);
                found = true;
            }
        EXPECT_TRUE(found);
    }
}

TEST_F(VideoRowsTest, EveryRecordKindBuildsTheSameRowAndTheTypeChangesNothing) {
    const Json d = clipDict("12345");
    // Builds into a fresh cell each time and returns the whole tree as text, so one string
    // comparison covers frames, texts and pictures of the row.
    auto build = [](const std::function<void(KQWonderfullVideoCell&)>& fill) {
        auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
        fill(*row);
        return treeOf(row->contentView());
    };
    // The string built from the clip model with type 3 is the reference; the other record classes
    // and type values are compared with it.
    const std::string clip = build([&](auto& r) { r.creatContentView(KQGameClipsModel::initWithDictionary(d), 3); });
    EXPECT_EQ(build([&](auto& r) { r.creatContentView(KQVideosModel::initWithDictionary(d), 1); }), clip);
    EXPECT_EQ(build([&](auto& r) { r.creatContentView(Model::initWithDictionary(d), 2); }), clip);
    for (unsigned long type : {1ul, 2ul, 3ul})
        EXPECT_EQ(build([&](auto& r) { r.creatContentView(KQGameClipsModel::initWithDictionary(d), type); }), clip);
    // A rebuild of a reused row keeps nothing of the earlier one.
    auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
    row->creatContentView(KQGameClipsModel::initWithDictionary(d), 3);
    // The second record has a count of 3, below the shown range, so a count label left over from
    // the first build would be the only source of the old text.
    row->creatContentView(KQGameClipsModel::initWithDictionary(clipDict("3")), 3);
    EXPECT_FALSE(showsText(row->contentView(), "1.2万次"));
    ASSERT_TRUE(row->deleteButton);
    EXPECT_TRUE(row->deleteButton->isHidden());
    EXPECT_EQ(row->deleteButton->frame().width(), 60);
    // The type passed to creatContentView was 3, yet cellType is still 0: the row does not store
    // the argument there.
    EXPECT_EQ(row->cellType, 0u);
    EXPECT_FALSE(row->numberLabel);
}

TEST_F(VideoRowsTest, APackShowsItsTitleBadgeAndEdgeAndASingleVideoNeither) {
    Json video = clipDict("20");
    video["title"] = "单个视频";
    // The pack flag is given once as a number and once as a string, so both forms have to be
    // understood. The inner video carries a title of its own, which the pack title must win over.
    auto pack = KQVideoWrapperModel::initWithDictionary(
        {{"isPack", 1}, {"videoPackCount", 3}, {"videoPackTitle", "三个视频"}, {"video", video}});
    auto single = KQVideoWrapperModel::initWithDictionary(
        {{"isPack", "0"}, {"videoPackCount", 1}, {"videoPackTitle", "不显示"}, {"video", video}});
    auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
    row->creatContentView(pack, 3);
    EXPECT_EQ(row->contentLabel->text(), "三个视频");
    EXPECT_TRUE(showsText(row->contentImageView, "3个"));
    EXPECT_TRUE(hasImage(row->bgView, "bg_视频_集锦层"));
    // The same row is filled again, so the badge and the edge picture of the pack must have been
    // removed, not merely left undrawn on a new row.
    row->creatContentView(single, 3);
    EXPECT_EQ(row->contentLabel->text(), "单个视频");
    EXPECT_FALSE(showsText(row->contentImageView, "1个"));
    EXPECT_FALSE(hasImage(row->bgView, "bg_视频_集锦层"));
}

TEST_F(VideoRowsTest, ALongTitleIsCutToTwoLines) {
    // `three` differs from `one` in its title alone, so the change in label height comes from the
    // title.
    Json one = clipDict("5"), three = clipDict("5");
    three["title"] =
        "第四节最后两分钟的逆转：连续三次快攻得手，替补后卫在终场前命中制胜三分，全场观众起立鼓掌，这是本赛季最精彩的一"
        "场比赛";
    auto row = std::make_shared<KQWonderfullVideoCell>(TableViewCellStyle::Default, "r");
    row->creatContentView(KQGameClipsModel::initWithDictionary(one), 3);
    // The height of a one-line title is measured rather than written as a number, so the check
    // below holds for whatever font height the label uses.
    const double line = row->contentLabel->frame().height();
    row->creatContentView(KQGameClipsModel::initWithDictionary(three), 3);
    EXPECT_EQ(row->contentLabel->numberOfLines(), 2);
    EXPECT_NEAR(row->contentLabel->frame().height(), 2 * line, 1);
    // The upper limit is 180 points: 195 of the 375 points of the row's width are not available to
    // the title.
    EXPECT_LE(row->contentLabel->frame().width(), 375 - 195);
}

TEST_F(VideoRowsTest, TheChartRowShowsTwoTilesAndReportsTapsOnThePictures) {
    Json left = clipDict("9");
    left["sportType"] = "basketball";
    Json right = clipDict("12345");
    right["sportType"] = "other";
    // With no snapshot address there is nothing to load, so the failure picture can be checked
    // without waiting.
    right["snapshot"] = "";
    auto cell = std::make_shared<KQHotVideoTableViewCell>(TableViewCellStyle::Default, "c");
    std::vector<bool> taps;
    cell->createCellWithLeftModel(Model::initWithDictionary(left), Model::initWithDictionary(right), 0,
                                  [&](KQHotVideoTableViewCell* c, bool isLeft) {
                                      // The callback must hand back the very cell that was tapped,
                                      // since one handler may serve several rows.
                                      EXPECT_EQ(c, cell.get());
                                      taps.push_back(isLeft);
                                  });
    // The left tile is basketball and the right one of an unknown sport. The football word must
    // not appear, which shows that the unknown sport is not given a default name.
    EXPECT_TRUE(showsText(cell->contentView(), "篮球"));
    EXPECT_FALSE(showsText(cell->contentView(), "足球"));
    EXPECT_TRUE(showsText(cell->contentView(), "1.2万次"));
    ASSERT_TRUE(cell->leftRankImage() && cell->rightRankImage());
    EXPECT_TRUE(cell->leftRankImage()->isHidden());
    EXPECT_TRUE(cell->rightRankImage()->isHidden());
    EXPECT_EQ(cell->rightButton()->frame(), Rect(7.5, 15, 165, 92.4));
    // The button's own x of 7.5 is relative to its tile; the tile starts at 187.5, half of the 375
    // points of the row.
    EXPECT_EQ(cell->rightButton()->superview()->frame().x(), 187.5);
    // The empty snapshot shows the failure picture at once.
    std::vector<std::shared_ptr<ImageView>> pictures;
    // The search starts at the right tile, so pictures[0] is the first image view of that tile and
    // not one of the left.
    collect(cell->rightButton()->superview(), pictures);
    ASSERT_FALSE(pictures.empty());
    ASSERT_TRUE(pictures[0]->image());
    EXPECT_NE(pictures[0]->image()->name().find("加载失败"), std::string::npos);
    // A finger on each picture, the row standing in the window.
    cell->setFrame(Rect(0, 0, 375, KQHotVideoTableViewCell::rowHeight()));
    // A tap is delivered through the window, so the cell needs a frame, a place in the window and
    // a finished layout before tapView can hit the buttons.
    window->addSubview(cell);
    cell->layoutIfNeeded();
    EXPECT_TRUE(tapView(*cell->leftButton()));
    EXPECT_TRUE(tapView(*cell->rightButton()));
    cell->removeFromSuperview();
    // Comparing the whole list checks the side and the order of the taps and also that each tap
    // was reported once.
    EXPECT_EQ(taps, (std::vector<bool>{true, false}));

    // A left tile alone; its title, one line high.
    cell->createCellWithLeftModel(Model::initWithDictionary(left), nullptr, 0, nullptr);
    EXPECT_EQ(cell->contentView()->subviews().size(), 1u);
    std::vector<std::shared_ptr<Label>> labels;
    collect(cell->contentView(), labels);
    bool title = false;
    for (const auto& l : labels)
        if (l->text() == "一条集锦") {
            title = true;
            // A single line has to stay below 25 points; a title laid out for two lines would be
            // taller.
            EXPECT_LT(l->frame().height(), 25);
        }
    EXPECT_TRUE(title);
}

TEST_F(VideoRowsTest, TheCardIsTallerForATwoLineTitleAndTheHeaderReadsRelatedVideos) {
    auto card = std::make_shared<KQHotVideoCell>(TableViewCellStyle::Default, "h");
    Json d = clipDict("12");
    card->creatContentView(Model::initWithDictionary(d));
    EXPECT_EQ(card->bgView->frame().height(), 265);
    EXPECT_TRUE(showsText(card->contentView(), "12次"));
    // The card writes the kind in brackets before the title, unlike the clip row, where the kind
    // has a label of its own.
    EXPECT_EQ(card->contentLabel->visibleText(), "[三分] 一条集锦");
    d["title"] = "第四节最后两分钟的逆转：连续三次快攻得手，替补后卫在终场前命中制胜三分，全场观众起立鼓掌";
    card->creatContentView(Model::initWithDictionary(d));
    // The second title line adds 25 points: 265 becomes 290.
    EXPECT_EQ(card->bgView->frame().height(), 290);
    // A null record is accepted and brings the card back to the one-line height, so the 290 of the
    // earlier record does not stay.
    card->creatContentView(nullptr);
    EXPECT_EQ(card->bgView->frame().height(), 265);

    auto header = std::make_shared<KQRecoderHeaderViewCell>(TableViewCellStyle::Default, "h");
    header->creatHeader();
    EXPECT_EQ(header->headerLabel()->text(), "相关视频");
    EXPECT_EQ(header->headerLabel()->frame(), Rect(15, 0, 345, 50));
    header->removeHeader();
    EXPECT_FALSE(header->headerLabel()->superview());
}

TEST_F(VideoRowsTest, PicturesComeOverTheWebOrFromTheCacheFolderOnly) {
    // A still picture of an offline video in the cache folder, and the same
    // picture elsewhere.
    auto png = readFile(kqtest::sourceDir() + "/tests/service/data/static/img/clip1.png");
    ASSERT_TRUE(png);
    const std::string folder = KQUtility::cacheFileDirectory() + "/9001";
    ASSERT_TRUE(makeDirectories(folder));
    ASSERT_TRUE(writeFileAtomic(folder + "/9001_image.png", *png));
    const std::string outside = kqtest::makeTempDir("pictures") + "/9001_image.png";
    // The outside file really exists, so the failure picture in the cases below comes from its
    // place and not from a missing file.
    ASSERT_TRUE(writeFileAtomic(outside, *png));
    struct Case {
        std::string address;
        const char* shown;  // part of the picture's name
    };
    // The second address leaves the 9001 folder and returns to it, so it still lies within the
    // cache folder and is shown. The fourth starts in the cache folder but climbs out of it and is
    // refused. The http address shows the loading picture because the test does not wait for an
    // answer.
    const Case cases[] = {{folder + "/9001_image.png", "9001_image.png"},
                          {folder + "/../9001/9001_image.png", "9001_image.png"},
                          {outside, "加载失败"},
                          {folder + "/../../" + outside, "加载失败"},
                          {"file://" + outside, "加载失败"},
                          {"ftp://127.0.0.1/a.png", "加载失败"},
                          {"", "加载失败"},
                          {"http://127.0.0.1:9/static/img/clip1.png", "加载中"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        auto view = std::make_shared<ImageView>(Rect(0, 0, 10, 10));
        kqvideo::showThumbnail(view, c.address, "加载中小图", "加载失败小图");
        // Some picture must be set as soon as showThumbnail returns: the cached one, the failure
        // one or the loading one.
        ASSERT_TRUE(view->image());
        EXPECT_NE(view->image()->name().find(c.shown), std::string::npos) << view->image()->name();
    }
}

// The program started with a data folder named relative to its working
// folder (--data-dir d6): an offline video's picture in the cache folder
// still shows.
TEST_F(VideoRowsTest, ARelativeDataFolderStillShowsTheCachedPictures) {
    namespace fs = std::filesystem;
    auto png = readFile(kqtest::sourceDir() + "/tests/service/data/static/img/clip1.png");
    ASSERT_TRUE(png);
    // The data folder and the working folder are global to the process, so both are kept here and
    // put back below.
    const std::string before = Paths::dataDir();
    const fs::path cwd = fs::current_path();
    // The working folder has to change before the data folder is named, because the relative name
    // is meant to be found below the new one.
    fs::current_path(kqtest::makeTempDir("relative-data"));
    Paths::setDataDir("d6");
    const std::string folder = KQUtility::cacheFileDirectory() + "/9001";
    ASSERT_TRUE(makeDirectories(folder));
    ASSERT_TRUE(writeFileAtomic(folder + "/9001_image.png", *png));
    auto view = std::make_shared<ImageView>(Rect(0, 0, 10, 10));
    kqvideo::showThumbnail(view, folder + "/9001_image.png", "加载中小图", "加载失败小图");
    // Restored before the checks on the picture, so a failed assertion there does not leave later
    // tests in the temporary folder.
    fs::current_path(cwd);
    Paths::setDataDir(before);
    ASSERT_TRUE(view->image());
    EXPECT_NE(view->image()->name().find("9001_image.png"), std::string::npos) << view->image()->name();
}

}  // namespace
