// The list screen's contract (shell/KQListViewController.h), one table over
// every list that stands on it: a full page, a short page, nothing, a
// refusal, a failure, a late answer, the same page again (with ids, without,
// or with ids of 0), rows moved down by new ones at the top, a pull-up while
// a refresh is on its way and every way a pull-up ends. Each list's own
// tests check its requests, texts and views.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "cache/KQMyVideoViewController.h"
#include "foundation/KQUtilityState.h"
#include "foundation/KQUtility.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "games/KQCommonCompetitionViewController.h"
#include "games/KQCompetitionAgendaViewController.h"
#include "games/KQMyCompetitionViewController.h"
#include "leagues/KQLeagueMatchViewController.h"
#include "live/KQHotLineViewController.h"
#include "leagues/KQLeagueTeamsViewController.h"
#include "personal/KQCollectViewController.h"
#include "personal/KQMyMessageViewController.h"
#include "discovery/KQSearchViewController.h"
#include "players/KQPlayerDataViewController.h"
#include "players/KQPlayersViewController.h"
#include "platform/core/Json.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "shell/KQListViewController.h"
#include "shell/KQShellScreens.h"
#include "replay/KQCommonVideoChartViewController.h"
#include "replay/KQCommonVideoViewController.h"
#include "teams/KQMyTeamsViewController.h"
#include "team_management/KQPlayerManagementViewController.h"
#include "teams/KQTeamCompetitionsViewController.h"
#include "teams/KQTeamCompsDetailViewController.h"
#include "teams/KQTeamViewController.h"
#include "tests/support/screens/ScreenTest.h"
#include "venues/KQStadiumVideosViewController.h"
#include "venues/KQStadiumViewController.h"
#include "widgets/QPRefresh.h"

using namespace platform;

namespace {

class ListContract;
using Pages = std::vector<std::string>;

// One list: how to open it, where its pages go and what a page of records
// holds.
struct ListCase {
    const char* name;
    const char* path;     // "Service/method"
    const char* pageKey;  // the request's page number
    const char* endWords;
    // The answer's data for `count` records numbered from `first`.
    std::function<Json(int count, int first)> data;
    std::function<std::shared_ptr<KQListViewController>(ListContract&)> open;
    int pageSize = 20;
    // Records a row shows.
    int perRow = 1;
    // Whether an empty page ends the list (one that asks again does not),
    // and a short one (one that pages until an empty page does not).
    bool emptyEnds = true, shortEnds = true;
    // Whether an empty page that does not end the list counts (the next
    // pull asks for the page after it).
    bool emptyCounts = false;
    // Whether a second page in a row of records already shown ends the list
    // (one whose service decides what comes after its last record asks
    // again at every pull).
    bool repeatsEnd = true;
    // What the request of page n sends under `pageKey` ("n" unless given:
    // a list that pages by the last record sends that record's id).
    std::function<std::string(int page, int pageSize)> pageWord = nullptr;
    // The whole list comes in one answer: no paging, a pull asks nothing.
    bool whole = false;
    // Whether a record has a key (one without is never taken for another).
    bool keyed = true;
    // The key of a later request's cursor, where it differs from `pageKey`
    // (a list that asks its first page by number and the next after its
    // last record).
    const char* cursorKey = nullptr;
    // Rows above the records (a row of column titles).
    int titleRows = 0;
    // How the discovery tab starts the list over for another sport (none:
    // the list is not a page of the tab).
    std::function<void(KQListViewController&)> restart = nullptr;
    // Pages another screen handed over: the list's own page 1 (a refresh)
    // is this many before the contract's.
    int handedPages = 0;
    // Whether an answer without data (none, or null) is an empty page
    // rather than a malformed answer.
    bool noDataIsEmpty = false;
};

// A case shows as its name in a failure.
void PrintTo(const ListCase& list, std::ostream* out) { *out << list.name; }

std::string lastIdBefore(int page, int pageSize) { return page == 1 ? "0" : std::to_string((page - 1) * pageSize); }

Json teamList(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"teamId", std::to_string(first + k)}, {"teamName", "球队" + std::to_string(first + k)}});
    return list;
}

Json teamsData(int count, int first) { return Json{{"teams", teamList(count, first)}}; }

Json playersData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(
            Json{{"playerId", std::to_string(first + k)}, {"playerName", "球员" + std::to_string(first + k)}});
    return Json{{"players", list}};
}

Json applicationsData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"applyUserId", std::to_string(first + k)}, {"userName", "申请人"}, {"applyState", "0"}});
    return Json{{"applyList", list}};
}

Json gameVideosData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"videoId", std::to_string(first + k)}, {"title", "集锦" + std::to_string(first + k)}});
    return Json{{"videoList", list}};
}

Json commentsData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"commentId", std::to_string(first + k)}, {"content", "评论"}, {"alias", "球迷"}});
    return list;
}

// A team's videos: each an entry wrapping one video.
Json teamVideosData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"gameId", "1"}, {"video", {{"id", std::to_string(first + k)}, {"title", "视频"}}}});
    return Json{{"wrappers", list}};
}

// A whole list's requests all ask for team 7.
std::string teamSeven(int, int) { return "7"; }

Json leaguesData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(
            Json{{"leagueId", std::to_string(first + k)}, {"leagueName", "联赛" + std::to_string(first + k)}});
    return Json{{"leagues", list}};
}

Json messagesData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"id", std::to_string(first + k)}, {"bizType", "1"}, {"title", "通知"}, {"body", "消息"}});
    return Json{{"messages", list}};
}

Json videosData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"id", std::to_string(first + k)}, {"title", "视频" + std::to_string(first + k)}});
    return Json{{"videos", list}};
}

// Games by day: all on one day, so the rows are the games.
Json gamesData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"gameId", std::to_string(first + k)},
                            {"startTime", "2026-12-15 19:30:00"},
                            {"homeTeam", {{"teamName", "主队"}}},
                            {"guestTeam", {{"teamName", "客队"}}}});
    return Json{{"games", list}};
}

// A finished game's events (kept by the basketball rows), numbered by
// their "autoId".
Json eventsData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"autoId", first + k}, {"eventId", "5"}, {"description", "事件"}, {"eventTime", 125.0}});
    return Json{{"gameMixStatus", "21"}, {"eventDescrips", list}};
}

// Games of a statistics page (a team's or the user's), under the sport's
// list.
Json gameFiguresData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"gameId", std::to_string(first + k)},
                            {"gameStartTime", "2026-12-15 19:30:00"},
                            {"gameHomeTeamName", "主队"},
                            {"gameGuestTeamName", "客队"},
                            {"score", 30}});
    return Json{{"careers", Json::array()}, {"basketballStatisticsList", list}};
}

// Teams a search found.
Json foundTeams(int count, int first) { return Json{{"teamList", teamList(count, first)}}; }

// A city's venues.
Json venuesData(int count, int first) {
    Json list = Json::array();
    for (int k = 0; k < count; ++k)
        list.push_back(Json{{"id", std::to_string(first + k)}, {"name", "场馆"}, {"images", ""}});
    return Json{{"stadiumList", list}};
}

// The same data without the records' ids (at any depth).
Json withoutIds(Json data) {
    static const char* const kIds[] = {"id", "autoId", "teamId", "leagueId", "videoId", "commentId", "gameId"};
    if (data.is_object())
        for (const char* id : kIds) data.erase(id);
    if (data.is_object() || data.is_array())
        for (auto& value : data) value = withoutIds(value);
    return data;
}

// The same data with the records' ids (at any depth) 0, which names none:
// the number 0 for a number, the text "0" for a text.
Json withZeroIds(Json data) {
    static const char* const kIds[] = {"id", "autoId", "teamId", "leagueId", "videoId", "commentId", "gameId"};
    if (data.is_object())
        for (const char* id : kIds)
            if (data.contains(id)) data[id] = data[id].is_string() ? Json("0") : Json(0);
    if (data.is_object() || data.is_array())
        for (auto& value : data) value = withZeroIds(value);
    return data;
}

class ListContract : public kqtest::ScreenTest, public ::testing::WithParamInterface<ListCase> {
protected:
    void SetUp() override {
        kqtest::ScreenTest::SetUp();
        kqstate::resetAllMemory();
        root = std::make_shared<ViewController>();
        navigation = std::make_shared<NavigationController>(root);
        navigation->setNavigationBarHidden(true);
        window->setRootViewController(navigation);
        settle();
    }
    void TearDown() override {
        list.reset();
        navigation.reset();
        root.reset();
        kqtest::ScreenTest::TearDown();
        kqstate::resetAllMemory();
    }

public:
    void push(const std::shared_ptr<ViewController>& screen) {
        navigation->pushViewController(screen, false);
        settle();
    }
    void page(int count, int first, double delay = 0) {
        answer(GetParam().path, Json{{"code", "0"}, {"message", "成功"}, {"data", GetParam().data(count, first)}},
               delay);
    }
    void open() {
        list = GetParam().open(*this);
        settle();
        window->layoutIfNeeded();
    }
    void pull() {
        list->loadMoreData();
        advance(1.1);
        window->layoutIfNeeded();
    }
    // A pull-up as the person makes it: the footer begins refreshing (a list
    // without one of its own is pulled by its host).
    void footerPull() {
        if (QPRefresh::footer(list->listTable())) QPRefresh::footerBeginRefreshing(list->listTable());
        else list->loadMoreData();
        advance(0.2);
    }
    bool footerLoading() { return QPRefresh::isFooterRefreshing(list->listTable()); }
    // The rows `records` records take.
    int rowsFor(int records) const { return (records + GetParam().perRow - 1) / GetParam().perRow; }
    int rows() {
        if (!list->listTable()) return 0;  // a list that shows its table only with rows
        auto& table = *list->listTable();
        int n = 0;
        for (int s = 0; s < table.numberOfSections(); ++s) n += table.numberOfRowsInSection(s);
        return std::max(0, n - GetParam().titleRows);
    }
    // The words of the requests of these pages.
    Pages pages(std::initializer_list<int> numbers) const {
        Pages out;
        for (int n : numbers)
            out.push_back(GetParam().pageWord ? GetParam().pageWord(n, GetParam().pageSize) : std::to_string(n));
        return out;
    }
    // The page each request asked for.
    std::vector<std::string> asked() const {
        std::vector<std::string> out;
        for (const auto& r : requestsTo(GetParam().path)) {
            const Json sent = body(r);
            const char* key = GetParam().cursorKey && !sent.contains(GetParam().pageKey) ? GetParam().cursorKey
                                                                                         : GetParam().pageKey;
            const Json value = sent.value(key, Json());
            out.push_back(value.is_string() ? value.get<std::string>() : value.dump());
        }
        return out;
    }
    // Opens the list and pulls up once; then a pull-down and, while its
    // page 1 is on its way, a pull-up, which asks nothing yet; then the
    // answers.
    void pullUpDuringRefresh() {
        open();
        pull();
        list->refreshData();
        advance(0.2);
        list->loadMoreData();
        EXPECT_EQ(asked().size(), 3u) << "the pull-up replaces no refresh";
        advance(1.5);
        window->layoutIfNeeded();
    }
    // The words of the first `count` requests after the third, a refresh
    // (whose own words are the list's: by its last record, or its own page
    // 1), and those of these pages after it.
    Pages sentAfterRefresh(size_t count) const {
        const auto sent = asked();
        if (sent.size() < 3) return {};
        return Pages(sent.begin() + 3, sent.begin() + static_cast<long>(std::min(sent.size(), 3 + count)));
    }
    Pages pagesAfterRefresh(std::initializer_list<int> numbers) const {
        Pages out;
        for (int n : numbers) out.push_back(pages({n - GetParam().handedPages}).front());
        return out;
    }
    std::string footerWords() { return QPRefresh::footerRefreshingText(list->listTable()).value_or(""); }
    // A list whose service decides what comes after its last record, after
    // pages of records already shown: each pull asked (`requests` in all),
    // no end, and the next pull asks once more.
    void expectAskingOn(size_t requests) {
        EXPECT_EQ(asked().size(), requests) << "every pull asks";
        EXPECT_FALSE(list->atEnd());
        pull();
        EXPECT_EQ(asked().size(), requests + 1);
    }

    std::shared_ptr<ViewController> root;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<KQListViewController> list;
};

TEST_P(ListContract, AFullPageAsksForTheNext) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    page(3, 1 + size);
    open();
    EXPECT_EQ(rows(), rowsFor(size));
    EXPECT_FALSE(list->atEnd());
    pull();
    EXPECT_EQ(rows(), rowsFor(size + 3));
    EXPECT_EQ(asked(), pages({1, 2}));
    EXPECT_EQ(list->atEnd(), GetParam().shortEnds);
}

TEST_P(ListContract, AShortPageIsTheLast) {
    if (!GetParam().shortEnds) GTEST_SKIP() << "pages until an empty page";
    page(3, 1);
    open();
    EXPECT_EQ(rows(), rowsFor(3));
    EXPECT_TRUE(list->atEnd());
    list->loadMoreData();
    EXPECT_EQ(footerWords(), GetParam().endWords);
    advance(1.1);
    EXPECT_EQ(asked().size(), 1u) << "no request past the last page";
}

TEST_P(ListContract, NothingEndsTheList) {
    page(0, 1);
    open();
    EXPECT_EQ(rows(), rowsFor(0));
    EXPECT_EQ(list->atEnd(), GetParam().emptyEnds);
    pull();
    EXPECT_EQ(asked(), GetParam().emptyEnds ? pages({1}) : GetParam().emptyCounts ? pages({1, 2}) : pages({1, 1}));
}

TEST_P(ListContract, AnAnswerWithoutDataIsAnEmptyPageWhereTheListSaysSo) {
    if (!GetParam().noDataIsEmpty) GTEST_SKIP() << "an answer without data is a malformed one";
    for (const Json& none : {Json{{"code", "0"}, {"message", "成功"}}, Json{{"code", "0"}, {"data", nullptr}}}) {
        SCOPED_TRACE(none.dump());
        loader->clear();
        loader->clearRequests();
        answer(GetParam().path, none);
        open();
        EXPECT_EQ(rows(), 0);
        // Not the load-failed view a malformed answer shows.
        auto picture = list->errorView
                           ? std::dynamic_pointer_cast<ImageView>(kqtest::findView(list->errorView, "ImageView"))
                           : nullptr;
        std::string shown = picture && picture->image() ? picture->image()->name() : "";
        EXPECT_EQ(shown.find("加载失败"), std::string::npos) << shown;
        EXPECT_EQ(list->atEnd(), GetParam().emptyEnds);
        // As after an empty page (a malformed one asks for the same page again).
        pull();
        EXPECT_EQ(asked(), GetParam().emptyEnds ? pages({1}) : GetParam().emptyCounts ? pages({1, 2}) : pages({1, 1}));
        list.reset();
        navigation->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_P(ListContract, ARefusalAsksForTheSamePageAgain) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    answer(GetParam().path, Json{{"code", "1"}, {"message", "拒绝"}});
    page(2, 1 + size);
    open();
    pull();
    EXPECT_EQ(rows(), rowsFor(size)) << "a refused page keeps the rows";
    EXPECT_FALSE(list->atEnd());
    pull();
    EXPECT_EQ(rows(), rowsFor(size + 2));
    EXPECT_EQ(asked(), pages({1, 2, 2}));
}

TEST_P(ListContract, AFailureAsksForTheSamePageAgain) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    fail(GetParam().path, -1001);
    page(2, 1 + size);
    open();
    pull();
    EXPECT_EQ(rows(), rowsFor(size)) << "a failed page keeps the rows";
    EXPECT_FALSE(list->atEnd());
    pull();
    EXPECT_EQ(rows(), rowsFor(size + 2));
    EXPECT_EQ(asked(), pages({1, 2, 2}));
}

TEST_P(ListContract, AFailedRefreshKeepsThePagesShown) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    page(size, 1 + size);
    fail(GetParam().path, -1001);
    page(2, 1 + 2 * size);
    open();
    pull();
    list->refreshData();
    advance(1.1);
    EXPECT_EQ(rows(), rowsFor(2 * size)) << "a failed refresh keeps the rows";
    pull();
    EXPECT_EQ(rows(), rowsFor(2 * size + 2)) << "the pull after it asks the page after the rows";
    ASSERT_EQ(asked().size(), 4u);
    EXPECT_EQ(asked().back(), pages({3}).front());
}

TEST_P(ListContract, ALateAnswerIsDropped) {
    const int size = GetParam().pageSize;
    page(size, 1, 1.0);
    page(2, 100);
    list = GetParam().open(*this);
    list->refreshData();
    advance(1.5);
    EXPECT_EQ(rows(), rowsFor(2)) << "the answer a refresh replaced is dropped";
}

// A page of rows already shown may be the rows moved down by new ones at
// the top; a second such page in a row is the service repeating itself (a
// list whose service decides what comes after its last record asks on).
TEST_P(ListContract, TheSamePageAgainEndsTheList) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    open();
    for (int pulls = 0; pulls < 6; ++pulls) pull();
    EXPECT_EQ(rows(), rowsFor(size)) << "no row twice";
    if (!GetParam().repeatsEnd) return expectAskingOn(7);
    const auto sent = asked();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Pages(sent.begin(), sent.begin() + 2), pages({1, 2}));
    // The page after it, or (a list that pages by its last record) after
    // the same record again.
    EXPECT_TRUE(sent[2] == pages({3}).front() || sent[2] == pages({2}).front()) << sent[2];
    EXPECT_TRUE(list->atEnd());
    list->loadMoreData();
    EXPECT_EQ(footerWords(), GetParam().endWords);
}

// A pull-up while the refresh's page 1 is on its way replaces nothing: once
// page 1 is in, the list goes on from its rows, each page once, and ends only
// when an answer says so.
TEST_P(ListContract, APullUpDuringARefreshGoesOnAfterPageOne) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    page(size, 1 + size);
    page(size, 1, 1.0);  // the refresh's page 1, late
    page(size, 1 + size);
    page(3, 1 + 2 * size);
    pullUpDuringRefresh();
    EXPECT_FALSE(list->atEnd()) << "no end before an answer says so";
    for (int pulls = 0; pulls < 4 && !list->atEnd(); ++pulls) pull();
    EXPECT_EQ(rows(), rowsFor(2 * size + 3)) << "every row once";
    EXPECT_EQ(list->atEnd(), GetParam().repeatsEnd) << "the short page again, twice";
    EXPECT_EQ(sentAfterRefresh(2), pagesAfterRefresh({2, 3})) << "each page once after the refresh";
}

// The same race when the refresh fails: the rows on screen stay, and the next
// pull asks the page after them.
TEST_P(ListContract, APullUpDuringAFailedRefreshKeepsThePagesShown) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    page(size, 1 + size);
    fail(GetParam().path, -1001, 1.0);
    page(3, 1 + 2 * size);
    pullUpDuringRefresh();
    EXPECT_EQ(rows(), rowsFor(2 * size)) << "a failed refresh keeps the rows";
    EXPECT_FALSE(list->atEnd());
    pull();
    EXPECT_EQ(rows(), rowsFor(2 * size + 3));
    EXPECT_EQ(asked().size(), 4u);
    EXPECT_EQ(sentAfterRefresh(1), pages({3})) << "the pull after it asks the page after the rows";
}

// Records without ids are told apart by their whole content: a page that
// brings only records already shown ends the list, each row shown once.
TEST_P(ListContract, TheSamePageWithoutIdsEndsTheList) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    answer(GetParam().path, Json{{"code", "0"}, {"message", "成功"}, {"data", withoutIds(GetParam().data(size, 1))}});
    open();
    for (int pulls = 0; pulls < 6 && !list->atEnd(); ++pulls) pull();
    EXPECT_EQ(rows(), rowsFor(size)) << "no row twice";
    if (!GetParam().repeatsEnd) return expectAskingOn(7);
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_TRUE(list->atEnd());
    list->loadMoreData();
    EXPECT_EQ(footerWords(), GetParam().endWords);
}

// An id of 0 names no record: such records are told apart by their content,
// as those without an id are.
TEST_P(ListContract, TheSamePageWithIdsOfZeroEndsTheList) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    answer(GetParam().path, Json{{"code", "0"}, {"message", "成功"}, {"data", withZeroIds(GetParam().data(size, 1))}});
    open();
    for (int pulls = 0; pulls < 6 && !list->atEnd(); ++pulls) pull();
    EXPECT_EQ(rows(), rowsFor(size)) << "no row twice";
    if (!GetParam().repeatsEnd) return expectAskingOn(7);
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_TRUE(list->atEnd());
    list->loadMoreData();
    EXPECT_EQ(footerWords(), GetParam().endWords);
}

// Once page 1 is shown, a page's worth of new records comes first on the
// service: page 2 is the old page 1 and brings nothing new, and the list
// goes on to the rows after it.
TEST_P(ListContract, RowsMovedDownByNewOnesAtTheTopDoNotEndTheList) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    page(size, 1);  // the old page 1, moved down
    page(size, 1 + size);
    page(3, 1 + 2 * size);
    open();
    for (int pulls = 0; pulls < 3; ++pulls) pull();
    EXPECT_EQ(rows(), rowsFor(2 * size + 3)) << "every row once, none left out";
    EXPECT_EQ(asked().size(), 4u);
    // (A list that pages by its last record asks after the same record again.)
    if (!GetParam().pageWord) {
        EXPECT_EQ(asked(), pages({1, 2, 3, 4}));
    }
    if (GetParam().shortEnds) {
        EXPECT_TRUE(list->atEnd());
    }
}

// The footer of a pull-up that waited for a refresh's page 1 when that page
// is refused: no end of its own was armed, and it ends with the refusal.
// After a retry brings page 1 back, the next pull asks page 2.
TEST_P(ListContract, ARefusedRefreshWithAPullUpWaitingLeavesTheFooterReady) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    page(size, 1);
    answer(GetParam().path, Json{{"code", "500"}, {"message", "服务器错误"}}, 1.0);
    page(size, 1);
    page(3, 1 + size);
    open();
    list->refreshData();
    advance(0.2);
    footerPull();
    EXPECT_EQ(asked().size(), 2u) << "the pull-up waits for page 1";
    advance(3);
    EXPECT_FALSE(footerLoading()) << "the refusal ends the waiting pull-up's footer";
    list->refreshData();  // the failure view's retry
    advance(1.1);
    footerPull();
    advance(3);
    window->layoutIfNeeded();
    ASSERT_EQ(asked().size(), 4u);
    EXPECT_EQ(asked().back(), pagesAfterRefresh({2}).front());
    EXPECT_EQ(rows(), rowsFor(size + 3));
    EXPECT_FALSE(footerLoading());
}

// However a pull-up ends (refused, timed out, failed, answered, dropped by a
// refresh, or while the screen is left), its footer is ready for the next
// pull, which asks a page.
TEST_P(ListContract, EveryEndOfAPullUpLeavesTheFooterReady) {
    if (GetParam().whole) GTEST_SKIP() << "the whole list comes in one answer";
    const int size = GetParam().pageSize;
    // The answers, in the order the requests take them.
    page(size, 1);
    answer(GetParam().path, Json{{"code", "500"}, {"message", "服务器错误"}});
    fail(GetParam().path, -1001);
    fail(GetParam().path, -1004);
    page(size, 1 + size);
    page(size, 1 + 2 * size, 1.0);  // dropped by the refresh after it
    page(size, 1);                  // the refresh
    page(size, 1 + size, 1.0);      // in while the screen is left
    page(3, 1 + 2 * size);
    open();
    for (const char* ending : {"refused", "timed out", "failed", "answered"}) {
        SCOPED_TRACE(ending);
        const size_t before = asked().size();
        footerPull();
        advance(3);
        EXPECT_EQ(asked().size(), before + 1) << "the pull asks a page";
        EXPECT_FALSE(footerLoading());
    }
    {
        SCOPED_TRACE("dropped by a refresh");
        footerPull();
        list->refreshData();
        // (The venue list first waits up to 4 s for a fix of where the phone is.)
        advance(5);
        EXPECT_FALSE(footerLoading());
    }
    {
        SCOPED_TRACE("the screen left");
        footerPull();
        push(std::make_shared<ViewController>());
        advance(3);
        navigation->popViewControllerAnimated(false);
        settle();
        EXPECT_FALSE(footerLoading());
    }
    const size_t before = asked().size();
    footerPull();
    advance(3);
    window->layoutIfNeeded();
    EXPECT_EQ(asked().size(), before + 1) << "the next pull asks a page";
    EXPECT_FALSE(footerLoading());
}

TEST_P(ListContract, AWholeListIsOneAnswer) {
    if (!GetParam().whole) GTEST_SKIP() << "pages";
    const int size = GetParam().pageSize;
    page(size + 3, 1);
    // Asked again: the same list with one record twice in it.
    Json again = GetParam().data(size, 1);
    for (auto& [key, records] : again.items()) records.push_back(records.front());
    answer(GetParam().path, Json{{"code", "0"}, {"message", "成功"}, {"data", again}});
    open();
    EXPECT_EQ(rows(), rowsFor(size + 3));
    EXPECT_TRUE(list->atEnd());
    pull();
    EXPECT_EQ(asked(), pages({1})) << "a pull asks nothing";
    list->loadFirstPage();
    advance(1.1);
    window->layoutIfNeeded();
    EXPECT_EQ(asked(), pages({1, 1}));
    EXPECT_EQ(rows(), rowsFor(GetParam().keyed ? size : size + 1)) << "the rows replaced, no keyed row twice";
}

TEST_P(ListContract, ARestartForAnotherSportStartsAtTheTop) {
    if (!GetParam().restart) GTEST_SKIP() << "not started over for another sport";
    const int size = GetParam().pageSize;
    page(size, 1);
    page(3, 1 + size);
    page(3, 500);
    open();
    pull();
    auto& table = *list->listTable();
    table.setContentOffset(table.maximumContentOffset());
    window->layoutIfNeeded();
    ASSERT_GT(table.contentOffset().y, table.minimumContentOffset().y) << "scrolled to the end";
    GetParam().restart(*list);
    // (The venue list first waits up to 4 s for a fix of where the phone is.)
    advance(5);
    window->layoutIfNeeded();
    EXPECT_EQ(rows(), rowsFor(3));
    EXPECT_EQ(table.contentOffset(), table.minimumContentOffset());
    const auto shown = table.indexPathsForVisibleRows();
    EXPECT_EQ(shown.size(), static_cast<size_t>(rowsFor(3))) << "the new rows in view";
}

template <typename Screen>
std::shared_ptr<KQListViewController> pushed(ListContract& test, std::shared_ptr<Screen> list) {
    test.push(list);
    return list;
}

const ListCase kLists[] = {
    {.name = "MyTeams",
     .path = "my/getPlayerTeams",
     .pageKey = "pageIndex",
     .endWords = "没有更多球队了",
     .data = teamsData,
     .open = [](ListContract& t) { return pushed(t, KQMyTeamsViewController::init()); }},
    {.name = "AllTeams",
     .path = "QueryGameData/getTeams",
     .pageKey = "pageIndex",
     .endWords = "没有更多球队了",
     .data = teamsData,
     .open = [](ListContract& t) { return pushed(t, KQTeamViewController::initWithSuperViewController(t.root)); },
     .restart = [](KQListViewController& l) { static_cast<KQTeamViewController&>(l).reloadTeamsData(); }},
    {.name = "Leagues",
     .path = "QueryLeagueData/getLeagueList",
     .pageKey = "pageIndex",
     .endWords = "没有更多联赛了",
     .data = leaguesData,
     .open = [](ListContract& t) { return pushed(t, std::make_shared<KQLeagueMatchViewController>()); },
     .noDataIsEmpty = true},
    {.name = "LeagueTeams",
     .path = "QueryGameData/getLeagueTeamsById",
     .pageKey = "pageIndex",
     .endWords = "没有更多球队了",
     .data = teamList,
     .open =
         [](ListContract& t) {
             auto list = std::make_shared<KQLeagueTeamsViewController>();
             list->setLeagueModel(KQLeagueModel::initWithDictionary(Json{{"leagueId", "301"}}));
             return pushed(t, list);
         },
     .noDataIsEmpty = true},
    {.name = "Messages",
     .path = "Push/getMyMsgList",
     .pageKey = "id",
     .endWords = "没有更多消息了",
     .data = messagesData,
     .open =
         [](ListContract& t) {
             KQUtility::setUseId("90001");
             KQUtility::setLogined("1");
             return pushed(t, KQMyMessageViewController::init());
         },
     .pageWord = lastIdBefore},
    {.name = "VenueVideos",
     .path = "ClipInfo/getStadiumOverview",
     .pageKey = "pageIndex",
     .endWords = "没有更多视频了",
     .data = videosData,
     .open = [](ListContract& t) { return pushed(t, KQStadiumVideosViewController::initWithStadiumId("103", 200)); },
     .emptyEnds = false,
     .noDataIsEmpty = true},
    {.name = "VideoChart",
     .path = "ClipInfo/getVideoClipsByDay",
     .pageKey = "pageIndex",
     .endWords = "",
     .data =
         [](int count, int first) {
             return Json{{"clipVideoDTOList", videosData(count, first)["videos"]}};
         },
     .open = [](ListContract& t) { return pushed(t, KQCommonVideoChartViewController::initWithChartType(1, t.root)); },
     .perRow = 2,
     .shortEnds = false,
     .restart = [](KQListViewController& l) { static_cast<KQCommonVideoChartViewController&>(l).reloadVideoData(); }},
    {.name = "GameClips",
     .path = "ClipInfo/getGameOverVideoClips",
     .pageKey = "pageIndex",
     .endWords = "没有更多视频了",
     .data = gameVideosData,
     .open = [](ListContract& t) { return pushed(t, KQCommonVideoViewController::initWithVideoType(0, "5011")); }},
    {.name = "LeagueClips",
     .path = "ClipInfo/getVideoesByLeagueId",
     .pageKey = "pageIndex",
     .endWords = "没有更多视频了",
     .data = [](int count, int first) { return videosData(count, first)["videos"]; },
     .open = [](ListContract& t) { return pushed(t, KQCommonVideoViewController::initWithVideoType(3, "301")); }},
    {.name = "Comments",
     .path = "Comment/getComments",
     .pageKey = "commentId",
     .endWords = "",
     .data = commentsData,
     .open =
         [](ListContract& t) {
             auto game = std::make_shared<KQCompetitionModel>();
             game->setGameId("5013");
             game->setGameMixStatus("21");
             return pushed(t, KQHotLineViewController::initWithCompetitionModel(game));
         },
     .pageSize = 100,
     .emptyEnds = false,
     .shortEnds = false,
     .pageWord = lastIdBefore,
     .noDataIsEmpty = true},
    {.name = "MyVideos",
     .path = "my/getMyVideoClips",
     .pageKey = "pageIndex",
     .endWords = "没有更多视频了",
     .data = [](int count, int first) { return videosData(count, first)["videos"]; },
     .open = [](ListContract& t) { return pushed(t, KQMyVideoViewController::initWithVideoType(0, nullptr)); },
     .shortEnds = false},
    {.name = "TeamVideos",
     .path = "ClipInfo/getVideoClipsByTeamId",
     .pageKey = "pageIndex",
     .endWords = "没有更多视频了",
     .data = teamVideosData,
     .open =
         [](ListContract& t) {
             auto list = KQMyVideoViewController::initWithVideoType(2, nullptr);
             list->teamId = "7";
             return pushed(t, list);
         },
     .pageSize = 10,
     .shortEnds = false},
    {.name = "FavouriteTeams",
     .path = "Favourite/getFavouriteTeams",
     .pageKey = "pageIndex",
     .endWords = "没有更多球队了",
     .data = teamsData,
     .open =
         [](ListContract& t) {
             return pushed(t, KQCollectViewController::initCollection(KQCollectViewController::Teams, t.root));
         }},
    {.name = "FavouriteVideos",
     .path = "Favourite/getFavouriteClips",
     .pageKey = "pageIndex",
     .endWords = "没有更多视频了",
     .data =
         [](int count, int first) {
             return Json{{"videos", gameVideosData(count, first)["videoList"]}};
         },
     .open =
         [](ListContract& t) {
             return pushed(t, KQCollectViewController::initCollection(KQCollectViewController::Videos, t.root));
         },
     .emptyEnds = false},
    {.name = "TeamPlayers",
     .path = "QueryGameData/getTeamPlayers",
     .pageKey = "teamId",
     .endWords = "",
     .data = playersData,
     .open = [](ListContract& t) { return pushed(t, KQPlayersViewController::initWithTeamId("7", "红队")); },
     .pageWord = teamSeven,
     .whole = true},
    {.name = "ManagedPlayers",
     .path = "QueryGameData/getTeamPlayers",
     .pageKey = "teamId",
     .endWords = "",
     .data = playersData,
     .open =
         [](ListContract& t) {
             KQTeamProfileModel team;
             team.setTeamId("7");
             return pushed(t, KQPlayersViewController::initAsManagementPage(team, t.root, {}));
         },
     .pageWord = teamSeven,
     .whole = true},
    {.name = "Applications",
     .path = "QueryGameData/getApplyListByTeamId",
     .pageKey = "teamId",
     .endWords = "",
     .data = applicationsData,
     .open =
         [](ListContract& t) {
             KQTeamProfileModel team;
             team.setTeamId("7");
             return pushed(t, KQPlayerManagementViewController::initWithTeamDict(team, 1, false, t.root));
         },
     .pageWord = teamSeven,
     .whole = true,
     .keyed = false},
    {.name = "MyGames",
     .path = "my/getPlayerGames",
     .pageKey = "pageIndex",
     .endWords = "没有更多比赛了",
     .data = gamesData,
     .open =
         [](ListContract& t) {
             KQUtility::setUseId("90001");
             return pushed(t, KQMyCompetitionViewController::initWithBarIndex(1, Rect(0, 0, 375, 555)));
         },
     .noDataIsEmpty = true},
    {.name = "TeamGames",
     .path = "QueryGameData/getTeamGames",
     .pageKey = "pageIndex",
     .endWords = "没有更多比赛了",
     .data = gamesData,
     .open =
         [](ListContract& t) {
             auto screen = KQTeamCompetitionsViewController::initWithHasContactInfo(true);
             screen->teamId = "201";
             return pushed(t, screen);
         },
     .noDataIsEmpty = true},
    {.name = "GamesTab",
     .path = "QueryGameData/getGames",
     .pageKey = "pageIndex",
     .endWords = "没有更多比赛了",
     .data = [](int count, int first) { return gamesData(count, first)["games"]; },
     .open =
         [](ListContract& t) {
             return pushed(t, KQCommonCompetitionViewController::initCompetitionWith(1, t.root, 0));
         },
     .noDataIsEmpty = true},
    {.name = "VenueGames",
     .path = "QueryGameData/getStadiumGames",
     .pageKey = "pageIndex",
     .endWords = "没有更多比赛了",
     .data = [](int count, int first) { return gamesData(count, first)["games"]; },
     .open =
         [](ListContract& t) {
             return pushed(t, KQCommonCompetitionViewController::initStadiumCompetition(0, t.root, "103", "all"));
         },
     .noDataIsEmpty = true},
    {.name = "LeagueSchedule",
     .path = "QueryLeagueData/getLeagueGames",
     .pageKey = "pageIndex",
     .endWords = "没有更多比赛了",
     .data = gamesData,
     .open =
         [](ListContract& t) {
             return pushed(t, KQCompetitionAgendaViewController::initWithLeagueModel(
                                  KQLeagueModel::initWithDictionary(Json{{"leagueId", "301"}})));
         },
     .emptyEnds = false,
     .emptyCounts = true,
     .noDataIsEmpty = true},
    {.name = "GameEvents",
     .path = "QueryGameData/getAppGameEventDescrips",
     .pageKey = "pageIndex",
     .endWords = "",
     .data = eventsData,
     .open =
         [](ListContract& t) {
             auto game = KQCompetitionModel::initWithDictionary(
                 Json{{"gameId", "5013"}, {"gameMixStatus", "21"}, {"sportType", "basketball"}});
             return pushed(t, KQCompetitionEventViewController::initWithGameModel(game, {}));
         },
     .emptyEnds = false,
     .shortEnds = false,
     .repeatsEnd = false,
     .pageWord = [](int page, int size) { return page == 1 ? std::string("1") : std::to_string((page - 1) * size); },
     .cursorKey = "autoId"},
    {.name = "Venues",
     .path = "BaseData/getCityStadiumList",
     .pageKey = "pageIndex",
     .endWords = "没有更多场馆了",
     .data = venuesData,
     .open =
         [](ListContract& t) {
             // A city known, no locating: the first page as the discovery
             // tab's reload asks it.
             auto list = KQStadiumViewController::initWithStadiumDataArray({}, t.root);
             t.push(list);
             list->cityId = 330100;
             list->startRequestStadiumListWithSport("football");
             return std::static_pointer_cast<KQListViewController>(list);
         },
     .restart = [](KQListViewController& l) { static_cast<KQStadiumViewController&>(l).reloadStadiumData(); },
     .noDataIsEmpty = true},
    {.name = "TeamRecord",
     .path = "QueryGameData/getTeamBasketballData",
     .pageKey = "pageIndex",
     .endWords = "没有更多比赛了",
     .data = gameFiguresData,
     .open =
         [](ListContract& t) {
             KQUtility::setCurrentSportType("basketball");
             auto list = KQTeamCompsDetailViewController::init();
             list->teamId = "7";
             list->teamName = "主队";
             return pushed(t, list);
         },
     .titleRows = 1},
    {.name = "OwnRecord",
     .path = "my/getPlayerBasketballData",
     .pageKey = "pageIndex",
     .endWords = "没有更多数据了",
     .data = gameFiguresData,
     .open =
         [](ListContract& t) {
             KQUtility::setUseId("90001");
             KQUtility::setCurrentSportType("basketball");
             return pushed(t, KQPlayerDataViewController::init());
         },
     .shortEnds = false,
     .titleRows = 1,
     .noDataIsEmpty = true},
    // The combined search hands over the first page (none here): the list's
    // own pages start at 2, and its first pull is the contract's page 1.
    {.name = "SearchTeams",
     .path = "Search/searchTeams",
     .pageKey = "pageIndex",
     .endWords = "没有更多球队了",
     .data = foundTeams,
     .open =
         [](ListContract& t) {
             auto list = KQSearchViewController::initWithSearchType(3, "雷霆", {}, t.root);
             t.push(list);
             list->loadMoreData();
             return std::static_pointer_cast<KQListViewController>(list);
         },
     .emptyCounts = true,
     .pageWord = [](int page, int) { return std::to_string(page + 1); },
     .handedPages = 1},
};

INSTANTIATE_TEST_SUITE_P(EveryList, ListContract, ::testing::ValuesIn(kLists),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
