// The introduction page: its sections by what the record holds, the folding
// description, the content height and the screens its rows open.

#include <gtest/gtest.h>

#include "api/models/KQCompetitionModel.h"
#include "foundation/KQUtility.h"
#include "game_detail/KQCompetitionDetailViewController.h"
#include "game_detail/KQCompetitionIntroduceViewController.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "shell/KQShellScreens.h"
#include "tests/game_detail/DetailTestSupport.h"

using namespace platform;
using namespace detailtest;
using Page = KQCompetitionIntroduceViewController;

namespace {

// Builds the page straight from a dictionary, with no detail screen or network answer around it,
// so frames can be read at once. Only the last test goes through the whole navigation stack.
class IntroduceTest : public DetailTest {
protected:
    // menuHeight is the part of the top inset that the tab menu takes: 44 under a menu, 0 for a
    // page without one.
    std::shared_ptr<Page> make(const Json& g, double menuHeight = 44) {
        auto page = Page::initWithCompetitionModel(KQCompetitionModel::initWithDictionary(g), menuHeight);
        // Called for its effect: asking for the view loads it, and the sections and frames that
        // the tests read come with it.
        page->view();
        return page;
    }
    // A section that was not built counts as height 0, so the sums below need no null checks.
    static double height(const std::shared_ptr<const View>& v) { return v ? v->frame().height() : 0; }
};

// A record that fills every section; tests take keys away or change them to see a section or a
// button go.
Json fullGame() {
    Json g = game("1", "21");
    // Unlike the time in game(), this one ends in a fraction; the page is still expected to show
    // 19:30.
    g["startTime"] = "2016-04-07 19:30:00.0";
    // Six runs of 40 letters with spaces between them, 245 characters in all, so the text is
    // longer than the three lines of the fold and has places to break.
    g["remark"] = std::string(40, 'x') + " " + std::string(40, 'y') + " " + std::string(40, 'z') + " " +
                  std::string(40, 'w') + " " + std::string(40, 'v') + " " + std::string(40, 'u');
    // The first two services are both live, one marked by a number under isReady and the other by
    // a string under hasReady. Both must count, while the ready "回放" entry must not add a third
    // badge.
    g["stadiumInfo"] = {{"stadiumId", "101"},
                        {"stadiumName", "星光篮球馆"},
                        {"address", "杭州市西湖区文三路 88 号"},
                        {"receiverPhone", "0571-8888"},
                        {"businessList",
                         {{{"businessType", "直播"}, {"isReady", 1}},
                          {{"businessType", "直播"}, {"hasReady", "1"}},
                          {{"businessType", "回放"}, {"isReady", 1}}}}};
    g["homeTeam"]["playerCount"] = 8;
    g["league"] = {{"leagueId", "301"},
                   {"leagueName", "杭州城市篮球联赛"},
                   {"gameType", "常规赛"},
                   {"startDate", "2026-11-01 00:00:00"},
                   {"endDate", "2027-01-31 00:00:00"},
                   {"gamesGoingCount", 2}};
    return g;
}

// The start time cannot be read as a date, yet the time row stays. The content height is the bare
// sum of 95 with no floor applied, whereas the full record in the next test is held to at least
// 667.
TEST_F(IntroduceTest, OnlyTheTimeWhenTheRecordHasNothingElse) {
    Json g = {{"gameId", "1"}, {"startTime", "not a time"}};
    auto page = make(g, 0);
    EXPECT_EQ(height(page->IntroduceView()), 0);
    EXPECT_FALSE(page->stadiumView());
    EXPECT_FALSE(page->teamsView());
    EXPECT_FALSE(page->LeagueView());
    EXPECT_EQ(page->myScrollView->contentSize().height, 95) << "60 + 35, below h - T - 44";
    EXPECT_EQ(page->myScrollView->contentInset().top, KQUtility::bgTopWHRatio()) << "no tab menu";
    EXPECT_TRUE(containsText(page->view(), "比赛时间："));
}

TEST_F(IntroduceTest, EverySectionInOrderWithItsTexts) {
    auto page = make(fullGame());
    const auto shown = texts(page->view());
    for (const char* t :
         {"2016年4月7日 19:30", "比赛简介", "场馆信息", "星光篮球馆", "0571-8888", "球队介绍", "星光雷霆篮球队", "8人",
          "联赛信息", "杭州城市篮球联赛", "(常规赛)", "有2场正在进行的比赛", "2026年11月1日 至 2027年1月31日"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), t), shown.end()) << t;

    // Each section starts where the one above it ends, so a wrong height in one shifts all those
    // below it.
    EXPECT_EQ(page->stadiumView()->frame().y(), 60 + height(page->IntroduceView()));
    EXPECT_EQ(page->teamsView()->frame().y(), page->stadiumView()->frame().maxY());
    EXPECT_EQ(page->LeagueView()->frame().y(), page->teamsView()->frame().maxY());
    // The parts other than the introduction add up to 60 + 148 + 145 + 35 + 180 = 568, so the
    // floor of 667 only decides when the introduction is lower than 99.
    const double S = 60 + height(page->IntroduceView()) + 148 + 145 + 35 + 180;
    EXPECT_EQ(page->myScrollView->contentSize().height, std::max(S, 667.0));
    EXPECT_EQ(page->myScrollView->contentInset().top, KQUtility::bgTopWHRatio() + 44);

    // Two ready live services: two badges on the picture, at one place.
    int badges = 0;
    // The badges sit two levels down, inside the picture. They share one frame, so they are
    // counted by that exact frame and not told apart by position.
    for (const auto& v : page->stadiumCellView()->subviews())
        for (const auto& sub : v->subviews())
            if (sub->frame() == Rect(5, 0, 23, 22)) ++badges;
    EXPECT_EQ(badges, 2);
}

TEST_F(IntroduceTest, TheLightFontTheGreyPageAndTheSectionHeader) {
    auto page = make(fullGame());
    // Every text in the light face, the fold's line height measured in it.
    std::vector<std::shared_ptr<View>> pending{page->view()};
    int labels = 0;
    // Walks the whole view tree with an explicit stack. The order of the visits does not matter,
    // as each label is checked alone.
    while (!pending.empty()) {
        auto v = pending.back();
        pending.pop_back();
        if (auto label = std::dynamic_pointer_cast<Label>(v); label && !label->text().empty()) {
            ++labels;
            EXPECT_EQ(label->font().fontName(), "PingFangSC-Light") << label->text();
        }
        for (const auto& sub : v->subviews()) pending.push_back(sub);
    }
    // Keeps the font check from passing on a tree with hardly any labels in it.
    EXPECT_GT(labels, 10);
    const double w = page->view()->frame().width();
    // The fold height is three times this measured height, so a different face, size or width here
    // would also move the sections under the description.
    EXPECT_EQ(page->standardSize(), KQUtility::getStringSizeWithTextFont(
                                        KQUtility::fontWithName("PingFangSC-Light", 15), w - 20, "我是一个标准尺寸"));
    EXPECT_EQ(page->view()->backgroundColor(), Color::rgb(238, 238, 238));

    // "球队介绍": a separator at its top and at its bottom, the title 7 down.
    auto header = page->createHeaderViewWithTitle("球队介绍");
    EXPECT_EQ(header->frame(), Rect(0, 10, w, 30));
    std::vector<Rect> lines, titles;
    for (const auto& sub : header->subviews()) {
        if (auto label = std::dynamic_pointer_cast<Label>(sub)) {
            titles.push_back(label->frame());
            EXPECT_EQ(label->text(), "球队介绍");
            EXPECT_EQ(label->font().pointSize(), 12);
            EXPECT_EQ(label->textColor(), Color::rgb(136, 136, 136));
        } else {
            lines.push_back(sub->frame());
        }
    }
    EXPECT_EQ(lines, (std::vector<Rect>{Rect(0, 0, w, 0.5), Rect(0, 29.5, w, 0.5)}));
    EXPECT_EQ(titles, std::vector<Rect>{Rect(15, 7, w, 16.5)});
}

TEST_F(IntroduceTest, TheDescriptionFoldsToThreeLinesAndOpensInAQuarterSecond) {
    auto page = make(fullGame());
    const double L = page->standardSize().height;
    ASSERT_GT(L, 0);
    ASSERT_TRUE(page->contentLabel());
    EXPECT_NEAR(page->contentLabel()->frame().height(), 3 * L, 1e-6);
    // Around the three lines the section adds 39 + 16 + 15 = 70. A short description without the
    // button adds only 55, which is 15 less.
    EXPECT_NEAR(height(page->IntroduceView()), 3 * L + 39 + 16 + 15, 1e-6);
    const double folded = height(page->IntroduceView());
    const double contentFolded = page->myScrollView->contentSize().height;

    page->showAllContent();
    // The first step stops inside the quarter-second animation; the second brings the total to 0.4
    // s, past its end.
    RunLoop::main().advance(0.1);
    EXPECT_FALSE(page->isContentShow()) << "the flag changes when the animation ends";
    RunLoop::main().advance(0.3);
    EXPECT_TRUE(page->isContentShow());
    const double opened = height(page->IntroduceView());
    EXPECT_GT(opened, folded);
    EXPECT_EQ(page->stadiumView()->frame().y(), page->IntroduceView()->frame().maxY());
    EXPECT_EQ(page->LeagueView()->frame().y(), page->teamsView()->frame().maxY());
    // Not less, and not strictly greater: the content height has a floor, so opening the text need
    // not raise it.
    EXPECT_GE(page->myScrollView->contentSize().height, contentFolded);

    // The same call folds again once the flag is set, and the heights must return to their first
    // values without drift.
    page->showAllContent();
    advance(0.3);
    EXPECT_FALSE(page->isContentShow());
    EXPECT_NEAR(height(page->IntroduceView()), folded, 1e-6);
    EXPECT_EQ(page->myScrollView->contentSize().height, contentFolded);
}

TEST_F(IntroduceTest, AShortDescriptionShowsWholeWithoutAButton) {
    Json g = fullGame();
    g["remark"] = "一行简介";
    auto page = make(g);
    const double L = page->standardSize().height;
    EXPECT_LE(page->contentLabel()->frame().height(), 3 * L);
    // 55 is the 70 of the folded section without the 15 that come with the button.
    EXPECT_NEAR(height(page->IntroduceView()), page->contentLabel()->frame().height() + 55, 1e-6);
}

// The tap buttons depend on the record: an empty stadium id takes the venue's away, and gameModel
// "1" takes both the team's button and its player count.
TEST_F(IntroduceTest, RowsWithoutIdsOrOfSimpleGamesDoNotReactToTaps) {
    Json g = fullGame();
    g["stadiumInfo"]["stadiumId"] = "";
    g["gameModel"] = "1";
    auto page = make(g);
    // Counts direct children only, which is where a row keeps its tap button.
    auto buttonsIn = [](const std::shared_ptr<const View>& v) {
        int n = 0;
        for (const auto& sub : v->subviews())
            if (dynamic_cast<Button*>(sub.get())) ++n;
        return n;
    };
    EXPECT_EQ(buttonsIn(page->stadiumCellView()), 0);
    EXPECT_EQ(buttonsIn(page->hostTeamView()), 0);
    texts(page->view());  // laid out, rows and all
    EXPECT_FALSE(containsTextAsLaidOut(*page->hostTeamView(), "8人"));
    EXPECT_EQ(buttonsIn(page->LeagueCellView()), 1) << "the league row always opens";

    // One empty team id is enough to drop the whole teams section, although the home team is
    // complete.
    Json noTeams = fullGame();
    noTeams["guestTeam"]["teamId"] = "";
    noTeams.erase("league");
    auto other = make(noTeams);
    EXPECT_FALSE(other->teamsView());
    EXPECT_FALSE(other->LeagueView());
}

// The venue, team and league rows light up grey (240) while pressed; the
// show-all button under the description has no pressed picture.
TEST_F(IntroduceTest, RowTapAreasLightUpGreyWhilePressedTheShowAllButtonDoesNot) {
    auto page = make(fullGame());
    auto buttonsIn = [](const std::shared_ptr<const View>& v) {
        std::vector<std::shared_ptr<Button>> out;
        for (const auto& sub : v->subviews())
            if (auto b = std::dynamic_pointer_cast<Button>(sub)) out.push_back(b);
        return out;
    };
    // The pressed look is a picture set for the highlighted state, so one sampled pixel is enough
    // to tell its colour.
    for (const auto& row : {page->stadiumCellView(), page->hostTeamView(), page->LeagueCellView()}) {
        ASSERT_TRUE(row);
        const auto buttons = buttonsIn(row);
        ASSERT_EQ(buttons.size(), 1u);
        const auto pressed = buttons[0]->backgroundImageForState(ControlStateHighlighted);
        ASSERT_TRUE(pressed) << "a row without its pressed picture";
        EXPECT_EQ(pressed->pixelColor(0, 0), Color::rgb(240, 240, 240));
    }
    const auto showAll = buttonsIn(page->IntroduceView());
    ASSERT_EQ(showAll.size(), 1u);
    EXPECT_FALSE(showAll[0]->backgroundImageForState(ControlStateHighlighted));
}

TEST_F(IntroduceTest, RowsOpenTheirScreensOnTheDetailsStack) {
    std::vector<std::string> opened;
    // Stands in for the team screen and notes what it was asked for. The list is captured by
    // reference, so it has to outlive every call of this maker.
    KQShellScreens::teamDetail() = [&](const std::string& id, bool isMy) {
        opened.push_back("team " + id + (isMy ? " mine" : ""));
        return KQShellScreens::plainScreen("team");
    };
    Json g = fullGame();
    answerGame(g);
    auto screen = open(g);
    // The introduction page is taken from the tabs only after its tab has been selected and the
    // run loop has gone on.
    screen->JHeaderMenuSelectedAtIndex(0);
    advance(0.3);
    auto page = screen->tabs().competitionIntroduceVC();
    ASSERT_TRUE(page);
    page->pushToGuestTeamDetail();
    advance(0.5);
    EXPECT_EQ(opened, std::vector<std::string>{"team 202"});
    // Three screens: the root, the detail and the team.
    EXPECT_EQ(nav->viewControllers().size(), 3u) << "pushed on the detail's stack";
    // Back to the detail first, so the stadium screen is pushed from the same place as the team
    // screen was.
    nav->popViewControllerAnimated(false);
    settle();
    page->pushToStadiumDetail();
    advance(0.5);
    EXPECT_TRUE(containsText(nav->topViewController()->view(), "比赛详情")) << "the missing-content page";
}

}  // namespace
