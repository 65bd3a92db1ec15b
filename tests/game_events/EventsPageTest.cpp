// The events page: which events become rows in each sport and mode, how a
// group's consecutive events merge, the finished game's paging by "autoId",
// its empty and error states, and the row heights.

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQEventTypesModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "foundation/KQUtility.h"
#include "game_events/KQCompetitionEventViewController.h"
#include "platform/core/Files.h"
#include "platform/ui/TableView.h"
#include "tests/game_events/EventsTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace platform;
using namespace eventstest;
using Page = KQCompetitionEventViewController;

namespace {

// The paths separate the sports: a finished basketball game asks the first and a finished football
// game the second. Tests use the same constant to queue an answer and to find the requests sent,
// so both sides stay in step.
constexpr const char* kBasketball = "QueryGameData/getAppGameEventDescrips";
constexpr const char* kFootball = "QueryGameData/getFootballEventDescrips";
const char* const kNoEvents = "暂时没有赛况内容，请耐心等待";

// Wraps the ids in a single group, since the description is a list of groups. It goes through a
// static setter rather than to a page, so it must be called before the football events it should
// filter are fed in.
void setFootballKeepList(const std::vector<std::string>& ids) {
    auto group = std::make_shared<KQEventTypesModel>();
    group->setEventTemplateIds(ids);
    KQUtility::setFootballDescription(std::vector<std::shared_ptr<KQEventTypesModel>>{group});
}

// Lists the event ids on show, in row order, from whichever of the page's two arrays belongs to
// its sport. Sport type 1 reads the basketball array and any other value the football one. These
// are the ids that tell the kind of event, not the unique autoIds.
std::vector<std::string> rowIds(const Page& page) {
    std::vector<std::string> out;
    for (const auto& e : page.sportType() == 1 ? page.basketballDataArray : page.footballDataArray)
        out.push_back(e->eventId());
    return out;
}

class EventsPageTest : public EventsTest {
protected:
    // Status "13" makes the game live, so its rows come from the events handed in here or later
    // through reloadTableViewWithDataSource. The page is shown before it is returned, because
    // tests read its table and texts at once.
    std::shared_ptr<Page> live(const std::string& sport, const Page::Events& first = {}) {
        auto page = Page::initWithGameModel(gameModel("13", sport), first);
        show(page);
        return page;
    }
};

TEST_F(EventsPageTest, LiveRowsKeepTheSportsEventsOnly) {
    // The list holds 99 and 100 on purpose: the last case can then show that football drops them
    // even though the list would keep them. It leaves out 54, which the third case expects to
    // lose.
    setFootballKeepList({"53", "55", "101", "70", "58", "66", "67", "61", "62", "23", "24", "25", "26", "99", "100"});
    struct Case {
        const char* name;
        const char* sport;
        std::vector<std::string> ids;
        std::vector<std::string> rows;
    };
    // Each case gives the ids fed in and the ids left as rows. In the first, eight events go in
    // and only "5" and "1" remain, in the order they came.
    const Case cases[] = {
        {"basketball drops 201-204, 99, 100",
         "basketball",
         {"201", "5", "202", "203", "99", "204", "100", "1"},
         {"5", "1"}},
        {"basketball all dropped", "basketball", {"201", "202", "99", "100"}, {}},
        {"football keeps its list", "football", {"58", "54", "23", "70"}, {"58", "23", "70"}},
        {"football drops 99 and 100 even when kept", "football", {"99", "53", "100"}, {"53"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Page::Events events;
        // Counting down from 100 gives each event its own autoId and puts the newest first, as a
        // live feed does. The ids start again for each case because each has its own page.
        int64_t n = 100;
        for (const auto& id : c.ids) events.push_back(eventModel(n--, id));
        auto page = live(c.sport);
        page->reloadTableViewWithDataSource(events);
        EXPECT_EQ(rowIds(*page), c.rows);
        // The table must agree with the array, which shows that the reload reached the view as
        // well as the data.
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), static_cast<int>(c.rows.size()));
        // The tip has to be there exactly when no row is left, so one check covers both the cases
        // with rows and the one without.
        EXPECT_EQ(containsText(page->view(), kNoEvents), c.rows.empty());
    }
}

// The sample service's football games: with the template its answer gives,
// a game's live list holds the events its finished list holds (its corners
// and passes too).
TEST_F(EventsPageTest, TheSampleFootballGamesListTheSameEventsLiveAndFinished) {
    // A file that can't be read records a failure and gives an empty Json. Text that does not
    // parse gives the same without a failure of its own, so the emptiness and size checks further
    // down keep the test from passing on no data.
    auto read = [](const std::string& name) {
        auto text = readFile(kqtest::sourceDir() + "/tests/service/data/QueryGameData/" + name + ".json");
        EXPECT_TRUE(text) << name;
        return text ? jsonParse(*text).value_or(Json()) : Json();
    };
    const Json groups = read("getGameEventTypes.app_game_event_description.football");
    ASSERT_FALSE(groups["data"]["eventTypes"].empty());
    // Only the first group of the answer is installed, so the live filter in this test rests on
    // that group's template ids.
    KQUtility::setFootballDescription(std::vector<std::shared_ptr<KQEventTypesModel>>{
        KQEventTypesModel::initWithDictionary(groups["data"]["eventTypes"][0])});
    const Json games = read("getFootballEventDescrips.byGameId");
    ASSERT_GE(games.size(), 3u);
    // The file maps each game id to the data part of its answer. The same events are given to a
    // live page as models and to a finished page as an answer, and the two sets of rows are
    // compared.
    for (const auto& [id, sent] : games.items()) {
        SCOPED_TRACE(id);
        Page::Events events;
        for (const auto& e : sent["eventDescrips"]) events.push_back(KQGameEventDescripsModel::initWithDictionary(e));
        auto livePage = live("football");
        livePage->reloadTableViewWithDataSource(events);
        // Removes what an earlier game may have left queued, so that the finished page gets this
        // game's events.
        loader->clear();
        answer(kFootball, Json{{"code", "0"}, {"data", sent}});
        auto finished = Page::initWithGameModel(gameModel("21", "football"), {});
        show(finished);
        auto liveRows = rowIds(*livePage), finishedRows = rowIds(*finished);
        // The comparison is about which events show, not their order, so both lists are sorted
        // first. They stay vectors rather than sets, so an event id shown twice in one list must
        // show twice in the other.
        std::sort(liveRows.begin(), liveRows.end());
        std::sort(finishedRows.begin(), finishedRows.end());
        // Two empty lists would be equal too. Asking for more than ten rows keeps the comparison
        // below from passing on nothing.
        EXPECT_GT(finishedRows.size(), 10u);
        EXPECT_EQ(liveRows, finishedRows);
    }
}

TEST_F(EventsPageTest, LiveFootballWithNoDescriptionListShowsNoRows) {
    // An empty list keeps nothing: 53 and 23 both show when the list names them, as in the first
    // test, but here neither becomes a row.
    KQUtility::setFootballDescription(std::vector<std::shared_ptr<KQEventTypesModel>>{});
    auto page = live("football", {eventModel(2, "53"), eventModel(1, "23")});
    EXPECT_TRUE(rowIds(*page).empty());
    EXPECT_TRUE(containsText(page->view(), kNoEvents));
}

TEST_F(EventsPageTest, TheFirstListShowsAtLoadAndAnEmptyFeedChangesNothing) {
    auto page = live("basketball", {eventModel(2, "5"), eventModel(1, "6")});
    EXPECT_EQ(rowIds(*page), (std::vector<std::string>{"5", "6"}));
    EXPECT_FALSE(containsText(page->view(), kNoEvents));
    // Neither feed yields a row: the first is empty and the second holds only 201, which
    // basketball drops. The rows already shown must stay, instead of giving way to the empty tip.
    page->reloadTableViewWithDataSource({});
    page->reloadTableViewWithDataSource({eventModel(3, "201")});
    EXPECT_EQ(rowIds(*page), (std::vector<std::string>{"5", "6"}));
}

TEST_F(EventsPageTest, ConsecutiveEventsOfOneGroupMergeIntoOneRow) {
    auto page = live("basketball");
    // Eight events go in and six rows come out. Merging needs the same group number, other than
    // "0", on neighbouring events: 9, 8 and 7 join, while 4 and 2 share group 8 but have event 3
    // between them.
    auto& rows = page->getDataArrayWithArray({
        eventModel(9, "1", "201", "罚球一", "7"), eventModel(8, "1", "201", "罚球二", "7"),
        eventModel(7, "1", "201", "罚球三", "7"),  // three of group 7: one row of three lines
        eventModel(6, "5", "201", "两分甲", "0"), eventModel(5, "5", "201", "两分乙", "0"),  // group 0 never merges
        eventModel(4, "1", "201", "罚球四", "8"), eventModel(3, "5", "201", "两分丙", "0"),
        eventModel(2, "1", "201", "罚球五", "8"),  // same group, not neighbours: apart
    });
    std::vector<std::string> texts;
    for (const auto& r : rows) texts.push_back(r->eventDescription());
    // A merged row joins its descriptions with line breaks in feed order, so the first event's
    // text is the first line.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"罚球一\n罚球二\n罚球三", "两分甲", "两分乙", "罚球四", "两分丙", "罚球五"}));
    EXPECT_EQ(rows[0]->autoId(), 9) << "the merged row keeps the first event's fields";
    for (const auto& r : rows) EXPECT_TRUE(r->isNeedTime());
}

TEST_F(EventsPageTest, FinishedGamesPageOldestFirstByAutoId) {
    struct Case {
        const char* sport;
        const char* path;
    };
    // Both sports run the same steps and differ in the path asked, the events dropped and the row
    // heights.
    for (const Case& c : {Case{"basketball", kBasketball}, Case{"football", kFootball}}) {
        SCOPED_TRACE(c.sport);
        // Answers and recorded requests of the previous sport are removed, since the request
        // counts below start from zero.
        loader->clear();
        loader->clearRequests();
        // Answers are used in the order queued: this one serves the first load and the next one
        // the pull for more. The second holds only a dropped event, so the pull must leave the row
        // count as it was.
        answer(c.path, eventsAnswer({event(1, "99"), event(2, "53"), event(3, "201"), event(4, "61")}, "21"));
        answer(c.path, eventsAnswer({event(5, "100")}, "21"));
        auto page = Page::initWithGameModel(gameModel("21", c.sport), {});
        show(page);
        auto sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), 1u);
        // The first request names a page and no autoId. The next one turns this round, carrying an
        // autoId and no pageIndex, so the whole bodies are compared to catch a stray key.
        EXPECT_EQ(body(sent[0]),
                  (Json{{"gameId", "5013"}, {"pageSize", "20"}, {"orderBy", "asc"}, {"pageIndex", "1"}}));
        const bool basketball = std::string(c.sport) == "basketball";
        // Event 99 is dropped in both sports, but 201 only in basketball. That leaves two rows of
        // the four events for basketball and three for football.
        EXPECT_EQ(rowIds(*page),
                  basketball ? (std::vector<std::string>{"53", "61"}) : (std::vector<std::string>{"53", "201", "61"}));
        // Stands in for the user's pull at the foot of the list. It needs the first answer to be
        // in already, because the autoId it sends comes from the last event received.
        page->loadMoreData();
        settle();
        sent = requestsTo(c.path);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(body(sent[1]), (Json{{"gameId", "5013"}, {"pageSize", "20"}, {"orderBy", "asc"}, {"autoId", "4"}}))
            << "the last event received, dropped or not";
        EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), basketball ? 2 : 3);
        // Heights of the finished mode.
        auto first = eventModel(1, "99");
        // An event 99 would be dropped on the way in, so it is put straight into the arrays. Both
        // are set because the page reads just the one of its sport.
        page->basketballDataArray = {first};
        page->footballDataArray = {first};
        page->tableView()->reloadData();
        EXPECT_EQ(page->heightForRowAtIndexPath(page->tableView().get(), IndexPath::forRow(0, 0)),
                  basketball ? 39.5 : 49);
        // Row 5 is past the single row held, and the page must answer with height 0 rather than
        // read beyond its array.
        EXPECT_EQ(page->heightForRowAtIndexPath(page->tableView().get(), IndexPath::forRow(5, 0)),
                  basketball ? std::optional<double>(0) : std::optional<double>(0));
    }
}

// However many answers in a row bring only events already held, each pull
// asks again after the last event held, and every event shows once.
TEST_F(EventsPageTest, AnswersRepeatingHeldEventsNeverEndTheFinishedPaging) {
    // Four answers are queued, one for the first load and one for each of three pulls. Only the
    // first and the last bring new events; the two between repeat events 1 and 2.
    answer(kBasketball, eventsAnswer({event(1, "5"), event(2, "6")}, "21"));
    answer(kBasketball, eventsAnswer({event(2, "6")}, "21"));
    answer(kBasketball, eventsAnswer({event(1, "5"), event(2, "6")}, "21"));
    answer(kBasketball, eventsAnswer({event(3, "7")}, "21"));
    auto page = Page::initWithGameModel(gameModel("21", "basketball"), {});
    show(page);
    // Each pull is settled before the next, so that its answer has been handled when the page
    // chooses the following autoId.
    for (int pulls = 0; pulls < 3; ++pulls) {
        page->loadMoreData();
        settle();
    }
    const auto sent = requestsTo(kBasketball);
    ASSERT_EQ(sent.size(), 4u) << "the third pull asks too";
    // Events 1 and 2 are still the only ones held when the third pull goes out, so it asks after 2
    // again. Its answer brings event 3, which becomes the third row.
    EXPECT_EQ(body(sent[3])["autoId"], "2");
    EXPECT_FALSE(page->atEnd());
    EXPECT_EQ(rowIds(*page), (std::vector<std::string>{"5", "6", "7"}));
}

TEST_F(EventsPageTest, FinishedGameWithOnlyDroppedEventsShowsTheTipAndNoFooter) {
    // The answer is not empty, yet 99, 201 and 100 are all dropped in basketball. The page must
    // judge by the rows left, not by the events received, when it chooses the tip over the loading
    // footer.
    answer(kBasketball, eventsAnswer({event(1, "99"), event(2, "201"), event(3, "100")}, "21"));
    auto page = Page::initWithGameModel(gameModel("22", "basketball"), {});
    show(page);
    EXPECT_TRUE(rowIds(*page).empty());
    EXPECT_TRUE(containsText(page->view(), kNoEvents));
    EXPECT_FALSE(containsText(page->view(), "正在加载内容..."));
}

TEST_F(EventsPageTest, AFailedFirstLoadOffersARetry) {
    struct Case {
        long code;
        const char* tip;
    };
    // Being offline has its own tip, which mentions the network settings. A time-out gets the
    // general load-failed text.
    for (const Case& c : {Case{kURLErrorNotConnectedToInternet, "您的手机网络不太顺畅\n请检查网络设置或点击重试"},
                          Case{kURLErrorTimedOut, "比赛内容加载失败了\n请点击重试"}}) {
        SCOPED_TRACE(c.code);
        loader->clear();
        loader->clearRequests();
        // The failure is queued ahead of the answer, so the first load fails and the retry
        // succeeds.
        fail(kFootball, c.code);
        answer(kFootball, eventsAnswer({event(1, "53")}, "21"));
        auto page = Page::initWithGameModel(gameModel("23", "football"), {});
        show(page);
        EXPECT_TRUE(containsText(page->view(), c.tip));
        page->ReStartRequest();
        settle();
        auto sent = requestsTo(kFootball);
        ASSERT_EQ(sent.size(), 2u);
        // Nothing was received before the failure, so the retry starts from page 1 again.
        EXPECT_EQ(body(sent[1])["pageIndex"], "1");
        EXPECT_EQ(rowIds(*page), (std::vector<std::string>{"53"}));
        EXPECT_FALSE(containsText(page->view(), c.tip));
    }
    // A refusal with no rows shows the load-failed view.
    loader->clear();
    // The request itself succeeds here, but the answer's code is "1" and it carries no data. The
    // page must treat that like a failed load.
    answer(kFootball, Json{{"code", "1"}, {"message", "busy"}});
    auto page = Page::initWithGameModel(gameModel("23", "football"), {});
    show(page);
    EXPECT_TRUE(containsText(page->view(), "比赛内容加载失败了\n请点击重试"));
}

TEST_F(EventsPageTest, LiveHeightsAndTheScrollListener) {
    struct Listener : KQGameDetailPageListener {
        std::vector<Point> offsets;
        void competitionEventDidScrollWithContentOffSet(Point p) override { offsets.push_back(p); }
    };
    auto listener = std::make_shared<Listener>();
    auto page = live("basketball", {eventModel(3, "99"), eventModel(2, "22"), eventModel(1, "5", "201", "")});
    // The live filter drops 99 in basketball, so the array is set directly to give that event a
    // row to measure.
    page->basketballDataArray = {eventModel(3, "99"), eventModel(2, "22"), eventModel(1, "5", "201", "")};
    // The event maker replaces an empty text with a default one, so the description can only be
    // emptied on the finished model.
    page->basketballDataArray[2]->setEventDescription("");
    // The heights follow the kind of event: 59.5 for 99, 39.5 for 22, and 59 for an ordinary event
    // with no text. No table is passed, so the live heights must not depend on one.
    EXPECT_EQ(page->heightForRowAtIndexPath(nullptr, IndexPath::forRow(0, 0)), 59.5);
    EXPECT_EQ(page->heightForRowAtIndexPath(nullptr, IndexPath::forRow(1, 0)), 39.5);
    EXPECT_EQ(page->heightForRowAtIndexPath(nullptr, IndexPath::forRow(2, 0)), 59);
    page->setPageListener(listener);
    page->tableView()->setContentOffset(Point(0, 40));
    ASSERT_FALSE(listener->offsets.empty());
    // Only the last report is checked, because one change of offset may be reported more than
    // once.
    EXPECT_EQ(listener->offsets.back(), Point(0, 40));
}

}  // namespace
