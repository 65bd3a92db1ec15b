// The team page: its sections by the answer, the description's folding, the
// join bar and the reason's limit, the favourite star and the share panel.

#include "foundation/KQUtility.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/net/TableURLLoader.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/render/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "teams/KQMyTeamDetailViewController.h"
#include "teams/KQTeamJoinBar.h"
#include "tests/support/TestSupport.h"
#include "tests/support/screens/ScreenTest.h"
#include "tests/teams/TeamsTestSupport.h"
#include "widgets/KQShareView.h"
#include "widgets/VNAlertView.h"
#include "tests/support/Taps.h"

using namespace platform;

namespace {
constexpr const char* kTeamIndex = "QueryGameData/getTeamsRecordIndex";
constexpr const char* kApply = "GameCommand/applyForAddTeam";
constexpr const char* kAdd = "Favourite/addBizFavorite";

Json player(const std::string& id) { return Json{{"playerId", id}, {"playerName", "张三"}, {"playerNumber", "7"}}; }

Json index(int players, const std::string& brief, Json applyState = "0", Json include = 0) {
    Json list = Json::array();
    for (int k = 0; k < players; ++k) list.push_back(player(std::to_string(k)));
    Json team = teamJson("202", "西湖飓风篮球队");
    team["teamBrief"] = brief;
    return okAnswer({{"team", team},
                     {"teamRecordSum", {{"totalRonda", 7}, {"winRonda", 4}, {"loseRonda", 3}, {"winRate", 57.1}}},
                     {"players", list},
                     {"games", gamesJson(1)},
                     {"gamesCountUnEnd", 3},
                     {"gamesCountEnd", 12},
                     {"videoTotalCount", 0},
                     {"isTeamIncludeMe", include},
                     {"applyState", applyState}});
}
}  // namespace

class TeamPageTest : public TeamsTest {
protected:
    std::shared_ptr<KQMyTeamDetailViewController> open(const Json& answerEnvelope) {
        answer(kTeamIndex, answerEnvelope);
        page = KQMyTeamDetailViewController::initWithTeamId("202");
        push(page);
        return page;
    }
    std::shared_ptr<KQMyTeamDetailViewController> page;
};

TEST_F(TeamPageTest, SectionsFollowPlayersAndDescription) {
    struct Case {
        int players;
        const char* brief;
        int sections;
    };
    for (const Case& c : {Case{8, "简介", 5}, Case{8, "", 4}, Case{0, "简介", 4}, Case{0, "", 3}, Case{1, "", 4}}) {
        loader->clear();
        open(index(c.players, c.brief));
        EXPECT_EQ(page->teamTableView()->numberOfSections(), c.sections) << c.players << c.brief;
        EXPECT_EQ(page->middleTextArray().size(), c.players > 0 ? 4u : 3u);
        EXPECT_EQ(page->header().playersNumLabel()->text(), std::to_string(c.players) + "人");
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
    // The schedule header counts 3 + 12 games.
    open(index(8, ""));
    auto header = page->viewForHeaderInSection(page->teamTableView().get(), 0);
    EXPECT_TRUE(kqtest::containsText(header, "15场"));
    EXPECT_EQ(bodies(kTeamIndex).back()["teamId"], "202");
}

// A title section's header: its title and, unless its arrow is hidden, the
// tap control tagged 100 + section; none for a section without a title (the
// players' when the team has none).
TEST_F(TeamPageTest, SectionHeadersOfTheTitles) {
    open(index(0, "简介"));
    struct Case {
        int section;
        const char* title;
        bool arrow;
    };
    for (const Case& c : {Case{0, "比赛日程", true}, Case{2, "球队视频", false}}) {
        SCOPED_TRACE(c.title);
        auto header = page->sectionHeaderView(c.section, "15场", !c.arrow);
        ASSERT_TRUE(header);
        EXPECT_DOUBLE_EQ(header->frame().height(), 40);
        EXPECT_TRUE(kqtest::containsText(header, c.title));
        EXPECT_EQ(header->viewWithTag(100 + c.section) != nullptr, c.arrow);
        if (!c.arrow) continue;
        // The arrow stands at (W - 28, 8) in the 30-point bar.
        std::shared_ptr<ImageView> arrow;
        for (const auto& v : header->viewWithTag(100 + c.section)->subviews())
            if (auto image = std::dynamic_pointer_cast<ImageView>(v)) arrow = image;
        ASSERT_TRUE(arrow);
        EXPECT_EQ(arrow->frame(), Rect(Device::screenSize().width - 28, 8, 13, 13));
    }
    EXPECT_FALSE(page->sectionHeaderView(3, "0人", false)) << "no players, no title";
}

// Game counts at the edges of the integer range: each is clamped as it is
// read and the two add without overflow (neither "0场" nor "-2场").
TEST_F(TeamPageTest, ScheduleCountsAtTheLimitsAddWithoutOverflow) {
    const std::string most = "9223372036854775807场";
    struct Case {
        const char* name;
        Json unEnded, ended;
        std::string shown;  // "" when the count is hidden
    };
    const Case cases[] = {
        {"two at the maximum", Json(INT64_MAX), Json(INT64_MAX), most},
        {"1e308 twice", Json(1e308), Json(1e308), most},
        {"above the range", Json(18446744073709551615ULL), Json(1), most},
        {"maximum and one", Json(INT64_MAX), Json(1), most},
        {"-1e308 and a few", Json(-1e308), Json(5), "-9223372036854775803场"},
        {"the minimum twice", Json(INT64_MIN), Json(INT64_MIN), "-9223372036854775808场"},
        {"texts", Json("9223372036854775807"), Json("1e308"), most},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        Json answerEnvelope = index(8, "");
        answerEnvelope["data"]["gamesCountUnEnd"] = c.unEnded;
        answerEnvelope["data"]["gamesCountEnd"] = c.ended;
        open(answerEnvelope);
        auto header = page->viewForHeaderInSection(page->teamTableView().get(), 0);
        if (c.shown.empty()) EXPECT_FALSE(kqtest::containsTextPart(header, "场"));
        else EXPECT_TRUE(kqtest::containsText(header, c.shown));
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TeamPageTest, DescriptionFoldsAndUnfolds) {
    std::string longText;
    for (int k = 0; k < 20; ++k) longText += "我们每周末固定训练，欢迎同好加入。";
    open(index(8, longText));
    const IndexPath row{4, 0};
    TableView& table = *page->teamTableView();
    // The row as it shows: its text and arrow belong to the row on screen,
    // which lies whole within the table.
    auto shown = [&](double rowHeight, double textHeight, bool turned) {
        window->layoutIfNeeded();
        EXPECT_DOUBLE_EQ(*page->heightForRowAtIndexPath(&table, row), rowHeight);
        auto cell = table.cellForRowAtIndexPath(row);
        ASSERT_TRUE(cell) << "the row is on screen";
        ASSERT_TRUE(page->teamDesLabel() && page->stretchButton());
        EXPECT_EQ(page->teamDesLabel()->superview(), cell->contentView());
        EXPECT_EQ(page->stretchButton()->superview(), cell->contentView());
        EXPECT_DOUBLE_EQ(page->teamDesLabel()->frame().height(), textHeight);
        // The text shows in whole lines: none cut through by the label's bottom.
        EXPECT_LE(page->teamDesLabel()->textLayout()->size().height, textHeight + 1);
        EXPECT_LE(page->teamDesLabel()->textRect().maxY(), textHeight + 0.01);
        EXPECT_FALSE(page->stretchButton()->isHidden());
        EXPECT_DOUBLE_EQ(page->stretchButton()->frame().y(), textHeight + 40);
        EXPECT_EQ(page->stretchButton()->transform(),
                  turned ? AffineTransform::makeRotation(M_PI) : AffineTransform::identity());
        // Below the header's bar (64 high at its smallest), above the table's
        // bottom.
        const Rect place = cell->convertRect(cell->bounds(), nullptr);
        EXPECT_GE(place.minY(), 64);
        EXPECT_LE(place.maxY(), table.convertRect(table.bounds(), nullptr).maxY()) << "the whole row in view";
    };
    // Folded: the lines the label's 36 points hold whole (one, ended with an
    // ellipsis) above the arrow, the row just scrolled into view.
    table.scrollToRowAtIndexPath(row, TableViewScrollPosition::Bottom, false);
    shown(120, 36, false);
    // The arrow opens the text whole in a taller row, turns, and brings the
    // row into view.
    ASSERT_TRUE(tapView(*page->stretchButton()));
    settle();
    const double opened = *page->heightForRowAtIndexPath(&table, row);
    EXPECT_GT(opened, 120);
    shown(opened, opened - 84, true);
    // Built again (the table reloaded), the row keeps its open look.
    table.reloadData();
    shown(opened, opened - 84, true);
    ASSERT_TRUE(tapView(*page->stretchButton()));
    settle();
    shown(120, 36, false);

    loader->clear();
    navigation->popToRootViewControllerAnimated(false);
    open(index(8, "短简介"));
    page->cellForRowAtIndexPath(page->teamTableView().get(), IndexPath{4, 0});
    EXPECT_TRUE(page->stretchButton()->isHidden());
    EXPECT_DOUBLE_EQ(page->teamDesLabel()->frame().height(), 70);
}

TEST(TeamPageReason, Utf16Limit) {
    EXPECT_EQ(platform::utf16Length("abc"), 3u);
    EXPECT_EQ(platform::utf16Length("球队"), 2u);
    EXPECT_EQ(platform::utf16Length("\xF0\x9F\x98\x80"), 2u);
    EXPECT_EQ(platform::utf16Prefix("a\xF0\x9F\x98\x80", 2), "a") << "no half character";
    EXPECT_EQ(KQMyTeamDetailViewController::areaText("上海", "上海市", "浦东新区"), "上海市 浦东新区");
    EXPECT_EQ(KQMyTeamDetailViewController::areaText("浙江省", "杭州市", "西湖区"), "浙江省 杭州市");
}

TEST_F(TeamPageTest, JoinWithAReasonThenWaiting) {
    answer(kApply, okAnswer(Json()));
    open(index(8, ""));
    ASSERT_TRUE(page->joinBar().applyforJoinButton());
    EXPECT_EQ(page->joinBar().applyforJoinButton()->currentTitle(), "加入球队");
    EXPECT_DOUBLE_EQ(page->teamTableView()->frame().height(), 667 - 50);
    ASSERT_TRUE(tapTitled(*page->view(), "加入球队"));
    settle();
    ASSERT_TRUE(page->joinBar().textField());
    EXPECT_TRUE(page->joinBar().textField()->isEditing());
    EXPECT_LT(page->joinBar().accessoryView()->frame().y(), 667 - 50) << "the bar sits above the keyboard";
    // 19 units, then an emoji (2 units) is refused whole; a character fits.
    page->joinBar().textField()->insertText("一二三四五六七八九十一二三四五六七八九");
    page->joinBar().textField()->insertText("\xF0\x9F\x98\x80");
    EXPECT_EQ(platform::utf16Length(page->joinBar().textField()->text()), 19u);
    // A Chinese composition may run past 20 units; committed, it is cut.
    platform::Keyboard::setPrimaryLanguage("zh-Hans");
    page->joinBar().textField()->setMarkedText("球队");
    EXPECT_EQ(platform::utf16Length(page->joinBar().textField()->text()), 21u);
    page->joinBar().textField()->unmarkText();
    EXPECT_EQ(page->joinBar().textField()->text(), "一二三四五六七八九十一二三四五六七八九球");
    page->joinBar().textField()->setText("想加入\xF0\x9F\x98\x80");
    page->joinBar().textField()->insertNewline();
    settle();
    auto sent = bodies(kApply);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["memo"], "想加入[表情]");
    EXPECT_EQ(sent[0]["userId"], "");
    EXPECT_EQ(sent[0]["teamId"], "202");
    EXPECT_EQ(page->joinBar().applyforJoinButton()->currentTitle(), "等待确认");
    EXPECT_FALSE(page->joinBar().applyforJoinButton()->isUserInteractionEnabled());
    EXPECT_FALSE(page->joinBar().accessoryView()->superview());
}

// The reason's placeholder: the system font 14 in grey 187, 1.5 points below
// the baseline. A picture of the open input is kept under the build's
// artifacts/teams.
TEST_F(TeamPageTest, TheReasonsPlaceholderIsSmallAndLowered) {
    open(index(8, ""));
    ASSERT_TRUE(tapTitled(*page->view(), "加入球队"));
    settle();
    auto field = page->joinBar().textField();
    ASSERT_TRUE(field);
    ASSERT_TRUE(field->attributedPlaceholder);
    const AttributedString& hint = *field->attributedPlaceholder;
    EXPECT_EQ(hint.text, "请输入不超过20字的申请理由");
    ASSERT_FALSE(hint.runs.empty());
    for (const TextRun& run : hint.runs) {
        if (run.font) EXPECT_EQ(*run.font, Font::systemFont(14));
        if (run.color) EXPECT_EQ(*run.color, Color(187 / 255.0, 187 / 255.0, 187 / 255.0, 1));
        if (run.baselineOffset) EXPECT_DOUBLE_EQ(*run.baselineOffset, -1.5);
    }
    auto has = [&](auto member) {
        for (const TextRun& run : hint.runs)
            if ((run.*member).has_value() && run.location == 0 && run.length == hint.length()) return true;
        return false;
    };
    EXPECT_TRUE(has(&TextRun::font));
    EXPECT_TRUE(has(&TextRun::color));
    EXPECT_TRUE(has(&TextRun::baselineOffset));
    const std::string path = platform::joinPath(kqtest::artifactsDir("teams"), "team-join-reason.png");
    ASSERT_TRUE(platform::writeScreenPNG(path, 2));
    page->view()->endEditing(true);
    settle();
}

// Leaving the page while the reason is typed closes the input on the way
// out, and the page leaves whole.
TEST_F(TeamPageTest, LeavingWhileTheReasonIsTypedClosesTheInput) {
    open(index(8, ""));
    ASSERT_TRUE(tapTitled(*page->view(), "加入球队"));
    settle();
    ASSERT_TRUE(page->joinBar().textField()->isEditing());
    navigation->popViewControllerAnimated(true);
    settle();
    EXPECT_NE(navigation->topViewController(), page);
    EXPECT_FALSE(page->joinBar().textField()->isEditing());
    EXPECT_FALSE(page->joinBar().accessoryView()->superview());
}

// A touch on the clear cover above the bar goes on to the page, which ends
// the typing: the bar closes and nothing is sent.
TEST_F(TeamPageTest, ATouchAboveTheBarClosesItWithoutSending) {
    open(index(8, ""));
    ASSERT_TRUE(tapTitled(*page->view(), "加入球队"));
    settle();
    page->joinBar().textField()->insertText("想加入");
    const auto cover = page->joinBar().coverView();
    ASSERT_TRUE(cover);
    EXPECT_TRUE(tapView(*cover));
    settle();
    EXPECT_FALSE(page->joinBar().textField()->isEditing());
    EXPECT_FALSE(page->joinBar().accessoryView()->superview());
    EXPECT_FALSE(cover->superview());
    EXPECT_TRUE(bodies(kApply).empty());
}

TEST_F(TeamPageTest, MembersSeeNoBarAndWaitingShowsGrey) {
    open(index(8, "", "0", 1));
    EXPECT_FALSE(page->joinBar().applyforJoinButton());
    EXPECT_DOUBLE_EQ(page->teamTableView()->frame().height(), 667);
    loader->clear();
    navigation->popToRootViewControllerAnimated(false);
    open(index(8, "", "1"));
    ASSERT_TRUE(page->joinBar().applyforJoinButton());
    EXPECT_EQ(page->joinBar().applyforJoinButton()->currentTitle(), "等待确认");
}

TEST_F(TeamPageTest, FavouriteNeedsTheNumberZero) {
    answer(kAdd, Json{{"code", "0"}});
    answer(kAdd, Json{{"code", 0}});
    open(index(8, ""));
    page->favoriteButtonPressed();
    settle(0.1);
    EXPECT_FALSE(page->hasTeamSelected());
    EXPECT_TRUE(kqtest::containsText(page->view(), "未收藏成功"));
    settle(3.1);
    page->favoriteButtonPressed();
    settle(0.1);
    EXPECT_TRUE(page->hasTeamSelected());
    EXPECT_TRUE(kqtest::containsText(page->view(), "收藏成功"));
    auto sent = bodies(kAdd);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["bizType"], "4");
    EXPECT_EQ(sent[0]["bizId"], "202");
    EXPECT_FALSE(sent[0].contains("userId"));
}

TEST_F(TeamPageTest, ShareOffersThePanelOnWiFiAndAlertsWithoutIt) {
    Settings::shared().set("share.mobileSite", "https://m.example.org/");
    open(index(8, ""));
    Reachability::forceStatus(2);
    page->shareButtonPressed();
    settle();
    ASSERT_TRUE(page->shareView());
    EXPECT_EQ(page->shortUrl(), "https://m.example.org/team/202?h_source=2");
    EXPECT_EQ(page->shareView()->shareImageUrl(), "https://m.example.org/style/img/72_72.png");
    EXPECT_EQ(page->shareView()->wechatTitle, "西湖飓风篮球队");
    const auto offered = page->shareView();
    // A finger above the panel's bar closes it.
    ASSERT_TRUE(kqtest::tapReaches(*window, Point(187, 100), *offered));
    settle();
    ASSERT_FALSE(offered->superview());
    // Mobile data alone is no local Wi-Fi connection, and no network neither:
    // the alert, no panel and no new link.
    auto shownAlert = [&]() -> std::shared_ptr<VNAlertView> {
        for (const auto& sub : page->view()->subviews())
            if (auto alert = std::dynamic_pointer_cast<VNAlertView>(sub)) return alert;
        return nullptr;
    };
    for (int status : {1, 0}) {
        SCOPED_TRACE(status);
        ASSERT_FALSE(shownAlert());
        Reachability::forceStatus(status);
        page->shareButtonPressed();
        settle();
        EXPECT_EQ(page->shareView(), offered) << "no new panel";
        auto alert = shownAlert();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(kqtest::containsText(alert, "未连接到互联网，请检查网络配置"));
        alert->dismissWithClickedButtonIndex(0, false);
        settle();
    }
}
