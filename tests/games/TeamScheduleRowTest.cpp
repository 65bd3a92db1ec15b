// The team schedule row: state and score columns by state code and start
// time, the panel's height with and without a league line, the two styles,
// the team names it writes back, and the empty-schedule row with its
// contact buttons.

#include <algorithm>
#include <memory>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "rows/games/KQCompetitionScheduleTableViewCell.h"
#include "rows/games/KQCompetitionViewCell.h"
#include "platform/kits/Pasteboard.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "tests/games/GamesTestSupport.h"
#include "widgets/KQFailView.h"
#include "tests/support/Taps.h"

using namespace platform;
using namespace gamestest;

namespace {

using Cell = KQCompetitionScheduleTableViewCell;

// Turns a grey level from 0 to 255 into the 0 to 1 scale of Color, so grey(85) is a white of about
// 0.333.
Color grey(double level, double alpha = 1) { return Color::white(level / 255.0, alpha); }

// The image views directly inside a view, by picture presence.
std::vector<std::shared_ptr<ImageView>> imagesIn(const std::shared_ptr<View>& view) {
    std::vector<std::shared_ptr<ImageView>> out;
    // A null view gives an empty list, so a test can check for "no picture" without first asking
    // whether the column exists.
    if (!view) return out;
    for (const auto& v : view->subviews())
        if (auto image = std::dynamic_pointer_cast<ImageView>(v)) out.push_back(image);
    return out;
}

// Gives the first label directly inside the view, or null if there is none or the view itself is
// null. Labels deeper down are not found.
std::shared_ptr<Label> labelIn(const std::shared_ptr<View>& view) {
    if (!view) return nullptr;
    for (const auto& v : view->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(v)) return label;
    return nullptr;
}

// Rows are built straight from a JSON game, without a table or a request. The tests then read the
// cell's own views and the model it was given.
class TeamScheduleRowTest : public GamesTest {
protected:
    // The frame is set from rowHeight before the content is drawn, as the row's parts are laid out
    // for that size. The model stays in the fixture because tests ask it for the height afterwards
    // and look at the names the cell writes into it. Style 1, the light one, is the default.
    std::shared_ptr<Cell> build(const Json& dict, unsigned long style = 1) {
        model = KQCompetitionModel::initWithDictionary(dict);
        auto cell = std::make_shared<Cell>(TableViewCellStyle::Default, "schedule");
        cell->setFrame(Rect(0, 0, 375, Cell::rowHeight(*model)));
        cell->creatViewWithCompetitionModel(model, style);
        return cell;
    }
    // Variant 0 is the row with the contact buttons and 1 the plain text. Unlike build, this puts
    // the cell into the window, since hit tests and taps start from there.
    std::shared_ptr<Cell> emptyRow(unsigned long variant) {
        auto cell = std::make_shared<Cell>(TableViewCellStyle::Default, "schedule");
        cell->setFrame(Rect(0, 0, 375, Cell::kPlainHeight));
        window->addSubview(cell);
        cell->createNoDataView(variant);
        window->layoutIfNeeded();
        return cell;
    }
    std::shared_ptr<KQCompetitionModel> model;
    // A whole day on either side keeps 19:30 clearly ahead or clearly past, whatever the hour at
    // which the tests run.
    std::string future = KQUtility::tomorrowDate();
    std::string past = KQUtility::yesterdayDate();
};

// The state code picks the column and the start time refines it for codes "1" and "2". Before the
// start they read "未开始", and once it has passed "即将开始". The other codes are tried with a past
// start.
TEST_F(TeamScheduleRowTest, StateAndScoreColumnsByStateCode) {
    const double W = 375;
    struct Case {
        std::string status;
        std::string day;
        std::string stateText;   // "" no text
        std::string stateImage;  // "" none, "live", "finished"
        bool scores;
        double willLiveY;  // 0: no will-live mark
        double timeY;      // 0: no time of day
    } cases[] = {
        {"1", future, "未开始", "", false, 47, 64},
        {"2", future, "未开始", "", false, 0, 55},
        {"1", past, "即将开始", "", false, 63, 0},
        {"2", past, "即将开始", "", false, 0, 0},
        {"11", past, "", "live", true, 0, 0},
        {"13", past, "", "live", true, 0, 0},
        {"14", past, "", "live", true, 0, 0},
        {"12", past, "正在比赛", "", true, 0, 0},
        {"21", past, "已结束", "finished", true, 0, 0},
        {"22", past, "已结束", "", true, 0, 0},
        {"23", past, "已结束", "", true, 0, 0},
        {"0", past, "", "", false, 0, 0},
        {"31", past, "", "", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status + " " + c.day);
        auto cell = build(game("g", c.day, "19:30:00", c.status));
        // Codes "0" and "31" get no state column, no scores and no time, so their right side is
        // empty.
        const bool hasColumn = c.status != "0" && c.status != "31";
        ASSERT_EQ(cell->stateView != nullptr, hasColumn);
        if (hasColumn) {
            // The column is placed from its right edge, at 375 - 35 = 340, so its width may change
            // with the text or picture in it.
            EXPECT_DOUBLE_EQ(cell->stateView->frame().maxX(), W - 35) << "35 points from the right edge";
            EXPECT_DOUBLE_EQ(cell->stateView->frame().height(), 113);
            auto text = labelIn(cell->stateView);
            // A missing label counts as an empty text, which lets the live cases, with a picture
            // and no label, use the same check.
            EXPECT_EQ(text ? text->text() : "", c.stateText);
            auto images = imagesIn(cell->stateView);
            if (c.stateImage == "live") {
                ASSERT_EQ(images.size(), 1u);
                // The live picture is as wide as the column, 50 points, and so reaches from 290 to
                // 340 in the row.
                EXPECT_EQ(images[0]->frame(), Rect(0, 56, 50, 20));
                EXPECT_DOUBLE_EQ(cell->stateView->frame().width(), 50);
            } else if (c.stateImage == "finished") {
                // Of the finished codes "21" alone has the picture, which pushes its text down to
                // 80. Codes "22" and "23" have the text by itself at 59.
                ASSERT_EQ(images.size(), 1u);
                EXPECT_DOUBLE_EQ(images[0]->frame().y(), 39);
                ASSERT_NE(text, nullptr);
                EXPECT_DOUBLE_EQ(text->frame().y(), 80) << "the text sits under the mark";
            } else {
                EXPECT_TRUE(images.empty());
                if (text) {
                    EXPECT_DOUBLE_EQ(text->frame().y(), 59);
                }
            }
        }
        EXPECT_EQ(cell->leftScore != nullptr, c.scores);
        if (c.scores) {
            // Each score has the same top as the line of its team, 35 for the left one and 73 for
            // the right one.
            EXPECT_EQ(cell->leftScore->text(), "1");
            EXPECT_EQ(cell->rightScore->text(), "2");
            EXPECT_DOUBLE_EQ(cell->leftScore->frame().y(), 35);
            EXPECT_DOUBLE_EQ(cell->rightScore->frame().y(), 73);
        }
        // The time column exists for both codes even when it has nothing to show, as with code "2"
        // after its start. The checks inside it therefore look for the mark and the label
        // separately.
        const bool noScore = c.status == "1" || c.status == "2";
        ASSERT_EQ(cell->timeView != nullptr, noScore);
        if (noScore) {
            auto marks = imagesIn(cell->timeView);
            ASSERT_EQ(marks.size(), c.willLiveY > 0 ? 1u : 0u);
            if (c.willLiveY > 0) {
                EXPECT_DOUBLE_EQ(marks[0]->frame().y(), c.willLiveY);
            }
            auto time = labelIn(cell->timeView);
            ASSERT_EQ(time != nullptr, c.timeY > 0);
            if (time) {
                EXPECT_EQ(time->text(), "19:30");
                EXPECT_DOUBLE_EQ(time->frame().y(), c.timeY);
            }
        }
    }
}

// A league name makes the panel 10 points higher plus the height of its line. The height comes
// from rowHeight and the panel from the drawing code, so both are checked: if they differed, the
// panel would not fill its row.
TEST_F(TeamScheduleRowTest, PanelHeightAndLeagueLine) {
    const double L = KQCompetitionViewCell::leagueLineHeight();
    ASSERT_GT(L, 0);
    auto plain = build(game("g", past, "19:30:00", "22"));
    EXPECT_DOUBLE_EQ(Cell::rowHeight(*model), 113);
    EXPECT_DOUBLE_EQ(plain->bottomView->frame().height(), 113);
    EXPECT_EQ(plain->leagueLabel, nullptr);

    Json emptyName = game("g", past, "19:30:00", "22");
    emptyName["league"] = {{"leagueName", ""}};
    // The cell is not kept, as this case needs just the model that build leaves in the fixture.
    build(emptyName);
    EXPECT_DOUBLE_EQ(Cell::rowHeight(*model), 113) << "an empty league name counts as absent";

    auto league = build(game("g", past, "19:30:00", "22", "城市篮球联赛"));
    EXPECT_DOUBLE_EQ(Cell::rowHeight(*model), 123 + L);
    EXPECT_DOUBLE_EQ(league->bottomView->frame().height(), 123 + L);
    ASSERT_NE(league->leagueLabel, nullptr);
    EXPECT_EQ(league->leagueLabel->text(), "城市篮球联赛");
    // The line starts at 112 and is L high, which leaves 11 points below it in a panel of 123 + L.
    // Its width of 315 from 25 ends at 340, in line with the state column.
    EXPECT_EQ(league->leagueLabel->frame(), Rect(25, 112, 375 - 60, L));
    EXPECT_DOUBLE_EQ(league->stateView->frame().height(), 123 + L);
}

TEST_F(TeamScheduleRowTest, DateLineNamesAndLayout) {
    const std::string today = KQUtility::todayDate();
    auto cell = build(game("g", today, "19:30:00", "12"));
    ASSERT_NE(cell->competitionDateLabel, nullptr);
    EXPECT_EQ(cell->competitionDateLabel->frame(), Rect(15, 10, 375 - 30, 15));
    EXPECT_EQ(cell->competitionDateLabel->text(), KQUtility::getCompetitionDateStringWithString(today + " 19:30:00"));
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the text begins with "今天 ".
    EXPECT_EQ(cell->competitionDateLabel->text().rfind("今天 ", 0), 0u);

    EXPECT_EQ(cell->leftIcon->frame(), Rect(25, 35, 25, 25));
    EXPECT_EQ(cell->rightIcon->frame(), Rect(25, 73, 25, 25));
    // The scores end 110 points before the right edge, and the names take what is left between 70
    // and a gap of 20 before them. With a scoreWidth of 40, for example, the scores would start at
    // 225 and the names end at 205, being 135 wide.
    const double nameWidth = 375 - 110 - cell->scoreWidth - 20 - 70;
    EXPECT_EQ(cell->leftName->frame(), Rect(70, 35, nameWidth, 25));
    EXPECT_EQ(cell->rightName->frame(), Rect(70, 73, nameWidth, 25));
    EXPECT_DOUBLE_EQ(cell->leftScore->frame().x(), 375 - 110 - cell->scoreWidth);
    // The small allowance takes up rounding in the sums of fractions.
    EXPECT_LE(cell->leftName->frame().maxX() + 20, cell->leftScore->frame().x() + 0.001)
        << "names end 20 points before the scores";
    for (const auto& v : cell->contentView()->subviews())
        EXPECT_LT(v->frame().height(), 114) << "no separator line or extra view below the panel";
}

// The cell shows the short name, or the full name if the short one is empty or null, or a numbered
// "未知球队" if neither is there. It then stores what it showed as the record's full name, so code
// that reads the record after the drawing gets the replaced name.
TEST_F(TeamScheduleRowTest, TeamNamesFallBackAndAreWrittenBack) {
    struct Case {
        Json home, guest;
        std::string homeShown, guestShown;
    } cases[] = {
        {{{"teamName", "星光雷霆篮球队"}, {"teamNameBrief", "雷霆"}},
         {{"teamName", "钱江火箭篮球队"}, {"teamNameBrief", "火箭"}},
         "雷霆",
         "火箭"},
        {{{"teamName", "星光雷霆篮球队"}, {"teamNameBrief", ""}},
         {{"teamName", "钱江火箭篮球队"}, {"teamNameBrief", nullptr}},
         "星光雷霆篮球队",
         "钱江火箭篮球队"},
        {{{"teamName", nullptr}}, {{"teamNameBrief", ""}}, "未知球队1", "未知球队2"},
        // The team record itself reads an empty full name as "未知球队".
        {{{"teamName", ""}}, {{"teamName", ""}}, "未知球队", "未知球队"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.homeShown);
        // The game is made anew for each case, because the drawing changes the names in the
        // record.
        Json g = game("g", past, "19:30:00", "21");
        g["homeTeam"] = c.home;
        g["guestTeam"] = c.guest;
        auto cell = build(g);
        EXPECT_EQ(cell->leftName->text(), c.homeShown);
        EXPECT_EQ(cell->rightName->text(), c.guestShown);
        EXPECT_EQ(model->homeTeam()->teamName(), c.homeShown) << "the shown name is written into the record";
        EXPECT_EQ(model->guestTeam()->teamName(), c.guestShown);
    }
    // One team's key is missing and the other's value is null; both have to end at the numbered
    // names.
    Json noTeams = game("g", past, "19:30:00", "21");
    noTeams.erase("homeTeam");
    noTeams["guestTeam"] = nullptr;
    auto cell = build(noTeams);
    EXPECT_EQ(cell->leftName->text(), "未知球队1");
    EXPECT_EQ(cell->rightName->text(), "未知球队2");
}

TEST_F(TeamScheduleRowTest, MissingOrNullScoresReadZero) {
    // One score is missing and the other null. Each reads "0", so a finished game does not show an
    // empty column.
    Json g = game("g", past, "19:30:00", "21");
    g.erase("teamAScore");
    g["teamBScore"] = nullptr;
    auto cell = build(g);
    EXPECT_EQ(cell->leftScore->text(), "0");
    EXPECT_EQ(cell->rightScore->text(), "0");

    // The day is far ahead, but the value has no blank and no time of day after the date. It
    // cannot be read as a start time, and so the label that a future start would get with code "2"
    // is left out.
    Json noBlank = game("g", future, "19:30:00", "2");
    noBlank["startTime"] = "2099-01-01";
    auto ahead = build(noBlank);
    auto time = labelIn(ahead->timeView);
    EXPECT_EQ(time, nullptr) << "an unreadable start counts as passed";
}

// Style 0 draws white text on a faint black panel and style 1 grey text on a light one. Names,
// scores and the state text have to change together, or part of the row would be unreadable on its
// panel.
TEST_F(TeamScheduleRowTest, StylesColourTheRow) {
    struct Case {
        unsigned long style;
        Color name, panel, border, live;
        bool contentBackground;
    } cases[] = {
        {0, Color::white(), Color(0, 0, 0, 0.1), Color::white(1, 0.2), Color::white(), false},
        {1, grey(85), grey(235), grey(229), grey(136), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Code "12" is used because it has both scores and a state text; the live codes show a
        // picture there and would leave no label to check.
        auto cell = build(game("g", past, "19:30:00", "12"), c.style);
        EXPECT_EQ(cell->leftName->textColor(), c.name);
        EXPECT_EQ(cell->leftScore->textColor(), c.name);
        EXPECT_EQ(cell->bottomView->backgroundColor(), c.panel);
        EXPECT_EQ(cell->leftIcon->layer()->borderColor(), c.border);
        // The icons are 25 points wide, so a radius of 12 makes them all but round.
        EXPECT_DOUBLE_EQ(cell->leftIcon->layer()->cornerRadius(), 12);
        auto live = labelIn(cell->stateView);
        ASSERT_NE(live, nullptr);
        EXPECT_EQ(live->text(), "正在比赛");
        EXPECT_EQ(live->textColor(), c.live);
        // Both sides are truth values: style 1 must have the grey behind its panel and style 0
        // must not.
        EXPECT_EQ(cell->contentView()->backgroundColor() == grey(235), c.contentBackground);
    }
    // Style 7 stands for any value without a drawing of its own. The row has to keep its colours
    // and its height instead of staying empty.
    auto other = build(game("g", past, "19:30:00", "12"), 7);
    EXPECT_EQ(other->leftName->textColor(), grey(85)) << "an unknown style is drawn as the light one";
    EXPECT_DOUBLE_EQ(other->bottomView->frame().height(), 113);
}

// The plain row has nothing to press, so it turns its touches off and lets them go to whatever
// lies behind it.
TEST_F(TeamScheduleRowTest, PlainEmptyRowIgnoresTouches) {
    auto cell = emptyRow(1);
    ASSERT_NE(cell->noDataLabel, nullptr);
    EXPECT_EQ(cell->noDataLabel->text(), "暂无比赛日程");
    EXPECT_EQ(cell->noDataLabel->frame(), Rect(0, 0, 375, 113));
    EXPECT_FALSE(cell->isUserInteractionEnabled());
    EXPECT_EQ(cell->qqButton, nullptr);
    // The point is the middle of the row. The hit may be null or a view behind the cell, and both
    // mean that the row let it through.
    auto hit = window->hitTest(Point(187, 56), nullptr);
    EXPECT_TRUE(!hit || !hit->isDescendantOfView(cell.get())) << "a touch passes the row by";

    // The contact row is added over the plain one with the same frame, so the same point now has
    // to land in it.
    auto contact = emptyRow(0);
    hit = window->hitTest(Point(187, 56), nullptr);
    EXPECT_TRUE(hit && hit->isDescendantOfView(contact.get())) << "the contact row takes touches";
}

// A tap on the group number first asks and acts on the answer. The first round answers with cancel
// and must leave the pasteboard and the opened addresses alone. The second agrees and must change
// both.
TEST_F(TeamScheduleRowTest, ContactRowCopiesTheGroupOnlyWhenAnswered) {
    const std::string group = KQFailView::qqGroupNumber();
    ASSERT_FALSE(group.empty());
    // A known text on the pasteboard shows whether anything was copied too early.
    Pasteboard::general().setString("before");
    auto cell = emptyRow(0);
    EXPECT_EQ(cell->noDataLabel->text(), "暂无比赛日程，联系我们开始一场比赛吧。");
    ASSERT_NE(cell->qqButton, nullptr);
    ASSERT_NE(cell->phoneButton, nullptr);
    // Two buttons of 140 with 20 between them make a block of 300, centred in 375. The left one
    // starts at 37.5 and the right one 160 further on, at 197.5.
    EXPECT_EQ(cell->qqButton->frame(), Rect((375 - 300) / 2.0, 57, 140, 35));
    EXPECT_EQ(cell->phoneButton->frame(), Rect((375 - 300) / 2.0 + 160, 57, 140, 35));
    EXPECT_EQ(cell->qqButton->titleForState(ControlStateNormal), group);
    EXPECT_EQ(cell->phoneButton->titleForState(ControlStateNormal), KQFailView::servicePhoneNumber());

    // A real tap in the middle of the button, given in window coordinates, checks that no other
    // view covers it. The later calls go to contactus directly.
    ASSERT_TRUE(
        kqtest::tapReaches(*window, cell->qqButton->convertPoint(Point(70, 17), window.get()), *cell->qqButton));
    settle();
    auto alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0]->message, "@QQ群号码已复制");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "打开QQ");
    EXPECT_EQ(alerts[0]->buttonTitleAtIndex(1), "取消");
    EXPECT_EQ(Pasteboard::general().string(), "before") << "nothing is copied before the answer";
    alerts[0]->dismissWithClickedButtonIndex(1, false);
    settle();
    EXPECT_EQ(Pasteboard::general().string(), "before");
    EXPECT_TRUE(Application::shared().openedURLs().empty());

    // The handler tells by the button it is given whether to offer the group number or the call.
    cell->contactus(*cell->qqButton);
    alerts = AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.empty());
    // Button 0 is the one that agrees, and the newest alert is last in the list.
    alerts.back()->dismissWithClickedButtonIndex(0, false);
    settle();
    EXPECT_EQ(Pasteboard::general().string(), group);
    ASSERT_EQ(Application::shared().openedURLs().size(), 1u);
    EXPECT_EQ(Application::shared().openedURLs()[0], "mqq://");
}

// The number has two forms: with blanks for reading on the button and the sheet, and without them
// in the address that is dialled.
TEST_F(TeamScheduleRowTest, TelephoneButtonDialsTheNumberWithoutBlanks) {
    const std::string number = KQFailView::servicePhoneNumber();
    std::string digits;
    for (char c : number)
        if (c != ' ') digits += c;
    // Without blanks in the number, the check at the end would pass even if nothing removed them.
    ASSERT_NE(number, digits) << "the configured number has blanks between its groups";
    auto cell = emptyRow(0);
    cell->contactus(*cell->phoneButton);
    auto sheets = ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->title, "拨打电话咨询");
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(0), number);
    EXPECT_EQ(sheets[0]->buttonTitleAtIndex(sheets[0]->cancelButtonIndex()), "取消");
    // Closing the sheet with cancel must not dial, so the list of opened addresses is still empty
    // before the second round.
    sheets[0]->dismissWithClickedButtonIndex(sheets[0]->cancelButtonIndex(), false);
    settle();
    EXPECT_TRUE(Application::shared().openedURLs().empty());

    cell->contactus(*cell->phoneButton);
    sheets = ActionSheet::visibleSheets();
    ASSERT_FALSE(sheets.empty());
    sheets.back()->dismissWithClickedButtonIndex(0, false);
    settle();
    // Both rounds share the list of opened addresses, so a size of 1 shows that it was the second
    // answer that dialled, and that it did so once.
    ASSERT_EQ(Application::shared().openedURLs().size(), 1u);
    EXPECT_EQ(Application::shared().openedURLs()[0], "tel://" + digits);
}

}  // namespace
