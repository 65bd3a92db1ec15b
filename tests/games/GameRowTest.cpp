// The game row: state column and score column by state code, the finished
// word, the time of day, the third line and the heights by row type.

#include <memory>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/games/GamesTestSupport.h"

using namespace platform;
using namespace gamestest;

namespace {

class GameRowTest : public GamesTest {
protected:
    // Builds a row in the order the cell needs: removeView first, then the content for the game.
    // The type picks the row layout, and finishedTag says whether a finished game shows the word
    // 已结束.
    std::shared_ptr<KQCompetitionViewCell> configure(const Json& dict, unsigned long type, bool finishedTag) {
        auto cell = std::make_shared<KQCompetitionViewCell>(TableViewCellStyle::Default, "VNCompetitionViewCell");
        cell->setFrame(Rect(0, 0, 375, 93));
        cell->removeView();
        cell->creatViewWithCompetitionModel(KQCompetitionModel::initWithDictionary(dict), type, finishedTag);
        return cell;
    }
    // Both days are taken from the clock, so a 19:30 start tomorrow is still to come and one
    // yesterday is past, whenever the tests run.
    std::string future = KQUtility::tomorrowDate();
    std::string past = KQUtility::yesterdayDate();
};

TEST_F(GameRowTest, StateColumnAndScoresByStateCode) {
    // For codes 1 and 2 the start decides: before it the row shows 未开始 and the time, after it 即将开始
    // and no time. Codes 11, 12 and 13 show scores, but only 12 has a word. Codes 21 and 22 add
    // 已结束, which 23 lacks here because its tag is off. Codes 0 and 31 show none of these.
    struct Case {
        std::string status;
        std::string day;
        bool finishedTag;
        std::string stateText;  // "" none
        bool scores;
        bool time;
    } cases[] = {
        {"1", future, true, "未开始", false, true},  {"1", past, true, "即将开始", false, false},
        {"2", future, true, "未开始", false, true},  {"2", past, true, "即将开始", false, false},
        {"12", past, true, "正在比赛", true, false}, {"11", past, true, "", true, false},
        {"13", past, true, "", true, false},         {"22", past, true, "已结束", true, false},
        {"23", past, false, "", true, false},        {"21", past, true, "已结束", true, false},
        {"0", past, true, "", false, false},         {"31", past, true, "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status + " " + c.day);
        auto cell = configure(game("g", c.day, "19:30:00", c.status), 1, c.finishedTag);
        auto all = texts(cell->bottomView);
        // Compares whole texts, so the score "1" is not found inside a time such as "19:30".
        auto has = [&](const std::string& t) { return std::find(all.begin(), all.end(), t) != all.end(); };
        if (!c.stateText.empty()) {
            EXPECT_TRUE(has(c.stateText));
        }
        // Where no word is expected, all four are checked to be absent.
        for (const char* other : {"未开始", "即将开始", "正在比赛", "已结束"}) {
            if (c.stateText != other) {
                EXPECT_FALSE(has(other)) << other;
            }
        }
        EXPECT_EQ(has("1") && has("2"), c.scores);
        EXPECT_EQ(has("19:30"), c.time);
    }
}

TEST_F(GameRowTest, LiveAndFinishedMarks) {
    auto live = configure(game("g", past, "19:30:00", "11"), 1, true);
    ASSERT_NE(live->stateView, nullptr);
    EXPECT_DOUBLE_EQ(live->stateView->frame().width(), 50);
    // The right edge lies at 375 - 35 = 340, so the 50-point mark covers 290 to 340.
    EXPECT_DOUBLE_EQ(live->stateView->frame().maxX(), 375 - 35);
    auto finished = configure(game("g", past, "19:30:00", "21"), 1, false);
    ASSERT_NE(finished->stateView, nullptr);
    bool hasImage = false;
    for (auto& v : finished->stateView->subviews()) hasImage |= std::dynamic_pointer_cast<ImageView>(v) != nullptr;
    EXPECT_TRUE(hasImage) << "the video mark stays without the finished word";
}

TEST_F(GameRowTest, MissingScoresReadZero) {
    Json g = game("g", past, "19:30:00", "12");
    // One score is missing altogether and the other is empty text. Both have to read "0", hence
    // the count of two.
    g.erase("teamAScore");
    g["teamBScore"] = "";
    auto cell = configure(g, 1, true);
    auto all = texts(cell->bottomView);
    EXPECT_EQ(std::count(all.begin(), all.end(), "0"), 2);
}

TEST_F(GameRowTest, StartTimeWithAFractionIsRead) {
    EXPECT_FALSE(KQCompetitionViewCell::isStartReached(future + " 19:30:00.0"));
    EXPECT_TRUE(KQCompetitionViewCell::isStartReached(past + " 19:30:00.0"));
    // A start that cannot be read as a time counts as reached.
    EXPECT_TRUE(KQCompetitionViewCell::isStartReached("not a time"));
}

TEST_F(GameRowTest, TimeOfDay) {
    // The time is what follows the space, without seconds or fraction. It is not padded, so "9:5"
    // stays as it is, and a start with nothing after the date, even with a trailing space, gives
    // "00:00".
    struct Case {
        const char* start;
        const char* time;
    } cases[] = {
        {"2026-06-14 19:30:00", "19:30"}, {"2026-06-14 19:30:00.0", "19:30"}, {"2026-06-14", "00:00"},
        {"2026-06-14 9:5", "9:5"},        {"2026-06-14 ", "00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(KQCompetitionViewCell::timeOfDay(c.start), c.time) << c.start;
}

TEST_F(GameRowTest, ThirdLineAndHeightsByRowType) {
    const double L = KQCompetitionViewCell::leagueLineHeight();
    Json plain = game("g", past, "19:30:00", "22");
    Json withLeague = game("g", past, "19:30:00", "22", "城市联赛");
    auto m0 = KQCompetitionModel::initWithDictionary(plain);
    auto m1 = KQCompetitionModel::initWithDictionary(withLeague);
    // Type 0 has the third line with or without a league, types 1 and 3 only with one, and type 2
    // not even then. The line raises the height from 93 to 107 + L.
    struct Case {
        unsigned long type;
        double plainHeight, leagueHeight;
    } cases[] = {{0, 107 + L, 107 + L}, {1, 93, 107 + L}, {2, 93, 93}, {3, 93, 107 + L}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_DOUBLE_EQ(KQCompetitionViewCell::rowHeight(*m0, c.type), c.plainHeight);
        EXPECT_DOUBLE_EQ(KQCompetitionViewCell::rowHeight(*m1, c.type), c.leagueHeight);
        auto cell = configure(withLeague, c.type, true);
        // The separator starts half a point above the bottom, at 92.5 in a 93-point row, so the
        // height the cell draws for must agree with rowHeight.
        EXPECT_DOUBLE_EQ(cell->lineView->frame().y(), c.leagueHeight - 0.5);
    }
    // Without a league, the third line of type 0 still has a text for the sport, 其它 for "other".
    Json other = plain;
    other["sportType"] = "other";
    EXPECT_TRUE(containsText(configure(plain, 0, true)->bottomView, "其它"));
    EXPECT_EQ(configure(withLeague, 1, true)->leagueLabel->text(), "城市联赛");
    EXPECT_EQ(configure(plain, 1, true)->leagueLabel, nullptr);
}

TEST_F(GameRowTest, ReconfiguringLeavesNothingOfTheFormerGame) {
    // The first game has a league and the second none, so a league line left behind would be
    // noticed.
    auto cell = configure(game("first", past, "19:30:00", "12", "旧联赛"), 1, true);
    cell->removeView();
    cell->creatViewWithCompetitionModel(KQCompetitionModel::initWithDictionary(game("second", future)), 1, true);
    EXPECT_FALSE(containsText(cell->contentView(), "主队first"));
    EXPECT_FALSE(containsText(cell->contentView(), "旧联赛"));
    EXPECT_TRUE(containsText(cell->contentView(), "主队second"));
}

}  // namespace
