// The two event rows: for each event id the row kind, height, icon, points,
// side and colours, as tables of cases; and a reused row shows only its new
// event.

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "game_events/KQCompetitionEventCell.h"
#include "game_events/KQFootballEventCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/game_events/EventsTestSupport.h"

using namespace platform;
using namespace eventstest;

namespace {

// Feeds built events to the basketball and football row cells and reads back the labels, frames
// and images they create. The static functions for kind, height and icon are checked beside the
// filled cell, so that a height asked for in advance agrees with the row drawn. In both sports
// kinds 0 and 1 are period titles, and kind 2 is a game event with icon and text. Whether the game
// is finished decides between the two title kinds. The helpers search the view tree, since the
// labels are found by their text.
constexpr Color kRed = Color::rgb(255, 60, 60);
// The side that is not highlighted in a score is dark in football rows and light in basketball
// rows.
constexpr Color kDark = Color::rgb(85, 85, 85);
constexpr Color kLight = Color::rgb(136, 136, 136);

// Collects the labels depth first, the view itself included. A null view gives an empty list, so a
// search in a row without a background view simply finds nothing.
std::vector<std::shared_ptr<const Label>> labelsOf(const std::shared_ptr<const View>& view) {
    std::vector<std::shared_ptr<const Label>> out;
    if (!view) return out;
    if (auto l = std::dynamic_pointer_cast<const Label>(view)) out.push_back(l);
    for (const auto& sub : view->subviews())
        for (auto& l : labelsOf(sub)) out.push_back(l);
    return out;
}

// Compares the whole text, so searching for "1" does not hit "事件 1" or "21". With equal texts the
// first label in depth-first order is returned.
std::shared_ptr<const Label> labelWithText(const std::shared_ptr<const View>& view, const std::string& text) {
    for (auto& l : labelsOf(view))
        if (l->text() == text) return l;
    return nullptr;
}

// Tells only whether an image view exists in the tree: the result is the fixed word "image" or an
// empty string, never the name of the picture.
std::string imageOf(const std::shared_ptr<View>& view) {
    if (!view) return {};
    if (auto iv = std::dynamic_pointer_cast<ImageView>(view)) return "image";
    for (const auto& sub : view->subviews()) {
        auto found = imageOf(sub);
        if (!found.empty()) return found;
    }
    return {};
}

class EventRowsTest : public EventsTest {};

TEST_F(EventRowsTest, BasketballRowKindHeightIconAndPoints) {
    struct Case {
        const char* id;
        bool finished;
        long kind;
        double height;  // 0: 59 + text height
        const char* icon;
        const char* points;
    };
    // The finished flag swaps the title rows: id 21 is the tall kind 0 while live and the low kind
    // 1 afterwards, and id 22 goes the other way round. The icon and points columns are compared
    // only for rows of kind 2; id 3 stands for an event with the general icon and no points.
    const Case cases[] = {
        {"21", false, 0, 59.5, "", ""},
        {"21", true, 1, 39.5, "", ""},
        {"99", true, 1, 39.5, "", ""},
        {"99", false, 0, 59.5, "", ""},
        {"22", false, 1, 39.5, "", ""},
        {"22", true, 0, 59.5, "", ""},
        {"100", true, 0, 59.5, "", ""},
        {"1", true, 2, 0, "ico_basketball_fqmz", "+1"},
        {"33", false, 2, 0, "ico_basketball_2fmz", "+2"},
        {"8", false, 2, 0, "ico_basketball_3fmz", "+3"},
        {"41", false, 2, 0, "ico_basketball_1fmz", "+1"},
        {"43", false, 2, 0, "ico_basketball_1fwz", ""},
        {"154", false, 2, 0, "ico_basketball_3fwz", ""},
        {"150", false, 2, 0, "ico_basketball_gm", ""},
        {"3", false, 2, 0, "篮球通用", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + (c.finished ? " finished" : " live"));
        auto e = eventModel(1, c.id);
        EXPECT_EQ(KQCompetitionEventCell::kindOf(*e, c.finished), c.kind);
        const double h = KQCompetitionEventCell::heightOf(*e, c.finished);
        if (c.height > 0) {
            EXPECT_EQ(h, c.height);
        } else {
            EXPECT_GT(h, 59);
            // The fixture's short text may add less than 40 points to the fixed 59.
            EXPECT_LT(h, 59 + 40);
            EXPECT_EQ(KQCompetitionEventCell::iconOf(c.id).image, c.icon);
            EXPECT_EQ(KQCompetitionEventCell::iconOf(c.id).points, c.points);
        }
        KQCompetitionEventCell cell;
        cell.setEventModelData(e, gameModel("13", "basketball"), c.finished);
        EXPECT_EQ(cell.celltype(), c.kind);
        ASSERT_TRUE(cell.bgView());
        // The background drawn by the cell must be as high as heightOf said, or a list sized by
        // heightOf would show gaps or overlaps.
        EXPECT_EQ(cell.bgView()->frame().height(), h);
    }
}

TEST_F(EventRowsTest, BasketballTitlesAndTheirPlaces) {
    auto e = eventModel(1, "21");  // period "B2"
    KQCompetitionEventCell live;
    live.setEventModelData(e, gameModel("13", "basketball"), false);
    // The title is made of two parts: the period "B2" gives 第二节 and the id 21 gives 开始.
    auto title = labelWithText(live.bgView(), "第二节开始");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->frame().y(), 30);
    KQCompetitionEventCell finished;
    finished.setEventModelData(e, gameModel("21", "basketball"), true);
    ASSERT_TRUE(labelWithText(finished.bgView(), "第二节开始"));
    // The same event sits at 13 here and at 30 in the live row, because the finished row is only
    // 39.5 high instead of 59.5.
    EXPECT_EQ(labelWithText(finished.bgView(), "第二节开始")->frame().y(), 13);
    // Changing both id and period on the same model shows that the title follows the two fields:
    // 22 with "B4" gives 第四节结束.
    e->setEventId("22");
    e->setCompetitionNode("B4");
    EXPECT_EQ(KQCompetitionEventCell::getNodeTitleWith(*e), "第四节结束");
}

TEST_F(EventRowsTest, BasketballScoreColoursBySide) {
    struct Case {
        const char* id;
        const char* team;
        Color a, b;
        bool score;
    };
    // Team 201 is the home side and 202 the guest side of the fixture's game. For the miss the
    // colours are never compared, since the loop goes on once both scores are found absent.
    const Case cases[] = {
        {"1", "201", kRed, kLight, true},                    // home scores: home score red
        {"33", "202", kLight, kRed, true},                   // guest scores
        {"6", "999", Color::black(), Color::black(), true},  // neither team: default colour
        {"43", "201", kRed, kLight, false},                  // a miss: no score, even with scores present
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        KQCompetitionEventCell cell;
        cell.setEventModelData(eventModel(1, c.id, c.team), gameModel("13", "basketball"), false);
        // 21 and 18 are the scores the fixture's events carry, home first; the labels are found by
        // these texts.
        auto a = labelWithText(cell.bgView(), "21");
        auto b = labelWithText(cell.bgView(), "18");
        if (!c.score) {
            EXPECT_FALSE(a);
            EXPECT_FALSE(b);
            continue;
        }
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->textColor(), c.a);
        EXPECT_EQ(b->textColor(), c.b);
        // Right-aligned 22.5 points from the edge, level with the icon.
        auto scoreView = a->superview();
        // The right edge of the score view lies at 375 - 22.5 = 352.5.
        EXPECT_DOUBLE_EQ(scoreView->frame().maxX(), 375 - 22.5);
        EXPECT_EQ(scoreView->frame().y(), 22.5);
    }
    KQCompetitionEventCell noTime;
    auto e = eventModel(1, "5");
    noTime.setEventModelData(e, gameModel("13", "basketball"), false);
    EXPECT_FALSE(labelWithText(noTime.bgView(), "02'05''")) << "no time unless the page asks for it";
    e->setIsNeedTime(true);
    // The flag alone does not alter a row already filled; the cell is set again before the time is
    // looked for.
    noTime.setEventModelData(e, gameModel("13", "basketball"), false);
    EXPECT_TRUE(labelWithText(noTime.bgView(), "02'05''"));
}

TEST_F(EventRowsTest, FootballRowKindHeightIconSideAndScore) {
    const double W = 375;
    struct Case {
        const char* id;
        const char* team;
        bool finished;
        unsigned long kind;
        const char* icon;
        bool homeSide;
        int score;  // 0 none, 1 home red, 2 guest red
    };
    // Side and highlighted score are separate columns because of the own goal, id 58: for team 201
    // the text stays on the home side while the guest score turns red, and for 202 the reverse.
    // Team 203 is neither side and is laid out like the guest.
    const Case cases[] = {
        {"23", "201", false, 0, "", true, 0},
        {"23", "201", true, 1, "", true, 0},
        {"24", "201", false, 1, "", true, 0},
        {"83", "201", true, 0, "", true, 0},
        {"53", "201", false, 2, "进球", true, 1},
        {"53", "202", false, 2, "进球", false, 2},
        {"58", "201", false, 2, "乌龙球", true, 2},
        {"58", "202", false, 2, "乌龙球", false, 1},
        {"66", "202", true, 2, "点球", false, 2},
        {"61", "202", false, 2, "黄牌", false, 0},
        {"105", "201", false, 2, "红牌", true, 0},
        {"54", "201", false, 2, "角球", true, 0},
        {"999", "203", false, 2, "任意球传球通用", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + std::string(" ") + c.team);
        auto e = eventModel(1, c.id, c.team);
        // The fixture's scores are replaced by 2 and 1, which the searches below look for as whole
        // texts.
        e->setTeamAScore("2");
        e->setTeamBScore("1");
        KQFootballEventCell cell;
        cell.setEventModelData(e, gameModel("11", "football"), c.finished);
        EXPECT_EQ(cell.cellType(), c.kind);
        if (c.kind != 2) {
            // Both title kinds are 49 high in football, unlike basketball; they differ in where
            // the title stands.
            EXPECT_EQ(cell.bgView()->frame().height(), 49);
            continue;
        }
        EXPECT_EQ(cell.bgView()->frame().height(), 77.5);
        EXPECT_EQ(KQFootballEventCell::iconOf(c.id), c.icon);
        auto text = labelWithText(cell.bgView(), "事件 1");
        ASSERT_TRUE(text);
        // With a width of 375 the middle is 187.5: a home text starts at 13 and is aligned right
        // towards the middle, a guest text starts at 222.5 and runs away from it.
        EXPECT_EQ(text->frame().x(), c.homeSide ? 13 : W / 2 + 35);
        EXPECT_EQ(text->textAlignment(), c.homeSide ? TextAlignment::Right : TextAlignment::Left);
        auto a = labelWithText(cell.bgView(), "2"), b = labelWithText(cell.bgView(), "1");
        if (c.score == 0) {
            EXPECT_FALSE(a);
            continue;
        }
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->textColor(), c.score == 1 ? kRed : kDark);
        EXPECT_EQ(b->textColor(), c.score == 1 ? kDark : kRed);
        const Rect score = a->superview()->frame();
        if (c.homeSide) {
            // The score stands across the middle from the text: for the home side it begins at
            // 187.5 + 32.5 = 220, for the guest side it ends at 155.
            EXPECT_DOUBLE_EQ(score.x(), W / 2 + 32.5);
        } else {
            EXPECT_DOUBLE_EQ(score.maxX(), W / 2 - 32.5);
        }
    }
}

TEST_F(EventRowsTest, FootballTitlesMissingScoresAndLongTexts) {
    auto start = eventModel(1, "23");
    KQFootballEventCell live;
    live.setEventModelData(start, gameModel("11", "football"), false);
    auto title = labelWithText(live.bgView(), "上半场开始");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->frame().y(), 20);
    KQFootballEventCell finished;
    finished.setEventModelData(start, gameModel("21", "football"), true);
    EXPECT_EQ(labelWithText(finished.bgView(), "上半场开始")->frame().y(), 12.5);

    auto goal = eventModel(2, "53");
    goal->setTeamAScore("");
    goal->setTeamBScore("");
    KQFootballEventCell zero;
    zero.setEventModelData(goal, gameModel("11", "football"), false);
    int zeros = 0;
    // Each comparison adds 1 or 0, so the sum counts the labels reading "0", one for each side.
    for (auto& l : labelsOf(zero.bgView())) zeros += l->text() == "0";
    EXPECT_EQ(zeros, 2) << "a missing score shows 0";

    // The line breaks force several lines, so the row must grow beyond the 77.5 of a short text.
    auto longText = eventModel(3, "61", "201", "第一行很长的一段比赛描述文字，\n第二行描述，\n第三行描述，\n第四行");
    EXPECT_GT(KQFootballEventCell::heightOf(*longText, false), 77.5);
}

TEST_F(EventRowsTest, AReusedRowShowsOnlyItsNewEvent) {
    KQCompetitionEventCell basketball;
    basketball.setEventModelData(eventModel(1, "1"), gameModel("13", "basketball"), false);
    EXPECT_TRUE(labelWithText(basketball.bgView(), "+1"));
    basketball.setEventModelData(eventModel(2, "21"), gameModel("13", "basketball"), false);
    // A single subview means the former background was removed and not just covered by the new
    // one.
    EXPECT_EQ(basketball.contentView()->subviews().size(), 1u);
    // The search starts at the content view, not the new background, so that leftovers beside it
    // would be found too.
    EXPECT_FALSE(labelWithText(basketball.contentView(), "+1"));
    EXPECT_FALSE(labelWithText(basketball.contentView(), "21"));
    EXPECT_TRUE(imageOf(basketball.contentView()).empty());

    KQFootballEventCell football;
    football.setEventModelData(eventModel(1, "53"), gameModel("11", "football"), false);
    // The image is confirmed first; otherwise finding none after the reuse would prove nothing.
    EXPECT_FALSE(imageOf(football.contentView()).empty());
    football.setEventModelData(eventModel(2, "24"), gameModel("11", "football"), false);
    EXPECT_EQ(football.contentView()->subviews().size(), 1u);
    EXPECT_TRUE(imageOf(football.contentView()).empty());
    // The goal shown before carried the fixture's home score 21, which must be gone together with
    // its icon.
    EXPECT_FALSE(labelWithText(football.contentView(), "21"));
}

}  // namespace
