// The message list: paging by the "id" cursor, the one mark-read request, the
// empty and failure views, the rows of each kind and the screens they open.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/models/KQMessageModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "foundation/KQUtility.h"
#include "personal/KQMyMessageViewController.h"
#include "personal/KQMyMsgTableViewCell.h"
#include "platform/core/Clock.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/KQShellScreens.h"
#include "tests/personal/SettingsFixture.h"
#include "widgets/QPRefreshFooterView.h"

using namespace platform;
using kqtest::containsText;

namespace {

// A message of a kind; "" leaves the extras out.
Json message(int id, const std::string& kind, const std::string& body = "消息") {
    // The id goes in as a number, though the tests read it back as the string "150" or "121". The
    // bizType is "1" for each kind, so what tells the kinds apart is extras.bizId, and a message
    // without extras has no kind.
    Json m = {{"id", id}, {"bizType", "1"}, {"title", "通知"}, {"body", body}, {"sendTime", "2026-06-12 08:30:00"}};
    if (!kind.empty())
        m["extras"] = {
            {"bizId", kind}, {"gameId", 5013}, {"teamId", "201"}, {"playerId", "20102"}, {"teamName", "雷霆"}};
    return m;
}

// The ids run downwards from firstId: page(140, 20) holds 140 to 121, so the next request is
// expected to carry 121 as its cursor. A count of 0 gives a successful answer with an empty list.
Json page(int firstId, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(message(firstId - i, "gameStart"));
    return Json{{"code", "0"}, {"message", "成功"}, {"data", {{"messages", list}}}};
}

// Each test starts with the sample user logged in and one mark-read answer queued. The test queues
// its list answers before openList(), because the screen asks for its first page while it opens.
class MessagesListTest : public personaltest::PersonalScreenTest {
protected:
    void SetUp() override {
        PersonalScreenTest::SetUp();
        logIn();
        // forget() drops this answer too, so a test that opens another screen after forget() has
        // to queue it again.
        answer("Push/setMsgReadable", Json{{"code", "0"}});
    }
    std::shared_ptr<KQMyMessageViewController> openList() { return open(KQMyMessageViewController::init()); }
    // Row `index` of the list as a person reaches it: the list dragged up
    // until the row is whole on screen (nothing when it never is).
    std::shared_ptr<const KQMyMsgTableViewCell> reachRow(const KQMyMessageViewController& screen, int index) {
        // Rows are taken to be 100 points high, so row 3 spans 300 to 400 in the same content
        // coordinates as contentOffset. The loop drags in one direction, so callers ask for rows
        // from the top down.
        const TableView& table = *screen.messageTableView();
        const double top = index * 100.0, bottom = top + 100;
        // Dragging stops once the lower edge of the visible part reaches the row's bottom. Ten
        // drags are the limit, so a row that cannot be reached ends the loop instead of hanging
        // the test.
        for (int drags = 0; drags < 10 && bottom > table.contentOffset().y + table.bounds().height(); ++drags) {
            // The drag is sent to the window, so the table's bounds are converted to window
            // coordinates first.
            const Rect shown = table.convertRect(table.bounds(), nullptr);
            // The finger moves 200 points up, starting 50 points inside the table's lower edge.
            window->simulateDrag(Point(shown.midX(), shown.maxY() - 50), Point(shown.midX(), shown.maxY() - 250), 1,
                                 20);
            // Two seconds let the list come to rest before its offset is read again.
            advance(2);
        }
        // The cell is recognised by its position: its frame must begin exactly at the row's top.
        // Hidden cells are passed over, and the bottom is checked again in case the drags ran out.
        for (const auto& sub : table.subviews())
            if (auto cell = std::dynamic_pointer_cast<const KQMyMsgTableViewCell>(sub);
                cell && !cell->isHidden() && cell->frame().y() == top &&
                bottom <= table.contentOffset().y + table.bounds().height())
                return cell;
        return nullptr;
    }
    // The text the list's footer shows while it refreshes.
    static std::string footerText(const KQMyMessageViewController& screen) {
        // The footer is looked up by type among the table's subviews. Without one the text is "",
        // which makes a comparison with the end-of-list text fail.
        for (const auto& sub : screen.messageTableView()->subviews())
            if (auto footer = std::dynamic_pointer_cast<const QPRefreshFooterView>(sub))
                return footer->refreshingText();
        return "";
    }
    // The cursors of the list requests made since the last forget(), in order. One more entry than
    // expected means the screen asked again when it should not have.
    std::vector<std::string> ids() const {
        std::vector<std::string> out;
        for (const auto& r : requestsTo("Push/getMyMsgList")) out.push_back(jsonText(body(r), "id"));
        return out;
    }
};

TEST_F(MessagesListTest, PagesByTheLastIdAndStopsAfterAShortPage) {
    // The first page is full, 140 to 121. The second holds 5 of the 20 asked for, 120 to 116, and
    // that shortfall is what marks the end of the list.
    answer("Push/getMyMsgList", page(140, 20));
    answer("Push/getMyMsgList", page(120, 5));
    auto screen = openList();
    ASSERT_EQ(screen->dataArray.size(), 20u);
    auto first = requestsTo("Push/getMyMsgList");
    ASSERT_EQ(first.size(), 1u);
    // The page size and the cursor travel as strings, and "0" asks for the newest page.
    EXPECT_EQ(body(first[0]), (Json{{"userId", "90001"}, {"pageSize", "20"}, {"id", "0"}}));
    // Marked read once, right after the first page request.
    auto read = requestsTo("Push/setMsgReadable");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(body(read[0]), (Json{{"userId", "90001"}, {"readFlag", "1"}}));

    pullUp(*screen->messageTableView());
    settle();
    // The cursor is the id of the last row shown, 121, not a page number or a row count.
    EXPECT_EQ(ids(), (std::vector<std::string>{"0", "121"}));
    EXPECT_EQ(screen->dataArray.size(), 25u);
    EXPECT_TRUE(screen->atEnd());

    // Past the end: no request, "没有更多消息了" for one second.
    pullUp(*screen->messageTableView());
    // The text is read straight after the pull, before the clock moves, because it goes away after
    // a second.
    EXPECT_EQ(footerText(*screen), "没有更多消息了");
    advance(1.1);
    EXPECT_EQ(ids().size(), 2u);

    // A pull-down starts again from "0" and replaces the rows.
    forget();
    // Three new rows take the place of the 25 shown. Had they been added instead, the count would
    // be 28 and the first row would still be 140.
    answer("Push/getMyMsgList", page(150, 3));
    pullDown(*screen->messageTableView());
    settle();
    EXPECT_EQ(ids(), (std::vector<std::string>{"0"}));
    ASSERT_EQ(screen->dataArray.size(), 3u);
    EXPECT_EQ(screen->dataArray[0]->messageId(), "150");
    // forget() removed the earlier mark-read request from the record, so one found here would have
    // come from the refresh.
    EXPECT_TRUE(requestsTo("Push/setMsgReadable").empty());
}

TEST_F(MessagesListTest, EmptyAndFailedFirstLoadsShowTheirViews) {
    struct Case {
        const char* name;
        std::function<void(MessagesListTest&)> arrange;
        const char* tip;
    };
    // A refusal is an answer with a code other than "0". Of the two network errors, the missing
    // connection gets the poor-network text, while a timeout shares the general failure text with
    // the refusal.
    const Case cases[] = {
        {"empty", [](MessagesListTest& t) { t.answer("Push/getMyMsgList", page(0, 0)); },
         KQMyMessageViewController::kNoMessages},
        {"refused",
         [](MessagesListTest& t) {
             t.answer("Push/getMyMsgList", Json{{"code", "500"}});
         },
         KQMyMessageViewController::kLoadFailed},
        {"offline", [](MessagesListTest& t) { t.fail("Push/getMyMsgList", kURLErrorNotConnectedToInternet); },
         KQMyMessageViewController::kPoorNetwork},
        {"timeout", [](MessagesListTest& t) { t.fail("Push/getMyMsgList", kURLErrorTimedOut); },
         KQMyMessageViewController::kLoadFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forget();
        // Queued again for each case, since forget() has just dropped the one from SetUp() and
        // each opened screen sends its own mark-read request.
        answer("Push/setMsgReadable", Json{{"code", "0"}});
        c.arrange(*this);
        auto screen = openList();
        EXPECT_TRUE(containsText(screen->view(), c.tip));
        // A tap on the view reloads from the newest page.
        forget();
        answer("Push/getMyMsgList", page(120, 2));
        // The reload is called directly in place of a tap. It must start from "0" and take the
        // view away once rows have arrived.
        screen->ReStartRequest();
        settle();
        EXPECT_EQ(ids(), (std::vector<std::string>{"0"}));
        EXPECT_EQ(screen->dataArray.size(), 2u);
        EXPECT_FALSE(containsText(screen->view(), c.tip));
    }
}

// The pull-down refreshes once the finger has pulled the list by the
// header's height (112.5 points for basketball, 114.5 for football), the
// finger still down: the pull is the finger's.
TEST_F(MessagesListTest, AFingersPullOfTheHeadersHeightRefreshes) {
    answer("Push/getMyMsgList", page(140, 20));
    auto screen = openList();
    ASSERT_EQ(ids().size(), 1u);
    const auto& table = *screen->messageTableView();
    // The finger travels 100 points, and the final false leaves it on the screen, so the touch
    // goes on below.
    window->simulateDrag(Point(187, 200), Point(187, 300), 0.4, 16, false);
    // The distance the list has been pulled below its resting place. More than 85 of the 100
    // points must reach the list, yet that is short of either header's height.
    const double pulled = table.minimumContentOffset().y - table.contentOffset().y;
    EXPECT_GT(pulled, 85) << "the list follows the finger";
    EXPECT_EQ(ids().size(), 1u) << "short of the header's height";
    // These moves bring the finger's travel from 105 to 130 points in steps of 5, past both 112.5
    // and 114.5, so the test holds for either header.
    for (double y = 305; y <= 330; y += 5) {
        advance(0.02);
        window->sendTouch(TouchPhase::Moved, Point(187, y));
    }
    // The second "0" is checked before the Ended touch is sent; a refresh that waited for the
    // finger to lift would fail here.
    EXPECT_EQ(ids(), (std::vector<std::string>{"0", "0"})) << "loading starts with the finger down";
    window->sendTouch(TouchPhase::Ended, Point(187, 330));
    advance(3);
}

TEST_F(MessagesListTest, WithRowsShownAFailureKeepsThemAndPagingAsksAgain) {
    answer("Push/getMyMsgList", page(140, 20));
    auto screen = openList();
    forget();
    fail("Push/getMyMsgList", kURLErrorTimedOut);
    pullUp(*screen->messageTableView());
    settle();
    // A failed page leaves the rows, shows no error view and does not count as the end of the
    // list. If it did, the next pull would send nothing.
    EXPECT_EQ(screen->dataArray.size(), 20u);
    EXPECT_FALSE(screen->errorView);
    EXPECT_FALSE(screen->atEnd());
    forget();
    answer("Push/getMyMsgList", Json{{"code", "1"}});
    pullUp(*screen->messageTableView());
    settle();
    EXPECT_EQ(screen->dataArray.size(), 20u);
    EXPECT_FALSE(screen->errorView);
    // The cursor is still 121 after the timeout, so the same page is asked for again and no
    // messages are skipped.
    EXPECT_EQ(ids(), (std::vector<std::string>{"121"}));
}

TEST_F(MessagesListTest, EachKindShowsItsIconAndOpensItsScreen) {
    std::vector<std::string> opened;
    // Each slot notes what it was asked for and returns a plain screen, so the test sees the
    // arguments a row passes on without building the real screens.
    auto maker = [&opened](const std::string& what) {
        opened.push_back(what);
        return std::make_shared<ViewController>();
    };
    KQShellScreens::competitionDetailWithGameId() = [&](const std::string& id) { return maker("game " + id); };
    KQShellScreens::playerDetailWithIds() = [&](const std::string& t, const std::string& p) {
        return maker("player " + t + "/" + p);
    };
    KQShellScreens::teamPlayersList() = [&](const std::string& t, const std::string& n) {
        return maker("squad " + t + " " + n);
    };
    KQShellScreens::playerManagement() = [&](const KQTeamProfileModel& team, bool fromPush) {
        return maker("management " + team.teamId() + (fromPush ? " applications" : ""));
    };
    KQShellScreens::teamDetail() = [&](const std::string& t, bool isMy) {
        return maker("team " + t + (isMy ? " mine" : " not mine"));
    };
    struct Case {
        const char* kind;
        const char* icon;
        const char* opens;  // "" opens nothing
    };
    // The first four kinds open the game, with the number 5013 arriving as a string. The suffixes
    // check the flags: "applications" for fromPush, "mine" or "not mine" for isMy. An unknown kind
    // and a missing one both fall back to the system icon and open nothing.
    const Case cases[] = {
        {"gameStart", "message_game.png", "game 5013"},
        {"gameAdd", "message_game.png", "game 5013"},
        {"gameEdit", "message_game.png", "game 5013"},
        {"videoOnShelf", "message_vedio.png", "game 5013"},
        {"joinTeam", "message_team.png", "player 201/20102"},
        {"quitTeam", "message_team.png", "squad 201 雷霆"},
        {"applyForAddTeam", "message_team.png", "management 201 applications"},
        {"agreeForAddTeam", "message_team.png", "team 201 mine"},
        {"refuseForAddTeam", "message_team.png", "team 201 not mine"},
        {"newKind", "message_system.png", ""},
        {"", "message_system.png", ""},
    };
    Json list = Json::array();
    // Row i shows case i, with ids from 100 down to 90. The eleven messages fit in one page.
    for (size_t i = 0; i < std::size(cases); ++i) list.push_back(message(100 - static_cast<int>(i), cases[i].kind));
    answer("Push/getMyMsgList", Json{{"code", "0"}, {"data", {{"messages", list}}}});
    auto screen = openList();
    ASSERT_EQ(screen->dataArray.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].kind);
        const Case& c = cases[i];
        auto cell = reachRow(*screen, static_cast<int>(i));
        ASSERT_TRUE(cell);
        std::vector<std::string> images;
        // The icon has to come before the arrow among the content view's subviews, as the first
        // image found is taken for the icon.
        for (const auto& sub : cell->contentView()->subviews())
            if (auto image = std::dynamic_pointer_cast<const ImageView>(sub); image && image->image())
                images.push_back(image->image()->name());
        ASSERT_FALSE(images.empty());
        EXPECT_EQ(images.front(), c.icon);
        const bool arrow = std::find(images.begin(), images.end(), "icon_arrow.png") != images.end();
        // The arrow must appear exactly on the rows that open a screen.
        EXPECT_EQ(arrow, *c.opens != '\0');

        opened.clear();
        const size_t depth = stack->viewControllers().size();
        ASSERT_TRUE(tapView(*cell));
        advance(0.5);
        if (*c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{c.opens});
            EXPECT_EQ(stack->viewControllers().size(), depth + 1);
            // Popped without animation, so the list is back on top at once and the next row can be
            // reached and tapped.
            stack->popToViewController(screen.get(), false);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_EQ(top(), screen);
        }
    }
}

// No screen slot is filled in this test, yet the tap must still bring up a screen over the list.
TEST_F(MessagesListTest, AnEmptySlotOpensTheMissingContentPage) {
    answer("Push/getMyMsgList", Json{{"code", "0"}, {"data", {{"messages", {message(1, "gameStart")}}}}});
    auto screen = openList();
    auto row = reachRow(*screen, 0);
    ASSERT_TRUE(row);
    ASSERT_TRUE(tapView(*row));
    advance(0.5);
    EXPECT_NE(top(), screen);
}

TEST(MessagesRow, SendTimeShowsTheYearOnlyWhenItIsNotThisOne) {
    // The dates are built from the current year, so the expected texts hold whenever the test
    // runs.
    const std::string year = KQUtility::currentYear();
    const std::string lastYear = std::to_string(std::stoi(year) - 1);
    // Month and day lose their leading zeros, 04-07 becoming 4月7日, while the time keeps hours and
    // minutes and drops the seconds and any fraction.
    EXPECT_EQ(KQMyMsgTableViewCell::getCompetitionDateStringWithString(year + "-04-07 14:05:00"), "4月7日 14:05");
    EXPECT_EQ(KQMyMsgTableViewCell::getCompetitionDateStringWithString(year + "-04-07 14:05:00.123"), "4月7日 14:05");
    EXPECT_EQ(KQMyMsgTableViewCell::getCompetitionDateStringWithString(lastYear + "-12-31 09:00:00"),
              lastYear + "年12月31日 09:00");
    // Text that is not a date gives an empty string, not the raw text.
    EXPECT_EQ(KQMyMsgTableViewCell::getCompetitionDateStringWithString("昨天"), "");
}

TEST_F(MessagesListTest, ABodyTakesOneLineOrTwo) {
    // The cell is built without a table and the body label is found by its text. The result -1
    // means no label carries the text, which the check on the one-line height catches.
    auto bodyHeight = [](const std::string& text) {
        auto model = KQMessageModel::initWithDictionary(message(1, "gameStart", text));
        KQMyMsgTableViewCell cell(TableViewCellStyle::Default, "x");
        cell.createCellWithModel(*model);
        for (const auto& sub : cell.contentView()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(sub); label && label->text() == text)
                return label->frame().height();
        return -1.0;
    };
    const double one = bodyHeight("比赛开始");
    ASSERT_GT(one, 0);
    std::string longText;
    // 200 characters are far more than two lines hold, so the height must stop at exactly twice
    // that of one line.
    for (int i = 0; i < 40; ++i) longText += "雷霆对猛龙";
    EXPECT_DOUBLE_EQ(bodyHeight(longText), 2 * one);
}

}  // namespace
