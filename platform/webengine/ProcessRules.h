#pragma once
// The web engine's processes and the program's pages they hold, and what
// ends past their bound, apart from the engine (no engine header here: the
// engine's glue tells what happened and carries out the answer; the tests
// tell and ask directly).
//
// Each page the program shows has web processes of its own, never shared
// with another of its pages: the one its document is in, and, while it
// goes to another site, the one the engine starts for that navigation
// (which the engine keeps, holding nothing, when the navigation is replaced
// before it arrives). Each web process tells which pages it holds as one
// comes or goes, from its start (the program's web process extension). The
// engine keeps one more, a spare that holds no page yet.
//
// - The bound on web processes: past it, as a process starts or tells, the processes
//   that hold no page end first: those that held one before (left by a
//   navigation replaced before it arrived), then the others (the spare, one
//   just started), each the one holding the most memory first (of two
//   alike, the one running longer), not one that only just started; then,
//   as a process tells it holds a page, the page whose processes are
//   the most (the one going to another site has two) loses its own, a page
//   in view before a page out of sight, of two alike the one holding the
//   most memory: so a page out of sight keeps its process, and what a
//   person typed in it, while a page in view can give way.
// - A process that held a page and holds none now (left by a navigation
//   replaced before it arrived) ends at once.
// - A page for whose navigations more web processes came to hold it since
//   one last arrived than the bound allows loses its own, wherever it stands.
// - Once nothing has moved for a while and no page is on its way to a new
//   document, the processes that hold no page end but the newest (the
//   spare); with no page at all, every one ends.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {

class WebProcessRules {
public:
    // A page, as the engine names it to its web processes.
    using PageId = uint64_t;

    // A web process running now, and its resident bytes.
    struct Running {
        int id = 0;
        size_t memory = 0;
    };
    // The processes running now and the program's pages (those in view among
    // them), as the glue sees them at the moment of asking.
    struct Now {
        std::vector<Running> running;
        std::vector<PageId> pages;
        std::vector<PageId> inView;
    };
    // What to end: processes that hold no page, and pages that lose their
    // own (each fails as when its web process ends); `why` for the log.
    struct Ending {
        std::vector<int> processes;
        std::vector<PageId> pages;
        std::string why;
        bool empty() const { return processes.empty() && pages.empty(); }
    };

    // The bound on web processes (0: none).
    void setMaxProcesses(size_t most) { most_ = most; }

    // A web process is starting (not running yet, perhaps not listed for a
    // while): it counts from now. Past the bound, what holds no page ends.
    Ending starting(const Now& now);
    // A web process tells the pages it holds now (none as it starts).
    Ending told(int process, const std::vector<PageId>& pages, const Now& now);
    // A page's main frame is on its way to a new document.
    void loadStarted(PageId page);
    // A page's new document arrived: the processes started for its
    // navigations count afresh.
    void committed(PageId page);
    // A page's load failed or finished.
    void loadEnded(PageId page);
    // A page's web process ended (or the page went): what counted for it
    // counts afresh.
    void pageEnded(PageId page);
    // Nothing has moved for a while.
    Ending quiet(const Now& now);

    // The web processes started for a page's navigations since one last
    // arrived.
    size_t startedFor(PageId page) const;

private:
    struct Process {
        // The pages it holds now.
        std::vector<PageId> pages;
        // It held a page once (one that holds none now was left by a
        // navigation replaced before it arrived).
        bool held = false;
        // It told (the pages it holds, none as it starts).
        bool told = false;
        // When it was first seen (the newest has the highest).
        uint64_t seen = 0;
    };
    // The table as `now` shows it: processes gone are forgotten, those new
    // are added holding nothing.
    void update(const Now& now);
    // Past the bound, `starting` (0 or 1) as one starts: what ends
    // (`pages`: pages too, not only what holds no page), `keep` aside.
    Ending pastTheBound(const Now& now, const std::set<PageId>& ending, size_t starting, bool pages,
                        int keep = 0) const;
    // A process that never told is gone or ending.
    void untoldGone();
    // What was answered is ending: not counted again while it still runs.
    Ending answered(Ending ending);

    size_t most_ = 0;
    std::map<int, Process> processes_;
    std::map<PageId, size_t> started_;
    std::set<PageId> onItsWay_;
    // Processes answered to end, and pages whose web process is ending.
    std::set<int> ending_;
    std::set<PageId> endingPages_;
    uint64_t seen_ = 0;
    // Processes started that have not told yet (some not listed yet).
    size_t untold_ = 0;
};

// The engine's web processes running now: the program's descendants
// (within three generations) named WPEWebProcess, and their resident bytes,
// read from /proc at the moment of asking.
std::vector<WebProcessRules::Running> runningWebProcesses();

}  // namespace platform
