// The rows of the teams screens: the team row's area text and name room, the
// record row's texts and its ring on the virtual clock, the videos strip.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "api/models/KQGameClipsModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/KQTeamTotalsModel.h"
#include "api/models/KQVideoWrapperModel.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TableView.h"
#include "shell/KQShellScreens.h"
#include "platform/ui/BezierPath.h"
#include "teams/KQTeamCompsDetailViewController.h"
#include "teams/KQTeamRecordCell.h"
#include "rows/teams/KQTeamTableViewCell.h"
#include "teams/KQTeamVideosCell.h"
#include "teams/KQTeamsLook.h"
#include "teams/KQTeamsScreens.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"

using namespace platform;

// Builds the team row, the record row and the videos strip from small JSON-made models and reads
// back their texts, frames, colours and layers. Text and path helpers need no screen and are
// called directly in plain tests, while whatever creates views runs on this fixture. The ring and
// the presentation depend on time, so those tests advance the clock or settle before they look.
// The shell's slots are shared function objects: they have to be filled before a row or a tap goes
// through them.
class RowsTest : public kqtest::ScreenTest {};

TEST(TeamRow, AreaText) {
    struct Case {
        const char* pro;
        const char* city;
        const char* shown;
    };
    // Province and city are joined by one space, and an empty side adds none. When the city's name
    // begins with the province's, as 上海 and 上海市 do, the city stands alone. The last row has a city
    // of a single character, shorter than its province, and it is still joined in full.
    const Case cases[] = {{"", "", ""},
                          {"浙江省", "", "浙江省"},
                          {"", "杭州市", "杭州市"},
                          {"浙江省", "杭州市", "浙江省 杭州市"},
                          {"上海", "上海市", "上海市"},
                          {"北京", "北京市", "北京市"},
                          {"重庆", "重庆市", "重庆市"},
                          {"天津", "天津市", "天津市"},
                          {"广东省", "上", "广东省 上"}};
    // Both inputs are streamed so that a failure names its row of the table.
    for (const Case& c : cases) EXPECT_EQ(KQTeamTableViewCell::locationText(c.pro, c.city), c.shown) << c.pro << c.city;
}

TEST(TeamRow, AbsentOrNullAreaCountsAsMissing) {
    // A null province, an absent city, a number where a text was expected.
    auto team = KQTeamProfileModel::initWithDictionary({{"proName", nullptr}, {"teamName", "A"}});
    // A key holding null and a key left out have to look alike to the row: proName is null here
    // and cityName is absent.
    EXPECT_TRUE(KQTeamTableViewCell::isNull(team->proName()));
    EXPECT_TRUE(KQTeamTableViewCell::isNull(team->cityName()));
    EXPECT_EQ(KQTeamTableViewCell::locationText(team->proName(), team->cityName()), "");
    auto placed = KQTeamProfileModel::initWithDictionary({{"proName", "浙江省"}, {"cityName", nullptr}});
    EXPECT_FALSE(KQTeamTableViewCell::isNull(placed->proName()));
    // With the city null the province is shown by itself, with no space after it.
    EXPECT_EQ(KQTeamTableViewCell::locationText(placed->proName(), placed->cityName()), "浙江省");
}

TEST_F(RowsTest, TeamRowBuildsOneSetOfViewsAndHidesTheDeleteButton) {
    auto team = KQTeamProfileModel::initWithDictionary(Json{{"teamId", "1"},
                                                            {"teamName", std::string(60, 'W')},
                                                            {"playerCount", 8},
                                                            {"proName", "浙江省"},
                                                            {"cityName", "杭州市"}});
    KQTeamTableViewCell cell("ID");
    cell.creatContentView(*team, 1);
    // The cell is filled twice, as a reused row would be. Without the removal between the two
    // builds the first set would still be counted below, giving more than three subviews.
    cell.removeView();
    cell.creatContentView(*team, 2);
    EXPECT_EQ(cell.contentView()->subviews().size(), 3u) << "background, delete button, bottom line";
    EXPECT_TRUE(cell.deleteButton->isHidden());
    EXPECT_EQ(cell.playerCountLabel->text(), "8人");
    // The label's own text is shortened, not just its drawing, so the length of the string shows
    // the cut.
    EXPECT_LT(cell.teamNameLabel->text().size(), 60u) << "a long name is cut";
    // The count follows the name's measured width: a name 100 points wide would put it at 70 + 100
    // + 10 = 180. The tolerance allows for fractions in text widths.
    EXPECT_NEAR(cell.playerCountLabel->frame().x(), 70 + cell.teamNameLabel->frame().width() + 10, 0.01);
    KQTeamTableViewCell league("ID");
    // The flag before the type decides whether the player count is shown. Without it the label
    // still exists but is hidden, so it can be read safely in both looks.
    league.creatContentView(*team, false, 1);
    EXPECT_TRUE(league.playerCountLabel->isHidden());
}

// The area of each look: its grey, and its right end 15 points from the
// edge, on a league's teams too, where the arrow lies over its last 12
// points. On the user's teams it stands clear of every other view.
TEST_F(RowsTest, TheAreaOfEachLook) {
    auto team = KQTeamProfileModel::initWithDictionary(
        Json{{"teamId", "1"}, {"teamName", "雷霆"}, {"playerCount", 8}, {"proName", "浙江省"}, {"cityName", "杭州市"}});
    const double w = platform::Device::screenSize().width;
    struct Case {
        bool count;
        unsigned long long type;
        int grey;
    };
    // The grey depends on the type and not on the count flag: type 1 gives 221 with and without
    // the count, and type 2 gives the darker 136.
    for (const Case c : {Case{true, 0, 221}, Case{false, 1, 221}, Case{true, 1, 221}, Case{true, 2, 136}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + (c.count ? " with the count" : ""));
        KQTeamTableViewCell cell("ID");
        cell.creatContentView(*team, c.count, c.type);
        ASSERT_EQ(cell.locationLabel->text(), "浙江省 杭州市");
        EXPECT_EQ(cell.locationLabel->textColor(), Color::white(c.grey / 255.0));
        EXPECT_EQ(cell.playerCountLabel->textColor(), Color::white(c.grey / 255.0));
        // The label may sit inside another view, so its bounds are converted to the content view's
        // coordinates before they are compared with the row's width.
        const Rect area = cell.locationLabel->convertRect(cell.locationLabel->bounds(), cell.contentView().get());
        EXPECT_DOUBLE_EQ(area.maxX(), w - 15);
        if (c.type == 1) {
            // The arrow is found by its place among the subviews, so a change in the order in
            // which the row adds its views breaks this lookup.
            auto arrow = cell.contentView()->subviews().at(2);
            // From w - 27, a width of 12 ends at w - 15, exactly where the area text ends.
            EXPECT_EQ(arrow->frame(), Rect(w - 27, 29, 12, 12)) << "the arrow";
            EXPECT_TRUE(arrow->frame().intersects(area)) << "the arrow meets the area's end";
        }
        if (c.type != 2) continue;
        int others = 0;
        // The walk calls itself, which is why it is a named std::function and not a plain lambda.
        std::function<void(const std::shared_ptr<View>&)> walk = [&](const std::shared_ptr<View>& v) {
            for (const auto& sub : v->subviews()) {
                // A hidden view is skipped together with everything inside it, because the
                // continue comes before the recursive call.
                if (sub == cell.locationLabel || sub->isHidden()) continue;
                const Rect r = sub->convertRect(sub->bounds(), cell.contentView().get());
                // The background is left out of the comparison, but its children are still walked.
                // Views at most one point high, such as a hairline, are not counted either.
                if (sub != cell.bgView && r.height() > 1) {
                    ++others;
                    EXPECT_FALSE(r.intersects(area)) << "a view at x " << r.x() << " over the area";
                }
                walk(sub);
            }
        };
        walk(cell.contentView());
        // Guards against an empty pass: if the walk found no views, the overlap check above would
        // hold without testing anything.
        EXPECT_GE(others, 2) << "the logo and the name at least";
    }
}

// Other folders' team lists (a league's teams) get the team row through the
// shell's slot.
TEST_F(RowsTest, TheTeamRowSlotBuildsTheTeamRow) {
    // The slot is filled by this call, so it has to come before teamRow() is used.
    teams::registerScreens();
    auto team = KQTeamProfileModel::initWithDictionary(
        Json{{"teamId", "1"}, {"teamName", "雷霆"}, {"playerCount", 8}, {"cityName", "杭州市"}});
    TableView table(Rect{0, 0, 375, 667});
    auto row = std::dynamic_pointer_cast<KQTeamTableViewCell>(KQShellScreens::teamRow()(table, "ID", team, false, 1));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->teamNameLabel->text(), "雷霆");
    EXPECT_TRUE(row->playerCountLabel->isHidden());
    // A null team gives no row at all, so a caller has to be ready for a null result.
    EXPECT_EQ(KQShellScreens::teamRow()(table, "ID", nullptr, false, 1), nullptr);
}

// A team's totals as the team's page data gives them.
KQTeamTotalsModel totals(const Json& sum) { return *KQTeamTotalsModel::initWithDictionary(sum); }

TEST_F(RowsTest, RecordRowTexts) {
    KQTeamRecordCell basketball;
    // The wins come as a string and the other totals as numbers, and both forms have to give the
    // same kind of text. The draws are sent as 3 to show that the basketball row ignores them.
    basketball.createBasketballRecord(
        totals({{"totalRonda", 10}, {"winRonda", "6"}, {"loseRonda", 4}, {"winRate", 60}, {"fairRonda", 3}}), 1);
    EXPECT_EQ(basketball.winLabel()->text(), "6");
    EXPECT_EQ(basketball.loseLabel()->text(), "4");
    EXPECT_EQ(basketball.totalLabel()->visibleText(), "共10场");
    EXPECT_EQ(basketball.rateLabel()->text(), "60%");
    EXPECT_FALSE(basketball.fairLabel()) << "no draws in basketball";

    KQTeamRecordCell football;
    // A null number of draws reads as "0". The rate is missing here and also reads "0", without a
    // percent sign.
    football.createFootballRecord(
        totals({{"totalRonda", 12}, {"winRonda", 7}, {"fairRonda", nullptr}, {"loseRonda", 3}}), 0);
    EXPECT_EQ(football.fairLabel()->text(), "0");
    EXPECT_EQ(football.rateLabel()->text(), "0");

    KQTeamRecordCell empty;
    empty.createFootballRecord(totals(Json::object()), 1);
    EXPECT_EQ(empty.totalLabel()->visibleText(), "共 0 场");
    // The rate is rounded to a whole percent, not cut: 66.7 gives 67.
    EXPECT_EQ(kqteams::rateText(66.7), "67%");
}

TEST_F(RowsTest, RingGrowsAfterHalfASecondOverTwoSeconds) {
    KQTeamRecordCell cell;
    cell.createBasketballRecord(totals({{"totalRonda", 10}, {"winRonda", 6}, {"loseRonda", 4}, {"winRate", 60}}), 0);
    ASSERT_TRUE(cell.arcLayer());
    EXPECT_DOUBLE_EQ(cell.arcLayer()->strokeEnd(), 0);
    // The two steps stand on either side of the half second: 0.49 is just before it, and 0.49 +
    // 0.02 = 0.51 just after.
    RunLoop::main().advance(0.49);
    EXPECT_DOUBLE_EQ(cell.arcLayer()->strokeEnd(), 0);
    RunLoop::main().advance(0.02);
    // The layer's own value jumps to 60 / 100 = 0.6 as soon as the animation is added; the growth
    // is only what the animation displays.
    EXPECT_DOUBLE_EQ(cell.arcLayer()->strokeEnd(), 0.6);
    auto growth = std::dynamic_pointer_cast<BasicAnimation>(cell.arcLayer()->animation("strokeEnd"));
    ASSERT_TRUE(growth) << "the arc grows from the top";
    EXPECT_DOUBLE_EQ(growth->duration, 2.0);
    RunLoop::main().advance(2.0);
    AnimationClock::finishAll();
    // Because the end value was already set on the layer, the ring does not fall back to zero when
    // the animation ends.
    EXPECT_DOUBLE_EQ(cell.arcLayer()->strokeEnd(), 0.6) << "grown to the rate by 2.5 s";
}

// The record row and the record page draw their ring along the same path: a
// full circle centred in the frame's own coordinates, half its height
// across, from the top clockwise round to the top again.
TEST(TeamRing, BothRecordViewsDrawACircleFromTheTop) {
    struct Case {
        Rect frame;
        Point center;
        double radius;
    };
    // The frame's origin must not reach the path. In the second row 93.75 / 2 = 46.875 gives
    // centre and radius alike; in the third, 60 by 40, the centre is (30, 20) and the radius 20,
    // half the height and not half the width.
    const Case cases[] = {
        {Rect(0, 0, 80, 80), Point(40, 40), 40},
        {Rect(140.625, 43.125, 93.75, 93.75), Point(46.875, 46.875), 46.875},
        {Rect(10, 20, 60, 40), Point(30, 20), 20},
    };
    for (const Case& c : cases) {
        for (const BezierPath& path : {KQTeamRecordCell::drawPathWithArcCenter(c.frame),
                                       KQTeamCompsDetailViewController::drawPathWithArcCenter(c.frame)}) {
            SCOPED_TRACE(c.frame.width());
            const BezierPath::Element* arc = nullptr;
            for (const auto& e : path.elements())
                if (e.kind == BezierPath::Element::Arc) arc = &e;
            ASSERT_TRUE(arc);
            EXPECT_EQ(arc->p, c.center);
            EXPECT_DOUBLE_EQ(arc->radius, c.radius);
            EXPECT_DOUBLE_EQ(arc->start, -M_PI / 2);
            // From -π/2 to 3π/2 is a turn of 2π, so a stroke end of 0.6 covers 60% of the circle.
            EXPECT_DOUBLE_EQ(arc->end, 3 * M_PI / 2);
            EXPECT_TRUE(arc->clockwise);
        }
    }
}

TEST_F(RowsTest, VideosStripShowsAtMostFiveAndFollowsFavourites) {
    KQTeamVideosCell::Wrappers wrappers;
    for (int k = 0; k < 7; ++k) {
        // Even places get the ids 10, 12, 14 and 16, while places 1, 3 and 5 share the id 77, so
        // one video occurs more than once in the list.
        Json video = {{"id", k % 2 ? 77 : 10 + k}, {"title", "集锦"}, {"snapshot", ""}};
        wrappers.push_back(KQVideoWrapperModel::initWithDictionary(
            Json{{"gameId", "5001"}, {"isPack", k == 0 ? "1" : "0"}, {"videoPackCount", "12"}, {"video", video}}));
    }
    auto strip = std::make_shared<KQTeamVideosCell>();
    strip->createContentView(wrappers, 7, 1);
    ASSERT_TRUE(strip->collectionView());
    // Seven wrappers are given and five tiles offered.
    EXPECT_EQ(strip->numberOfItemsInSection(strip->collectionView().get(), 0), 5);
    auto tile = strip->cellForItemAtIndexPath(strip->collectionView().get(), IndexPath{0, 0});
    // Only the first wrapper is marked as a pack, and its tile shows the pack's count of 12.
    EXPECT_TRUE(kqtest::containsText(tile, "12个"));

    auto empty = std::make_shared<KQTeamVideosCell>();
    empty->createContentView({}, 0, 2);
    EXPECT_FALSE(empty->collectionView());
    EXPECT_FALSE(empty->isUserInteractionEnabled());
    // The type passed was 2, but with no videos it stays at 0.
    EXPECT_EQ(empty->collectionType(), 0);
    EXPECT_TRUE(kqtest::containsText(empty, "暂无球队视频"));
}

// A tapped video of the strip is presented by the strip's screen; the
// presentation's completion hides the status bar and starts the player.
TEST_F(RowsTest, AVideoOfTheStripIsStartedByItsPresentation) {
    auto host = std::make_shared<ViewController>();
    show(host);
    auto strip = std::make_shared<KQTeamVideosCell>();
    // The strip is a view and cannot present by itself, so its screen has to be set before the
    // tap.
    strip->superViewController = host;
    strip->teamId = "t1";
    strip->createContentView(
        {KQVideoWrapperModel::initWithDictionary(Json{{"gameId", "5001"}, {"video", {{"id", 10}, {"title", "集锦"}}}})},
        1, 1);
    ASSERT_TRUE(strip->collectionView());
    auto player = std::make_shared<ViewController>();
    std::string asked;
    // The slot's function holds this test's locals by reference, so it must not be called once the
    // test has returned.
    KQShellScreens::teamVideoPlayer() = [&](const std::shared_ptr<KQGameClipsModel>&, const std::string& gameId,
                                            const std::string& teamId, KQShellScreens::TeamVideoFavorite) {
        asked = gameId + " " + teamId;
        return player;
    };
    std::vector<KQShellScreens::Screen> started;
    KQShellScreens::replayPresented() = [&](const KQShellScreens::Screen& screen) {
        // Checked inside the callback, since the order matters: the status bar has to be hidden
        // before the player is started.
        EXPECT_TRUE(Application::shared().isStatusBarHidden());
        started.push_back(screen);
    };
    strip->didSelectItemAtIndexPath(strip->collectionView().get(), IndexPath{0, 0});
    settle();
    // The game's id comes from the tapped wrapper, the team's id from the strip.
    EXPECT_EQ(asked, "5001 t1");
    EXPECT_EQ(host->presentedViewController(), player);
    // Comparing the whole list also catches a second start of the same player.
    EXPECT_EQ(started, std::vector<KQShellScreens::Screen>{player});
}
