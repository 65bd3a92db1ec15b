// The combined search against the in-process loader: the request, the
// answer's kinds to tabs in their fixed order with the entry tab first, the
// sport "other", the no-result and error views with their retry, clearing
// during a search, and the history.

#include <memory>
#include <string>
#include <vector>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQLeagueModel.h"
#include "api/models/KQTeamProfileModel.h"
#include "api/models/Model.h"
#include "discovery/KQAllSearchViewController.h"
#include "discovery/KQSearchViewController.h"
#include "foundation/KQUtility.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/host/ViewTreeInspector.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "tests/discovery/DiscoveryTestSupport.h"
#include "widgets/JHeaderMenu.h"

using namespace platform;
using namespace discoverytest;

namespace {

// One request to this path brings the lists of several kinds at once; further pages go to each
// kind's own method.
const char* kIndex = "Search/searchIndex";

// Drives the whole search screen: a test sets an answer for the index path, opens the screen with
// the kind it was entered from, and commits a text. What came of it is read from the tabs and
// their pages, or from the error view if there are none. The sport is basketball unless a test
// changes it before opening the screen.
class SearchTest : public DiscoveryTest {
protected:
    void SetUp() override {
        DiscoveryTest::SetUp();
        KQUtility::setCurrentSportType("basketball");
    }
    // Types the text and presses the return key.
    void commit(const std::string& text) {
        // Setting the text sends nothing by itself; the return key does. The settling afterwards
        // lets an immediate answer arrive, but an answer with a delay needs advance() in the test.
        search->searchTextField()->setText(text);
        search->textFieldShouldReturn(search->searchTextField().get());
        settle();
    }
    // The first text of the error view that is not empty, or "" when no error view is on screen.
    // The superview is checked because a view taken off screen may still be held by the field.
    std::string errorTip() const {
        if (!search->errorView || !search->errorView->superview()) return "";
        for (const auto& t : texts(search->errorView))
            if (!t.empty()) return t;
        return "";
    }
    // The kinds of the pages in tab order, which shows both which kinds got a page and how they
    // are sorted.
    std::vector<int> pageTypes() const {
        std::vector<int> out;
        for (const auto& p : search->pages()) out.push_back(p->searchType);
        return out;
    }
    std::shared_ptr<KQAllSearchViewController> search;
};

TEST_F(SearchTest, AReturnSendsTheTrimmedTextOnceWithNumbersForThePage) {
    answer(kIndex, okData({{"teamList", entries(3, 2)}}));
    search = openSearch(3);
    commit(" \t keyword \t");
    auto sent = requestsTo(kIndex);
    ASSERT_EQ(sent.size(), 1u);
    // Here the page number is the number 1, while the result lists send theirs as a string. The
    // comparison tells the two apart.
    EXPECT_EQ(body(sent[0]),
              (Json{{"keyword", "keyword"}, {"sportType", "basketball"}, {"pageIndex", 1}, {"pageSize", 20}}));
    EXPECT_EQ(search->storedHistory(), std::vector<std::string>{"keyword"});
    // The same text after edits, and blanks alone, send nothing.
    commit("keyword ");
    EXPECT_EQ(requestsTo(kIndex).size(), 1u);
    commit("   ");
    EXPECT_EQ(requestsTo(kIndex).size(), 1u);
    // Blanks alone leave a committed text that is present but empty; "?" would show that there is
    // none. Clearing the field, by contrast, leaves no value.
    EXPECT_EQ(search->searchString.value_or("?"), "");
    EXPECT_EQ(search->storedHistory(), std::vector<std::string>{"keyword"});
}

// The white box shows its magnifier in the 28 points before the text, and
// the clear button at its end (always, as the screen draws it).
TEST_F(SearchTest, TheSearchBoxShowsItsMagnifierBeforeTheText) {
    search = openSearch(3);
    // The box is converted to window coordinates because the snapshot is of the whole window.
    const Rect box = search->searchBar()->convertRect(search->searchBar()->bounds(), window.get());
    // At scale 2 each point covers two pixels each way, hence the doubling of the coordinates in
    // inkIn.
    auto picture = Renderer::snapshotView(*window, 2);
    ASSERT_TRUE(picture);
    // `r` in the box's own points.
    auto inkIn = [&](Rect r) {
        r = r.offsetBy(box.x(), box.y());
        int ink = 0;
        for (int y = int(r.y() * 2); y < int(r.maxY() * 2); ++y)
            for (int x = int(r.x() * 2); x < int(r.maxX() * 2); ++x) {
                const Color c = picture->pixelColor(x, y);
                // Colour parts run from 0 to 1. A pixel counts as ink once one of them falls below
                // 0.85, so white and the faintest greys are left out.
                if (c.r < 0.85 || c.g < 0.85 || c.b < 0.85) ++ink;
            }
        return ink;
    };
    // The area of 15 by 15 points is 900 pixels, so 20 is a low bar: it tells a drawn picture from
    // a blank box, not one picture from another.
    EXPECT_GT(inkIn({10, 7.5, 15, 15}), 20) << "the magnifier stands out of the white box";
    const double w = search->searchBar()->bounds().width();
    EXPECT_GT(inkIn({w - 34, 0, 34, 30}), 20) << "the clear button";
    EXPECT_FALSE(search->clearButton()->isHidden());
}

// Tabs follow the kind numbers, and a kind with an empty, null or absent list gets none. The
// screen opens on the tab of the kind it was entered from, or on the first tab if that kind has no
// results. Entered from 3 with games, teams and venues found, it opens on index 1, at an offset of
// 375; entered from 1 with only games and videos, on index 0.
TEST_F(SearchTest, KindsBecomeTabsInTheirOrderWithTheEntryTabFirst) {
    const struct {
        int entry;
        Json data;
        std::vector<std::string> titles;
        long current;
    } cases[] = {
        {3,
         {{"stadiumList", entries(4, 1)}, {"teamList", entries(3, 1)}, {"gameList", entries(0, 2)}},
         {"比赛", "球队", "场馆"},
         1},
        {4, {{"gameList", entries(0, 1)}, {"stadiumList", entries(4, 1)}}, {"比赛", "场馆"}, 1},
        {1, {{"videoList", entries(2, 1)}, {"gameList", entries(0, 1)}}, {"比赛", "视频"}, 0},
        {0, {{"videoList", entries(2, 3)}}, {"视频"}, 0},
        {2, {{"leagueList", entries(1, 1)}, {"videoList", Json::array()}, {"teamList", nullptr}}, {"联赛"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        answer(kIndex, okData(c.data));
        // A new screen for each case, since the entry kind is given when it is made.
        search = openSearch(c.entry);
        commit("雷霆");
        EXPECT_EQ(search->headMenuTitleArray, c.titles);
        EXPECT_EQ(search->currentIndex(), c.current);
        ASSERT_TRUE(search->scrollView());
        EXPECT_DOUBLE_EQ(search->scrollView()->contentOffset().x, 375.0 * static_cast<double>(c.current));
        EXPECT_EQ(search->pages().size(), c.titles.size());
        // Each kind's records and page under its own name; none for a kind
        // the answer did not hold.
        const std::pair<const discovery::SearchRecords*, std::shared_ptr<KQSearchViewController>> kinds[] = {
            {&search->gameDataArray(), search->gameSearchViewController()},
            {&search->leagueDataArray(), search->leagueSearchViewController()},
            {&search->videoDataArray(), search->videoSearchViewController()},
            {&search->teamDataArray(), search->teamSearchViewController()},
            {&search->stadiumDataArray(), search->stadiumSearchViewController()},
        };
        for (int kind = 0; kind < 5; ++kind) {
            SCOPED_TRACE(kind);
            const auto& [records, page] = kinds[kind];
            // Records and page come together: a kind without records has no page, and a kind with
            // records has one of its own type.
            EXPECT_EQ(page != nullptr, !records->empty());
            if (page) EXPECT_EQ(page->searchType, kind);
        }
        // One tab: no tab bar, the pages right under the top bar.
        EXPECT_EQ(search->headView() && search->headView()->superview() != nullptr, c.titles.size() > 1);
        // The tab bar takes the 44 points between 64 and 108; with a single tab the pages move up
        // into its place.
        EXPECT_DOUBLE_EQ(search->scrollView()->frame().y(), c.titles.size() > 1 ? 108.0 : 64.0);
        loader->clear();
    }
}

TEST_F(SearchTest, ANewSearchOpensOnTheEntryTabAgainAfterASwipe) {
    // Two tabs, games and venues, so the entry kind 4 is at index 1. The same answer serves both
    // searches.
    answer(kIndex, okData({{"gameList", entries(0, 2)}, {"stadiumList", entries(4, 2)}}));
    search = openSearch(4);
    commit("a");
    // Moving the offset alone is not a finished swipe; the call that follows tells the screen that
    // the scrolling came to rest.
    search->scrollView()->setContentOffset(Point(0, 0));
    search->scrollViewDidEndDecelerating(search->scrollView().get());
    EXPECT_EQ(search->currentIndex(), 0);
    commit("b");
    // The new search goes back to the entry kind's tab and does not keep the games tab the user
    // had swiped to.
    EXPECT_EQ(search->currentIndex(), 1);
}

TEST_F(SearchTest, OtherSportIgnoresLeaguesAndTeams) {
    KQUtility::setCurrentSportType("other");
    // The answer does hold leagues and teams, yet for this sport they count as nothing found, and
    // the tip names the text searched.
    answer(kIndex, okData({{"leagueList", entries(1, 2)}, {"teamList", entries(3, 2)}}));
    search = openSearch(0);
    commit("羽毛球");
    EXPECT_TRUE(search->pages().empty());
    EXPECT_EQ(errorTip(), "抱歉，没有找到和\"羽毛球\"相关的内容");
    loader->clear();
    answer(kIndex, okData({{"leagueList", entries(1, 2)}, {"teamList", entries(3, 2)}, {"gameList", entries(0, 1)}}));
    commit("网球");
    // With a game added to the same two lists, only the game gets a tab.
    EXPECT_EQ(search->headMenuTitleArray, std::vector<std::string>{"比赛"});
}

// Only a missing connection has a tip of its own; a refused answer and a timeout share the other
// one. In each case the loading view must be gone, and the retry must lead to a page.
TEST_F(SearchTest, FailuresShowTheirViewAndTheRetrySearchesTheCommittedText) {
    const struct {
        const char* name;
        long failure;  // 0: a code "1" answer
        const char* tip;
    } cases[] = {
        {"bad code", 0, "没有找到相关内容，请点击重试"},
        {"offline", kURLErrorNotConnectedToInternet, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
        {"timeout", kURLErrorTimedOut, "没有找到相关内容，请点击重试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loader->clear();
        // A failure of 0 stands for an answer that arrives but carries a code other than success.
        if (c.failure) fail(kIndex, c.failure);
        else answer(kIndex, {{"code", "1"}, {"message", "失败"}});
        search = openSearch(0);
        commit("雷霆");
        EXPECT_EQ(errorTip(), c.tip);
        EXPECT_FALSE(search->activity && search->activity->superview());
        // Edited but not committed: the retry still searches "雷霆".
        search->searchTextField()->setText("别的");
        loader->clear();
        // The requests are cleared as well as the answers, so that the count below is the retry's
        // alone.
        loader->clearRequests();
        answer(kIndex, okData({{"gameList", entries(0, 1)}}));
        search->ReStartRequest();
        settle();
        ASSERT_EQ(requestsTo(kIndex).size(), 1u);
        EXPECT_EQ(body(requestsTo(kIndex)[0])["keyword"], "雷霆");
        EXPECT_EQ(search->pages().size(), 1u);
    }
}

TEST_F(SearchTest, ACodeSentAsTheNumberZeroCountsAsSuccess) {
    // The code is usually sent as the string "0". A page of kind 2 appears only if the number is
    // accepted too and the data is read.
    answer(kIndex, {{"code", 0}, {"data", {{"videoList", entries(2, 1)}}}});
    search = openSearch(2);
    commit("a");
    EXPECT_EQ(pageTypes(), std::vector<int>{2});
}

TEST_F(SearchTest, ClearingDuringASearchAbandonsItAndForgetsTheText) {
    // The delay of 2 s keeps the search still loading when the field is cleared; the 3 s that
    // follow pass the moment its answer would have come.
    answer(kIndex, okData({{"gameList", entries(0, 1)}}), 2.0);
    search = openSearch(0);
    commit("雷霆");
    search->clearButtonClicked();
    advance(3.0);
    // No late answer covers the history.
    EXPECT_TRUE(search->pages().empty());
    EXPECT_FALSE(search->tableView()->isHidden());
    EXPECT_TRUE(containsText(search->tableView(), "雷霆"));
    // With no committed text left, the check that skips a repeated text does not block the next
    // search for the same words.
    EXPECT_FALSE(search->searchString.has_value());
    // The same text can be searched again.
    commit("雷霆");
    advance(2.5);
    // The abandoned request still counts as sent, so there are two, but only the second one makes
    // a page.
    EXPECT_EQ(requestsTo(kIndex).size(), 2u);
    EXPECT_EQ(search->pages().size(), 1u);
}

TEST_F(SearchTest, ANewerSearchReplacesAnOlderOneStillLoading) {
    // Both searches wait 1 s, so the second is committed while the first is still loading, and 1.5
    // s is enough for either.
    answer(kIndex, okData({{"gameList", entries(0, 1)}}), 1.0);
    search = openSearch(0);
    commit("first");
    commit("second");
    advance(1.5);
    // The replaced search shows no error view of its own.
    EXPECT_EQ(errorTip(), "");
    EXPECT_EQ(search->pages().size(), 1u);
    // The page carries the text it was searched with, which shows whose answer was taken.
    EXPECT_EQ(search->pages()[0]->searchString(), "second");
}

// A new text goes to the front and pushes the last one out: "new" before t0 to t9 drops t9 and
// leaves t8 at the end. A text already kept is moved, not added, so recording t5 keeps the count
// at ten.
TEST_F(SearchTest, TheHistoryKeepsTenDistinctTextsNewestFirst) {
    auto& defaults = UserDefaults::standard();
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i) ten.push_back("t" + std::to_string(i));
    // The ten are written straight to the defaults, so the starting order does not depend on
    // recordHistory.
    defaults.set(KQAllSearchViewController::kHistoryKey, Json(ten));
    KQAllSearchViewController::recordHistory("new");
    auto h = KQAllSearchViewController::storedHistory();
    ASSERT_EQ(h.size(), 10u);
    EXPECT_EQ(h.front(), "new");
    EXPECT_EQ(h.back(), "t8");
    KQAllSearchViewController::recordHistory("t5");
    h = KQAllSearchViewController::storedHistory();
    EXPECT_EQ(h.size(), 10u);
    EXPECT_EQ(h[0], "t5");
    EXPECT_EQ(h[1], "new");
    // Letter case and inner blanks make different entries.
    KQAllSearchViewController::recordHistory("T5");
    KQAllSearchViewController::recordHistory("t 5");
    h = KQAllSearchViewController::storedHistory();
    // Three entries side by side: neither "T5" nor "t 5" replaced "t5", which only moved down.
    EXPECT_EQ((std::vector<std::string>{h[0], h[1], h[2]}), (std::vector<std::string>{"t 5", "T5", "t5"}));
}

TEST_F(SearchTest, TheHistoryListsItsTextsSearchesATapAndClears) {
    // Stored newest first, so row 0 is "b" and row 1, tapped below, is "a".
    UserDefaults::standard().set(KQAllSearchViewController::kHistoryKey, Json::array({"b", "a"}));
    answer(kIndex, okData({{"gameList", entries(0, 1)}}));
    search = openSearch(0);
    EXPECT_EQ(search->tableView()->numberOfRowsInSection(0), 3);  // two texts and the clear row
    EXPECT_TRUE(containsText(search->view(), "历史搜索记录"));
    EXPECT_TRUE(containsText(search->tableView(), "清除历史记录"));

    // A tap searches the text without moving it to the front.
    search->didSelectRowAtIndexPath(search->tableView().get(), IndexPath(0, 1));
    settle();
    EXPECT_EQ(body(requestsTo(kIndex).at(0))["keyword"], "a");
    EXPECT_TRUE(search->tableView()->isHidden());
    // Only a committed text is recorded; a tap on a kept one leaves the order as it was.
    EXPECT_EQ(KQAllSearchViewController::storedHistory(), (std::vector<std::string>{"b", "a"}));

    // Cleared field: the history again; a committed search comes first.
    commit("c");
    search->clearButtonClicked();
    settle();
    EXPECT_EQ(search->searchTextField()->text(), "");
    EXPECT_FALSE(search->tableView()->isHidden());
    // The results are taken down, not just covered: the strip of pages no longer exists once the
    // history is back.
    EXPECT_FALSE(search->scrollView());
    EXPECT_EQ(search->dataArray(), (std::vector<std::string>{"c", "b", "a"}));

    // The clear row empties it: the key is gone, no rows, the empty view.
    search->clearHistory();
    settle();
    // The key is removed, not set to an empty list. The clear row goes with the texts, hence no
    // rows at all and not one.
    EXPECT_FALSE(UserDefaults::standard().has(KQAllSearchViewController::kHistoryKey));
    EXPECT_EQ(search->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(errorTip(), "暂无历史搜索记录");
}

// A team is shown by its brief name if that is not empty, else by its full name, else by a
// placeholder that ends in 1 for the home team and 2 for the guest.
TEST_F(SearchTest, RecordsTakeTheTeamNameAndDateRules) {
    Json game = gameEntry(1, "");
    game["homeTeam"] = {{"teamId", "1"}};  // no name, no short name
    // An empty brief name counts as none, so the full name is shown.
    game["guestTeam"] = {{"teamId", "2"}, {"teamName", "客队全名"}, {"teamNameBrief", ""}};
    Json shortName = gameEntry(2, "");
    shortName["homeTeam"]["teamNameBrief"] = "简称";
    Json league = leagueEntry(1);
    // A date without a time is not read, so the end date comes out empty, while the start date
    // that leagueEntry gives is turned into a Chinese date.
    league["endDate"] = "2016-04-05";
    Json video = videoEntry(1);
    answer(kIndex, okData({{"gameList", {game, shortName}}, {"leagueList", {league}}, {"videoList", {video}}}));
    search = openSearch(0);
    commit("x");
    // The pages below are taken by index and their records by type, and std::get throws on a
    // record of another type, so the kinds have to match first.
    ASSERT_EQ(pageTypes(), (std::vector<int>{0, 1, 2}));
    const auto& games = search->pages()[0]->dataArray;
    auto g1 = std::get<std::shared_ptr<KQCompetitionModel>>(games[0]);
    EXPECT_EQ(g1->homeTeam()->teamName(), "未知球队1");
    EXPECT_EQ(g1->guestTeam()->teamName(), "客队全名");
    auto g2 = std::get<std::shared_ptr<KQCompetitionModel>>(games[1]);
    EXPECT_EQ(g2->homeTeam()->teamName(), "简称");
    auto l = std::get<std::shared_ptr<KQLeagueModel>>(search->pages()[1]->dataArray[0]);
    EXPECT_EQ(l->startDate(), "2016年4月5日");
    EXPECT_EQ(l->endDate(), "");
    auto v = std::get<std::shared_ptr<Model>>(search->pages()[2]->dataArray[0]);
    EXPECT_EQ(v->homeTeamName(), "未知球队1");
    EXPECT_EQ(v->guestTeamName(), "未知球队2");
}

// Videos and venues go into their list with their names settled, and their
// tab title after them; an empty list adds nothing.
TEST_F(SearchTest, VideosAndVenuesAreReadIntoTheirListAndTab) {
    search = openSearch(0);
    discovery::SearchRecords dest;
    // An empty list changes none of the three things a filled one does: the records, the tab
    // titles and the mark that something was found.
    search->convertArrayToModelArray({}, dest, "视频");
    EXPECT_TRUE(dest.empty());
    EXPECT_TRUE(search->headMenuTitleArray.empty());
    EXPECT_FALSE(search->hasSearchResult);

    // A record already in the list shows that conversion appends and leaves what was there alone.
    auto earlier = std::make_shared<Model>();
    dest.emplace_back(earlier);
    struct Case {
        const char *home, *guest, *shownHome, *shownGuest;
    };
    // Each side is settled by itself: a missing guest gets its placeholder while the home name
    // stays, and the other way round.
    const Case cases[] = {
        {"主队", "", "主队", "未知球队2"}, {"", "客队", "未知球队1", "客队"}, {"", "", "未知球队1", "未知球队2"}};
    std::vector<std::shared_ptr<Model>> venues;
    for (const Case& c : cases) {
        venues.push_back(std::make_shared<Model>());
        venues.back()->setHomeTeamName(c.home);
        venues.back()->setGuestTeamName(c.guest);
    }
    search->convertArrayToModelArray(venues, dest, "场馆");
    ASSERT_EQ(dest.size(), 4u);
    EXPECT_EQ(std::get<std::shared_ptr<Model>>(dest[0]), earlier) << "appended";
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Shifted by one, because index 0 is the earlier record.
        auto record = std::get<std::shared_ptr<Model>>(dest[i + 1]);
        EXPECT_EQ(record->homeTeamName(), cases[i].shownHome);
        EXPECT_EQ(record->guestTeamName(), cases[i].shownGuest);
    }
    EXPECT_EQ(search->headMenuTitleArray, std::vector<std::string>{"场馆"});
    EXPECT_TRUE(search->hasSearchResult);
}

// A date is read only when a time follows it, and leading zeros are dropped: "2016-04-07 19:30:00"
// gives month 4 and day 7. Other text gives an empty string, including "明天 19:30", which has a
// time but no date. Both functions are static, so no screen fixture is needed.
TEST(SearchDateTest, LeagueDatesReadAsChineseDates) {
    const std::pair<const char*, const char*> cases[] = {
        {"2016-04-07 19:30:00", "2016年4月7日"},
        {"2016-12-31 00:00:00", "2016年12月31日"},
        {"2016-04-07", ""},
        {"", ""},
        {"明天 19:30", ""},
    };
    // The combined search and its result lists read them alike.
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(KQAllSearchViewController::getChineseDateStringWithOldDate(text), shown) << text;
        EXPECT_EQ(KQSearchViewController::getChineseDateStringWithOldDate(text), shown) << text;
    }
}

}  // namespace

// Bytes another program copied that are not UTF-8 (Latin-1, a piece of a
// binary file), pasted and searched: the field, the request and the history
// get them as U+FFFD, so the defaults still save and the screen still dumps.
TEST_F(SearchTest, ForeignClipboardBytesPastedAndSearchedLeaveTheDefaultsSaveable) {
    // The three bytes of U+FFFD in UTF-8.
    const std::string bad = "\xEF\xBF\xBD";
    answer(kIndex, okData({{"teamList", entries(3, 2)}}));
    search = openSearch(3);
    // Three bytes here are not valid UTF-8, and each becomes its own U+FFFD: one after "caf", then
    // two after the blank, not merged into one. The blank also ends the escape \xE9, which would
    // otherwise take in any hex digits after it.
    Clipboard::setText("caf\xE9 \xFF\xFE");
    search->searchTextField()->performAction("paste:");
    Clipboard::setText("");
    EXPECT_EQ(search->searchTextField()->text(), "caf" + bad + " " + bad + bad);
    // The return key is pressed directly because commit() would first set the text and overwrite
    // what was pasted.
    search->textFieldShouldReturn(search->searchTextField().get());
    settle();
    ASSERT_EQ(requestsTo(kIndex).size(), 1u);
    EXPECT_EQ(body(requestsTo(kIndex)[0])["keyword"], "caf" + bad + " " + bad + bad);
    EXPECT_EQ(search->storedHistory(), std::vector<std::string>{"caf" + bad + " " + bad + bad});
    auto& defaults = UserDefaults::standard();
    defaults.setString("afterwards", "kept");
    EXPECT_TRUE(defaults.synchronize());
    // Reading the defaults back after saving shows that the value was really stored with the
    // pasted text in the history, and not just held in memory.
    defaults.reload();
    EXPECT_EQ(defaults.string("afterwards"), "kept");
    std::string dump;
    EXPECT_TRUE(jsonDump(ViewTreeInspector::dumpView(*search->view()), dump));
}
