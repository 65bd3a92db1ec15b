// The web engine's process rules on their own (no engine): the table of web
// processes and the pages each holds, as the processes tell it, and what
// ends past the bound on their number, as a process tells, and once
// nothing moves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/webengine/ProcessRules.h"

using namespace platform;

namespace {

using PageId = WebProcessRules::PageId;
using Ending = WebProcessRules::Ending;

// A web process running, its resident megabytes and the pages it holds;
// `left` when it held them and holds none now (a navigation replaced
// before it arrived).
struct Process {
    int id;
    size_t mb;
    std::vector<PageId> pages;
    bool left = false;
};

// The engine as the rules see it: processes running, each having told the
// pages it holds, and the program's pages.
struct Engine {
    WebProcessRules rules;
    WebProcessRules::Now now;

    explicit Engine(size_t most = 0) { rules.setMaxProcesses(most); }
    // A process starts (telling no page), then tells those it holds.
    Ending start(const Process& p) {
        now.running.push_back({p.id, p.mb << 20});
        for (PageId page : p.pages)
            if (std::find(now.pages.begin(), now.pages.end(), page) == now.pages.end()) now.pages.push_back(page);
        const Ending first = tell(p.id, {});
        if (p.pages.empty()) return first;
        const Ending held = tell(p.id, p.pages);
        return p.left ? tell(p.id, {}) : held;
    }
    // A process tells; those answered to end end.
    Ending tell(int id, const std::vector<PageId>& pages) {
        const Ending ending = rules.told(id, pages, now);
        for (int ended : ending.processes) gone(ended);
        return ending;
    }
    // A process ended: no longer running.
    void gone(int id) {
        now.running.erase(std::remove_if(now.running.begin(), now.running.end(),
                                         [&](const WebProcessRules::Running& r) { return r.id == id; }),
                          now.running.end());
    }
};

constexpr PageId kForum = 1, kHelp = 2, kThread = 3;

TEST(ProcessRulesTest, PastTheBoundWhatHoldsNoPageEndsFirstThenThePageWhoseProcessesAreTheMost) {
    struct Case {
        const char* what;
        size_t most;
        std::vector<Process> running;  // in the order they started
        std::vector<PageId> inView;
        std::vector<int> processes;
        std::vector<PageId> pages;
    };
    // The last told last, as it came to hold its page.
    const std::vector<Case> cases = {
        {"within the bound", 8, {{10, 190, {kForum}}, {12, 20, {}}, {11, 150, {kHelp}}}, {kHelp}, {}, {}},
        {"one past: the one holding no page with the most memory, not the page out of sight",
         3,
         {{10, 190, {kForum}}, {12, 20, {}}, {13, 60, {}}, {11, 150, {kHelp}}},
         {kHelp},
         {13},
         {}},
        {"of two holding no page alike, the one running longer",
         3,
         {{10, 190, {kForum}}, {12, 40, {}}, {13, 40, {}}, {11, 150, {kHelp}}},
         {kHelp},
         {12},
         {}},
        {"none holding no page: the page going to another site (two), not the page out of sight",
         2,
         {{10, 190, {kForum}}, {11, 150, {kHelp}}, {12, 30, {kHelp}}},
         {kHelp},
         {},
         {kHelp}},
        {"the same with the page going to another site out of sight",
         2,
         {{10, 190, {kForum}}, {11, 150, {kHelp}}, {12, 30, {kHelp}}},
         {kForum},
         {},
         {kHelp}},
        {"one process each: the page in view gives way, the page out of sight keeps its own",
         2,
         {{10, 190, {kForum}}, {11, 150, {kHelp}}, {12, 100, {kThread}}},
         {kHelp},
         {},
         {kHelp}},
        {"one process each, two in view: the one holding more memory",
         2,
         {{10, 190, {kForum}}, {11, 150, {kHelp}}, {12, 100, {kThread}}},
         {kHelp, kThread},
         {},
         {kHelp}},
        {"holding no page, then a page",
         2,
         {{10, 190, {kForum}}, {11, 150, {kHelp}}, {13, 20, {}}, {12, 30, {kHelp}}},
         {kHelp},
         {13},
         {kHelp}},
        {"a process that only just started, telling it holds no page: what holds no page, never a page",
         2,
         {{10, 190, {kForum}}, {11, 150, {kHelp}}, {12, 20, {}}, {13, 30, {}}},
         {kHelp},
         {12},
         {}},
        {"no bound", 0, {{10, 190, {kForum}}, {12, 20, {}}, {13, 60, {}}, {11, 150, {kHelp}}}, {kHelp}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        for (const Process& p : c.running) engine.start(p);
        engine.now.inView = c.inView;
        engine.rules.setMaxProcesses(c.most);
        const Process& last = c.running.back();
        const std::vector<PageId> told = last.left ? std::vector<PageId>{} : last.pages;
        const Ending ending = engine.rules.told(last.id, told, engine.now);
        EXPECT_EQ(ending.processes, c.processes);
        EXPECT_EQ(ending.pages, c.pages);
        EXPECT_EQ(ending.why.empty(), ending.empty()) << ending.why;
        // What was answered is not counted again while it still runs.
        const Ending again = engine.rules.told(last.id, told, engine.now);
        EXPECT_TRUE(again.empty()) << again.why;
    }
    // One left by its page (a navigation replaced before it arrived) ends
    // at once, whatever the bound.
    Engine left;
    left.start({10, 190, {kForum}});
    EXPECT_EQ(left.start({13, 20, {kHelp}, true}).processes, std::vector<int>{13});

    // As a process starts (not running yet): what holds no page ends, the
    // one holding the most memory first, and never a page (which page it is
    // for is not known yet).
    Engine engine;
    for (const Process& p :
         {Process{10, 190, {kForum}}, Process{11, 150, {kHelp}}, Process{12, 30, {}}, Process{13, 20, {}}})
        engine.start(p);
    engine.now.inView = {kHelp};
    engine.rules.setMaxProcesses(3);
    EXPECT_EQ(engine.rules.starting(engine.now).processes, (std::vector<int>{12, 13}));
    engine.rules.setMaxProcesses(2);
    EXPECT_TRUE(engine.rules.starting(engine.now).empty());

    // Processes started count before they are listed, until they tell.
    Engine later;
    for (const Process& p : {Process{10, 190, {kForum}}, Process{11, 150, {kHelp}}, Process{12, 30, {}}})
        later.start(p);
    later.rules.setMaxProcesses(4);
    EXPECT_TRUE(later.rules.starting(later.now).empty());
    EXPECT_EQ(later.rules.starting(later.now).processes, std::vector<int>{12});
    later.gone(12);
    // The two tell as they run: no more than the bound.
    EXPECT_TRUE(later.start({20, 20, {}}).empty());
    EXPECT_TRUE(later.start({21, 20, {}}).empty());
    // Another starts: one of them ends, the one running longer.
    EXPECT_EQ(later.rules.starting(later.now).processes, std::vector<int>{20});
}

// A page whose navigations keep starting processes (each replaced
// before it arrived) loses its own past the bound's worth since one
// arrived, wherever it stands; a page whose navigations arrive never does.
TEST(ProcessRulesTest, APageStartingMoreProcessesThanTheBoundSinceOneArrivedLosesItsOwn) {
    for (const bool inView : {true, false}) {
        SCOPED_TRACE(inView ? "in view" : "out of sight");
        Engine engine(8);
        engine.start({10, 190, {kForum}});
        engine.start({11, 150, {kHelp}});
        engine.now.inView = {inView ? kHelp : kForum};
        engine.rules.committed(kHelp);
        // Each navigation's process holds the page, then, replaced, none.
        Ending ending;
        int id = 20;
        for (int n = 1; n <= 9 && ending.pages.empty(); ++n, ++id) {
            engine.start({id, 30, {}});
            ending = engine.tell(id, {kHelp});
            // The engine keeps them; past the bound they end, holding nothing.
            if (ending.pages.empty()) engine.tell(id, {});
        }
        EXPECT_EQ(ending.pages, std::vector<PageId>{kHelp}) << "after " << id - 20;
        EXPECT_EQ(id - 20, 9);
        EXPECT_EQ(engine.rules.startedFor(kHelp), 9u);
        EXPECT_EQ(engine.rules.startedFor(kForum), 1u);
    }

    // Seven navigations to other sites every round, the last arriving:
    // eight rounds, and nothing but what holds no page ends.
    Engine engine(8);
    engine.start({10, 190, {kForum}});
    engine.start({11, 150, {kHelp}});
    engine.now.inView = {kHelp};
    engine.rules.committed(kForum);
    engine.rules.committed(kHelp);
    int id = 20, current = 11;
    for (int round = 0; round < 8; ++round) {
        for (int n = 0; n < 7; ++n, ++id) {
            engine.rules.loadStarted(kHelp);
            EXPECT_TRUE(engine.start({id, 30, {}}).pages.empty());
            const Ending ending = engine.tell(id, {kHelp});
            EXPECT_TRUE(ending.pages.empty()) << ending.why;
            if (n < 6) engine.tell(id, {});
            EXPECT_TRUE(std::any_of(engine.now.running.begin(), engine.now.running.end(),
                                    [](const WebProcessRules::Running& r) { return r.id == 10; }))
                << "the forum's";
        }
        engine.rules.committed(kHelp);
        // The page's last process goes as its next one arrives.
        engine.tell(current, {});
        engine.gone(current);
        current = id - 1;
        EXPECT_LE(engine.now.running.size(), 8u);
    }
}

TEST(ProcessRulesTest, OnceNothingMovesWhatHoldsNoPageEndsButTheNewest) {
    Engine engine(8);
    engine.start({10, 190, {kForum}});
    engine.start({11, 60, {}});
    engine.start({12, 150, {kHelp}});
    engine.start({13, 30, {}});
    engine.now.inView = {kHelp};
    // A page on its way to a new document: nothing yet.
    engine.rules.loadStarted(kHelp);
    EXPECT_TRUE(engine.rules.quiet(engine.now).empty());
    engine.rules.committed(kHelp);
    // The page out of sight keeps its own; the spare (the newest) stays.
    Ending ending = engine.rules.quiet(engine.now);
    EXPECT_EQ(ending.processes, std::vector<int>{11});
    EXPECT_TRUE(ending.pages.empty());
    engine.gone(11);
    EXPECT_TRUE(engine.rules.quiet(engine.now).empty());

    // With no page left, every one ends.
    engine.now.pages.clear();
    engine.now.inView.clear();
    ending = engine.rules.quiet(engine.now);
    EXPECT_EQ(ending.processes, (std::vector<int>{10, 12, 13}));
    EXPECT_FALSE(ending.why.empty());
}

}  // namespace
