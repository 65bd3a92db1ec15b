// The favourite-league row (its dates without the current year, its state
// line, the logo without an address, a reused row rebuilt hidden and at
// rest) and the favourite-game row (sport, time and state texts, names cut
// to fit, the delete button under the panel, one set of views per build).

#include <gtest/gtest.h>

#include "api/models/KQLeagueModel.h"
#include "api/models/Model.h"
#include "foundation/KQUtility.h"
#include "personal/KQCollectCompetitionCell.h"
#include "personal/KQCollectLeagueCell.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Text.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"

using platform::Json;

namespace {

class FavouriteRowsTest : public kqtest::ScreenTest {};

// Starts from a full sample league and lets the given fields override it key by key, so
// {"gameType", ""} replaces the type while the id and the name stay. An empty object gives the
// sample as it is, which has no dates, state or games count.
std::shared_ptr<KQLeagueModel> league(const Json& fields) {
    Json dict = {{"leagueId", "301"}, {"leagueName", "城市联赛"}, {"gameType", "社区赛"}, {"logoUrl", ""}};
    for (auto it = fields.begin(); it != fields.end(); ++it) dict[it.key()] = it.value();
    return KQLeagueModel::initWithDictionary(dict);
}

TEST_F(FavouriteRowsTest, LeagueDatesLoseTheCurrentYearOnly) {
    // Read at run time, so the expected texts hold in whatever year the test runs.
    const std::string year = KQUtility::currentYear();
    struct Case {
        std::optional<std::string> in, out;
    };
    // The year goes when a date follows it. The year alone stays whole, since nothing would be
    // left, and another year or a date without a year passes unchanged. "4月7", which lacks its
    // closing character, gives no value, as do an empty and an absent text.
    for (const Case& c : {Case{year + "年4月7日", "4月7日"}, Case{"2015年4月7日", "2015年4月7日"},
                          Case{year + "年", year + "年"}, Case{"4月7日", "4月7日"}, Case{"4月7", std::nullopt},
                          Case{"", std::nullopt}, Case{std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.in.value_or("(none)"));
        EXPECT_EQ(KQCollectLeagueCell::dealTheTime(c.in), c.out);
    }
    // The row writes the shortened dates back: a second build shows the same.
    auto model = league({{"startDate", year + "年4月7日"}, {"endDate", year + "年5月20日"}});
    KQCollectLeagueCell cell(platform::TableViewCellStyle::Default, "id");
    cell.createCellWithModel(model);
    EXPECT_EQ(cell.dateLabel()->text(), "4月7日-5月20日");
    // This build reads "4月7日" back from the model. The text no longer has a year to drop and must
    // pass through unchanged, or the second build would lose the date.
    cell.createCellWithModel(model);
    EXPECT_EQ(cell.dateLabel()->text(), "4月7日-5月20日");
    EXPECT_EQ(model->startDate(), "4月7日");
    auto other = league({{"startDate", "2015年4月7日"}, {"endDate", "2015年5月20日"}});
    // The same cell takes a second model, so nothing of the first one's dates may stay in the
    // label.
    cell.createCellWithModel(other);
    EXPECT_EQ(cell.dateLabel()->text(), "2015年4月7日-2015年5月20日");
}

TEST_F(FavouriteRowsTest, LeagueStateLineAndName) {
    struct Case {
        Json fields;
        std::string state;
    };
    // The first case carries both a state and a count, and the state wins. With the count alone
    // the line is made from the number, and with neither it is empty.
    for (const Case& c : {Case{{{"leagueState", "进行中"}, {"gamesGoingCount", "3"}}, "进行中"},
                          Case{{{"gamesGoingCount", "3"}}, "有3场正在进行的比赛"}, Case{Json::object(), ""}}) {
        KQCollectLeagueCell cell(platform::TableViewCellStyle::Default, "id");
        cell.createCellWithModel(league(c.fields));
        EXPECT_EQ(cell.stateLabel()->text(), c.state);
        EXPECT_EQ(cell.nameLabel()->text(), "城市联赛 (社区赛)");
    }
    // The brackets follow the name also without a type (the row's own
    // format; the league list leaves them out).
    for (const Json& type : {Json(""), Json(nullptr)}) {
        // The dump tells the two cases apart in a failure: "" for the empty type, null for the
        // missing one.
        SCOPED_TRACE(type.dump());
        KQCollectLeagueCell cell(platform::TableViewCellStyle::Default, "id");
        cell.createCellWithModel(league({{"gameType", type}}));
        EXPECT_EQ(cell.nameLabel()->text(), "城市联赛 ()");
    }
    // The picture of a row without a type.
    KQCollectLeagueCell cell(platform::TableViewCellStyle::Default, "id");
    cell.setFrame(platform::Rect(0, 0, 375, 114));
    cell.createCellWithModel(league({{"gameType", ""}, {"gamesGoingCount", "3"}}));
    const std::string path = platform::joinPath(kqtest::artifactsDir("personal"), "league-row-without-type.png");
    // The picture is written out but compared with nothing; the check covers the writing alone.
    EXPECT_TRUE(platform::writeViewPNG(cell, path, 2));
}

TEST_F(FavouriteRowsTest, ALeagueWithoutALogoShowsTheFailurePictureAndLoadsNothing) {
    KQCollectLeagueCell cell(platform::TableViewCellStyle::Default, "id");
    cell.createCellWithModel(league(Json::object()));
    // The checks wait for settle(), so that a request started after the build would be counted
    // too.
    settle();
    EXPECT_EQ(cell.logoImageView()->image(), platform::Image::named("加载失败"));
    EXPECT_TRUE(loader->requests().empty());
}

TEST_F(FavouriteRowsTest, AReusedLeagueRowIsRebuiltAtRestWithOneSetOfViews) {
    KQCollectLeagueCell cell(platform::TableViewCellStyle::Default, "id");
    cell.createCellWithModel(league(Json::object()));
    // The count after one build is the measure for the second: a rebuild that added its views to
    // the old ones would give a larger number.
    const size_t views = cell.contentView()->subviews().size();
    // Puts the row in the state of one left open for deletion, with its panel moved 70 to the
    // right and its delete button showing. The next build has to undo both.
    cell.bgView->setFrame(platform::Rect(70, 0, 375, 114));
    cell.deleteButton->setHidden(false);
    cell.createCellWithModel(league(Json::object()));
    EXPECT_EQ(cell.contentView()->subviews().size(), views);
    EXPECT_DOUBLE_EQ(cell.bgView->frame().x(), 0);
    EXPECT_TRUE(cell.deleteButton->isHidden());
}

TEST_F(FavouriteRowsTest, GameRowTexts) {
    // One instant serves both the start times and the calls to stateText, so the time that passes
    // during the test cannot move a case across the limit.
    const double now = platform::wallNow();
    const auto at = [](double t) { return *KQUtility::stringFromDate(t, "yyyy-MM-dd HH:mm:ss"); };
    struct Case {
        std::string status, start, state;
    };
    // Status "0" depends on the start time: a day ahead is not started, while an hour ago is about
    // to start, as is a time that cannot be read. "1" and "4" share one text, and the unknown "9"
    // gives an empty one.
    for (const Case& c : {Case{"0", at(now + 86400), "未开始"}, Case{"0", at(now - 3600), "即将开始"},
                          Case{"0", "明天", "即将开始"}, Case{"1", at(now), "进行中"}, Case{"4", at(now), "进行中"},
                          Case{"2", at(now), "已结束"}, Case{"9", at(now), ""}}) {
        SCOPED_TRACE(c.status + " " + c.start);
        EXPECT_EQ(KQCollectCompetitionCell::stateText(c.status, c.start, now), c.state);
    }
    // The seconds are dropped; the date and the minutes stay.
    EXPECT_EQ(KQCollectCompetitionCell::timeText("2016-04-07 19:30:00"), "2016-04-07 19:30");
    EXPECT_EQ(KQCollectCompetitionCell::sportName("basketball"), "篮球");
    EXPECT_EQ(KQCollectCompetitionCell::sportName("football"), "足球");
    EXPECT_EQ(KQCollectCompetitionCell::sportName("badminton"), "羽毛球");
    EXPECT_EQ(KQCollectCompetitionCell::sportName("other"), "");
}

TEST_F(FavouriteRowsTest, GameRowBuildsUnderItsPanelAndRebuildsOnce) {
    // The home name is seven characters repeated three times, far too wide for the 97.5 points it
    // gets, so the cut is sure to happen.
    auto game = Model::initWithDictionary({{"sportType", "basketball"},
                                           {"status", "4"},
                                           {"startTime", "2016-04-07 19:30:00"},
                                           {"homeTeamName", "星光雷霆篮球队星光雷霆篮球队星光雷霆篮球队"},
                                           {"guestTeamName", "猛龙"}});
    KQCollectCompetitionCell cell(platform::TableViewCellStyle::Default, "id");
    cell.creatView(game);
    EXPECT_EQ(cell.sportType()->text(), "篮球");
    EXPECT_EQ(cell.stateLabel()->text(), "进行中");
    EXPECT_EQ(cell.timeLabel()->text(), "2016-04-07 19:30");
    EXPECT_EQ(cell.rightName()->text(), "猛龙");
    // A long name is cut at its end to fit, without an ellipsis.
    const std::string left = cell.leftName()->text();
    // The sizes are in bytes, and a smaller one proves the cut. The next check wants the rest to
    // be an exact beginning of the full name, which an added ellipsis would break. The width limit
    // is 375 / 2 - 90 = 97.5.
    EXPECT_LT(left.size(), game->homeTeamName().size());
    EXPECT_EQ(game->homeTeamName().compare(0, left.size(), left), 0);
    EXPECT_LE(platform::TextMeasure::singleLineWidth(left, cell.leftName()->font()), 375.0 / 2 - 90);
    // The delete button lies under the white panel until the owner moves it.
    const auto& subviews = cell.contentView()->subviews();
    // Fatal, because the next lines index both views. Later subviews are drawn over earlier ones,
    // so index 0 is the lower one.
    ASSERT_EQ(subviews.size(), 2u);
    EXPECT_EQ(subviews[0], cell.deleteButton());
    EXPECT_EQ(subviews[1], cell.bottomView());
    // Lying lower is not enough to hide the button; the panel's frame must also cover all of it.
    EXPECT_TRUE(cell.bottomView()->frame().contains(cell.deleteButton()->frame()));
    // The rebuild goes through removeView first. The counts of two views in the row and nine in
    // the panel show that no view of the first build is left beside the new ones.
    cell.removeView();
    cell.creatView(game);
    EXPECT_EQ(cell.contentView()->subviews().size(), 2u);
    EXPECT_EQ(cell.bottomView()->subviews().size(), 9u);
}

}  // namespace
