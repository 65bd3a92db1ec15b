// The live event poller on the virtual clock: when it polls, what it asks,
// how it sorts events the live picture has and has not reached, and how it
// goes on after failures, bad answers and an end from its own callback.

#include <set>

#include "api/models/KQCompetitionModel.h"
#include "api/models/KQGameEventDescripsModel.h"
#include "game_events/KQGetAppGameEventDescripsEngine.h"
#include "platform/ui/ViewController.h"
#include "shell/KQShellScreens.h"
#include "tests/game_events/EventsTestSupport.h"

using namespace platform;
using namespace eventstest;
using Engine = KQGetAppGameEventDescripsEngine;

namespace {

// The poller uses this one path for football and other sports as well as basketball, unlike the
// finished pages.
constexpr const char* kPoll = "QueryGameData/getAppGameEventDescrips";

// Keeps the engine's order, so comparing the result checks the sorting as well as the contents.
std::vector<int64_t> ids(const Engine::Events& events) {
    std::vector<int64_t> out;
    for (const auto& e : events) out.push_back(e->autoId());
    return out;
}

class PollerTest : public EventsTest {
protected:
    // What the two callbacks have told so far. The count and the states add up over the polls,
    // while the three lists hold only what the latest event call passed.
    struct Seen {
        int eventCalls = 0;
        std::vector<int64_t> total, increase, future;
        std::vector<std::string> states;
    };

    // Builds an engine whose callbacks write to a new record. They hold that record themselves
    // rather than the fixture, so an engine from an earlier loop round can't write into the record
    // of the present one.
    std::shared_ptr<Engine> make(const std::string& status, const std::string& sport = "basketball") {
        seen = std::make_shared<Seen>();
        auto s = seen;
        auto engine = Engine::initWithCompetitionModel(
            gameModel(status, sport), [s](const Engine::Events& t, const Engine::Events& i, const Engine::Events& f) {
                ++s->eventCalls;
                s->total = ids(t);
                s->increase = ids(i);
                s->future = ids(f);
            });
        engine->setNodeDurationHandler(
            [s](const Engine::Events&, const std::string& state) { s->states.push_back(state); });
        return engine;
    }

    // The live player says which events its picture has reached.
    void attachPlayer(const std::shared_ptr<Engine>& engine) {
        reached = std::make_shared<std::set<int64_t>>();
        auto r = reached;
        // The hook is set on the shell, not on the engine, and shares the set with the test.
        // Adding an id to reached between two polls is enough to let the picture catch up.
        KQShellScreens::eventShouldDisplay() = [r](const std::shared_ptr<KQGameEventDescripsModel>& e,
                                                   const KQShellScreens::Screen& player) {
            return player && r->count(e->autoId()) > 0;
        };
        // A plain view controller will do as the player, because the hook only checks that there
        // is one. Without it the hook would answer false for each event.
        engine->setMovieView(std::make_shared<ViewController>());
    }

    std::shared_ptr<Seen> seen;
    std::shared_ptr<std::set<int64_t>> reached;
};

TEST_F(PollerTest, StartsOnlyForALiveGame) {
    for (const char* state : {"1", "2", "21", "22", "23", ""}) {
        SCOPED_TRACE(state);
        loader->clearRequests();
        auto engine = make(state);
        engine->startAppEventDescripsRefresh();
        // Twenty seconds is twice the longest interval tested here, so a poll that was wrongly
        // scheduled would have been sent by now.
        advance(20);
        EXPECT_FALSE(engine->isRunning());
        EXPECT_TRUE(requestsTo(kPoll).empty());
        EXPECT_EQ(seen->eventCalls, 0);
        EXPECT_TRUE(seen->states.empty());
    }
    // A null game and a null callback must be accepted, and a start then leaves the poller
    // stopped.
    auto none = Engine::initWithCompetitionModel(nullptr, nullptr);
    none->startAppEventDescripsRefresh();
    EXPECT_FALSE(none->isRunning());
}

TEST_F(PollerTest, FirstRequestOneIntervalAfterTheStartAndEveryIntervalAfterAnAnswer) {
    struct Case {
        const char* sport;
        double interval;
    };
    // Football and basketball poll every 3 seconds and another sport every 10.
    for (const Case& c : {Case{"football", 3.0}, Case{"basketball", 3.0}, Case{"other", 10.0}}) {
        SCOPED_TRACE(c.sport);
        loader->clear();
        loader->clearRequests();
        answer(kPoll, eventsAnswer({}));
        auto engine = make("11", c.sport);
        engine->startAppEventDescripsRefresh();
        EXPECT_TRUE(engine->isRunning());
        // Stopping a tenth of a second short shows that the start itself sends nothing. The step
        // after it completes the interval exactly.
        advance(c.interval - 0.1);
        EXPECT_TRUE(requestsTo(kPoll).empty());
        advance(0.1);
        auto sent = requestsTo(kPoll);
        ASSERT_EQ(sent.size(), 1u);
        const Json params = body(sent[0]);
        // The first poll has seen no event, so its cursor is "0". Newest first with a page of 100
        // differs from the finished page's request, which is oldest first with 20.
        EXPECT_EQ(
            params,
            (Json{{"gameId", "5013"}, {"pageSize", "100"}, {"pageIndex", "1"}, {"autoId", "0"}, {"orderBy", "desc"}}));
        advance(c.interval);
        EXPECT_EQ(requestsTo(kPoll).size(), 2u);
        // A second start while running changes nothing.
        engine->startAppEventDescripsRefresh();
        advance(c.interval);
        // Three requests and not four: the second start did not add a timer beside the one
        // running.
        EXPECT_EQ(requestsTo(kPoll).size(), 3u);
        EXPECT_EQ(engine->appEventDescripsRefreshInterval(), c.interval);
        // Ends this round's polling so that it can't add requests to the next round's count.
        engine->endAppEventDescripsRefresh();
    }
}

TEST_F(PollerTest, WithNoPlayerEveryEventIsDueAtOnceNewestFirst) {
    answer(kPoll, eventsAnswer({event(12, "5"), event(11, "6")}));
    answer(kPoll, eventsAnswer({}));
    answer(kPoll, eventsAnswer({event(14, "1"), event(13, "9")}));
    // The live player is asked even with none attached, and answers "due".
    auto asked = std::make_shared<std::vector<int64_t>>();
    // Records the events it is asked about with no player and calls them due. Had a player been
    // passed, nothing would be recorded and the event would be held back.
    KQShellScreens::eventShouldDisplay() = [asked](const std::shared_ptr<KQGameEventDescripsModel>& e,
                                                   const KQShellScreens::Screen& player) {
        if (!player) asked->push_back(e->autoId());
        return !player;
    };
    auto engine = make("13");
    engine->startAppEventDescripsRefresh();
    advance(3);
    EXPECT_EQ(seen->total, (std::vector<int64_t>{12, 11}));
    EXPECT_EQ(seen->increase, (std::vector<int64_t>{12, 11}));
    EXPECT_TRUE(seen->future.empty());
    EXPECT_EQ(seen->states, (std::vector<std::string>{"13"}));
    advance(3);  // nothing new: only the state
    EXPECT_EQ(seen->eventCalls, 1);
    // The cursor has moved to 12, the highest autoId of the first answer, so the service can leave
    // out what was already sent.
    EXPECT_EQ(body(requestsTo(kPoll)[1])["autoId"], "12");
    advance(3);
    EXPECT_EQ(seen->eventCalls, 2);
    // New events go in front of the old ones: total holds all four, while increase holds just the
    // two of this poll.
    EXPECT_EQ(seen->total, (std::vector<int64_t>{14, 13, 12, 11}));
    EXPECT_EQ(seen->increase, (std::vector<int64_t>{14, 13}));
    EXPECT_EQ(ids(engine->totalAviableEventArray()), (std::vector<int64_t>{14, 13, 12, 11}));
    // Within an answer the events are asked about oldest first, although the answer lists them
    // newest first. Events already due are not asked about again.
    EXPECT_EQ(*asked, (std::vector<int64_t>{11, 12, 13, 14})) << "each event asked once, with no player";
}

TEST_F(PollerTest, EventsAheadOfThePictureWaitAndTheCursorTakesTheNewestAnyway) {
    answer(kPoll, eventsAnswer({event(22, "5"), event(21, "6"), event(20, "1")}));
    answer(kPoll, eventsAnswer({}));
    auto engine = make("13");
    attachPlayer(engine);
    // The picture has reached only the oldest of the three events, so 20 is due and 22 and 21
    // wait.
    reached->insert(20);
    engine->startAppEventDescripsRefresh();
    advance(3);
    EXPECT_EQ(seen->eventCalls, 1);
    EXPECT_EQ(seen->total, (std::vector<int64_t>{20}));
    EXPECT_EQ(seen->increase, (std::vector<int64_t>{20}));
    EXPECT_EQ(seen->future, (std::vector<int64_t>{22, 21}));
    // The cursor counts events received, not events shown. If it stayed at 20, the next poll would
    // ask for 21 and 22 again.
    EXPECT_EQ(engine->appEventDescripsAutoId, 22);

    // The picture reaches 21: the next poll moves it before asking.
    reached->insert(21);
    advance(3);
    EXPECT_EQ(body(requestsTo(kPoll)[1])["autoId"], "22");
    // The second answer is empty, so this call comes only from event 21 leaving the waiting list.
    EXPECT_EQ(seen->eventCalls, 2);
    EXPECT_EQ(seen->total, (std::vector<int64_t>{21, 20}));
    EXPECT_EQ(seen->increase, (std::vector<int64_t>{21}));
    EXPECT_EQ(seen->future, (std::vector<int64_t>{22}));

    // Nothing reached and nothing new: the state only.
    advance(3);
    EXPECT_EQ(seen->eventCalls, 2);
    // Three polls give three states, although only two of them had events to tell.
    EXPECT_EQ(seen->states.size(), 3u);
}

TEST_F(PollerTest, AllAheadStillCallsBackWithAnEmptyIncrease) {
    answer(kPoll, eventsAnswer({event(31, "5"), event(30, "6")}));
    auto engine = make("13");
    // The set of reached events stays empty, so both events must wait. The callback is still
    // needed, because future has changed.
    attachPlayer(engine);
    engine->startAppEventDescripsRefresh();
    advance(3);
    EXPECT_EQ(seen->eventCalls, 1);
    EXPECT_TRUE(seen->total.empty());
    EXPECT_TRUE(seen->increase.empty());
    EXPECT_EQ(seen->future, (std::vector<int64_t>{31, 30}));
}

TEST_F(PollerTest, AFailureAsksAgainFromTheSameCursorAndReportsNoState) {
    // Three polls take these in turn: an event, a time-out and an empty answer.
    answer(kPoll, eventsAnswer({event(40, "5")}));
    fail(kPoll, kURLErrorTimedOut);
    answer(kPoll, eventsAnswer({}));
    auto engine = make("13");
    engine->startAppEventDescripsRefresh();
    advance(3);
    advance(3);  // fails
    // A failed poll is told as an empty state, so a handler must not take each state it gets for a
    // real one.
    EXPECT_EQ(seen->states, (std::vector<std::string>{"13", ""}));
    EXPECT_EQ(seen->eventCalls, 1) << "a failure with nothing newly due tells only the state";
    advance(3);
    auto sent = requestsTo(kPoll);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(body(sent[1])["autoId"], "40");
    // The failure neither resets the cursor nor moves it: the polls before and after it both ask
    // from 40.
    EXPECT_EQ(body(sent[2])["autoId"], "40");
}

TEST_F(PollerTest, AnAnswerWithoutDataKeepsPolling) {
    // The three answers fail at different depths: a refusal with no data, data that is null, and a
    // Json string where an object is expected.
    for (const Json& bad :
         {Json{{"code", "1"}, {"message", "busy"}}, Json{{"code", "0"}, {"data", nullptr}}, Json("not an object")}) {
        SCOPED_TRACE(bad.dump());
        loader->clear();
        loader->clearRequests();
        answer(kPoll, bad);
        answer(kPoll, eventsAnswer({event(50, "5")}));
        auto engine = make("13");
        engine->startAppEventDescripsRefresh();
        advance(3);
        EXPECT_EQ(seen->eventCalls, 0);
        // Each of them is told like a failure, with an empty state and no event call. The next
        // poll still comes an interval later and delivers event 50.
        EXPECT_EQ(seen->states, (std::vector<std::string>{""}));
        advance(3);
        EXPECT_EQ(requestsTo(kPoll).size(), 2u);
        EXPECT_EQ(seen->total, (std::vector<int64_t>{50}));
        engine->endAppEventDescripsRefresh();
    }
}

TEST_F(PollerTest, AnEndFromTheStateCallbackLeavesNothingScheduled) {
    answer(kPoll, eventsAnswer({event(60, "100")}, "21"));
    auto engine = make("13");
    // The engine keeps this handler, so holding the engine strongly inside it would make a cycle
    // and neither would be freed.
    std::weak_ptr<Engine> weak = engine;
    // Takes the place of the recording handler from make, so no states are recorded in this test.
    engine->setNodeDurationHandler([weak](const Engine::Events&, const std::string& state) {
        if (state == "21" || state == "22" || state == "23")
            if (auto e = weak.lock()) e->endAppEventDescripsRefresh();
    });
    engine->startAppEventDescripsRefresh();
    advance(3);
    EXPECT_FALSE(engine->isRunning());
    // Thirty seconds is ten intervals. The end comes while the answer is still being handled, so
    // the poller must not schedule the next poll after the callback returns.
    advance(30);
    EXPECT_EQ(requestsTo(kPoll).size(), 1u);
}

TEST_F(PollerTest, AnAnswerAfterAnEndIsHandledButSchedulesNothing) {
    // The one-second delay leaves room for the end: the request goes out at 3 seconds, the end
    // comes at once, and the answer arrives at 4.
    answer(kPoll, eventsAnswer({event(70, "5")}), 1.0);
    auto engine = make("13");
    engine->startAppEventDescripsRefresh();
    advance(3);  // sent; the answer takes a second
    engine->endAppEventDescripsRefresh();
    advance(1);
    // Ending stops the schedule but does not cancel the request under way, so its event and state
    // are still told.
    EXPECT_EQ(seen->total, (std::vector<int64_t>{70}));
    EXPECT_EQ(seen->states.size(), 1u);
    advance(30);
    EXPECT_EQ(requestsTo(kPoll).size(), 1u);
    // A new start continues from the same cursor.
    engine->startAppEventDescripsRefresh();
    advance(3);
    ASSERT_EQ(requestsTo(kPoll).size(), 2u);
    // The late answer moved the cursor to 70, and neither the end nor the new start puts it back
    // to 0.
    EXPECT_EQ(body(requestsTo(kPoll)[1])["autoId"], "70");
}

}  // namespace
