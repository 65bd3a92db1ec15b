/*
 * Keeps a table of the web processes seen running and answers which of them, or which pages,
 * should give way; the caller does the actual ending. starting(), told() and quiet() each bring
 * the table in line with the caller's snapshot through update() before choosing, and pass what
 * they choose through answered(), which drops it from the table before it has really exited. The
 * load and page calls adjust only the per-page marks that later answers read. Nothing here locks,
 * so calls on one object must not overlap. runningWebProcesses() gathers the process list for such
 * a snapshot from /proc.
 */
#include "platform/webengine/ProcessRules.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

template <typename T>
bool contains(const std::vector<T>& items, T item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// A process's name and state from /proc/ID/stat ("pid (name) state ppid
// ..."; the name may hold blanks and brackets); false when it is gone.
bool readProcess(const std::string& id, std::string& name, char& state) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%s/stat", id.c_str());
    FILE* f = std::fopen(path, "re");
    if (!f) return false;
    // Zero-filled and read one byte short of its size, so the searches below always meet a
    // terminating null.
    char line[512] = {};
    const size_t n = std::fread(line, 1, sizeof line - 1, f);
    std::fclose(f);
    const char* open = std::strchr(line, '(');
    // The last bracket ends the name, as the name may hold one itself: "42 (a) b) S 1" gives the
    // name "a) b" and the state S.
    const char* close = std::strrchr(line, ')');
    if (!n || !open || !close || close < open) return false;
    name.assign(open + 1, close);
    return std::sscanf(close + 1, " %c", &state) == 1;
}

// The children of a process (of each of its threads), from /proc.
std::vector<std::string> childrenOf(const std::string& id) {
    std::vector<std::string> out;
    const std::string tasks = "/proc/" + id + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (!dir) return out;
    while (dirent* t = readdir(dir)) {
        // Skips "." and ".."; the other entries are thread ids.
        if (!std::isdigit(static_cast<unsigned char>(t->d_name[0]))) continue;
        FILE* f = std::fopen((tasks + "/" + t->d_name + "/children").c_str(), "re");
        // A thread may end between the listing and this open; the remaining ones are still read.
        if (!f) continue;
        char child[32];
        while (std::fscanf(f, "%31s", child) == 1) out.push_back(child);
        std::fclose(f);
    }
    closedir(dir);
    return out;
}

// A process's resident bytes, from /proc.
size_t residentBytes(int id) {
    size_t resident = 0;
    if (FILE* f = std::fopen(("/proc/" + std::to_string(id) + "/statm").c_str(), "re")) {
        unsigned long size = 0, pages = 0;
        // The second field counts pages: 2560 pages of 4096 bytes give 10485760. If the process is
        // gone the result stays 0.
        if (std::fscanf(f, "%lu %lu", &size, &pages) == 2)
            resident = pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
        std::fclose(f);
    }
    return resident;
}

size_t memoryOf(const WebProcessRules::Now& now, int process) {
    for (const auto& r : now.running)
        if (r.id == process) return r.memory;
    return 0;
}

}  // namespace

// Must run before any choice is made. Page marks are pruned here too, so a page missing from the
// snapshot loses its navigation count even without a pageEnded().
void WebProcessRules::update(const Now& now) {
    auto running = [&](int id) {
        return std::any_of(now.running.begin(), now.running.end(), [&](const Running& r) { return r.id == id; });
    };
    // An id leaves ending_ only once it is no longer running; from then on a new process given the
    // same id is counted like any other.
    for (auto it = ending_.begin(); it != ending_.end();) it = running(*it) ? std::next(it) : ending_.erase(it);
    for (auto it = processes_.begin(); it != processes_.end();) {
        if (running(it->first) && !ending_.count(it->first)) {
            ++it;
            continue;
        }
        if (!it->second.told) untoldGone();
        it = processes_.erase(it);
    }
    // The counter is raised before use, so the first process gets 1 and 0 stays below every real
    // value, which quiet() relies on.
    for (const auto& r : now.running)
        if (!processes_.count(r.id) && !ending_.count(r.id)) processes_[r.id].seen = ++seen_;
    for (auto it = started_.begin(); it != started_.end();)
        it = contains(now.pages, it->first) ? std::next(it) : started_.erase(it);
    for (auto it = onItsWay_.begin(); it != onItsWay_.end();)
        it = contains(now.pages, *it) ? std::next(it) : onItsWay_.erase(it);
    for (auto it = endingPages_.begin(); it != endingPages_.end();)
        it = contains(now.pages, *it) ? std::next(it) : endingPages_.erase(it);
}

// Stops at 0 because update() can add a process that no starting() announced; the unsigned count
// would otherwise wrap.
void WebProcessRules::untoldGone() {
    if (untold_) --untold_;
}

// Moves the chosen processes from processes_ to ending_, so that update() does not add them again
// while they are still listed. Chosen pages stay in endingPages_ until pageEnded() or until they
// leave the snapshot.
WebProcessRules::Ending WebProcessRules::answered(Ending ending) {
    for (int id : ending.processes) {
        ending_.insert(id);
        const auto it = processes_.find(id);
        if (it == processes_.end()) continue;
        if (!it->second.told) untoldGone();
        processes_.erase(it);
    }
    endingPages_.insert(ending.pages.begin(), ending.pages.end());
    return ending;
}

WebProcessRules::Ending WebProcessRules::told(int process, const std::vector<PageId>& pages, const Now& now) {
    Now with = now;
    // The teller may be missing from the list; adding it with 0 bytes keeps update() from treating
    // it as gone.
    if (std::none_of(with.running.begin(), with.running.end(), [&](const Running& r) { return r.id == process; }))
        with.running.push_back({process, 0});
    update(with);
    Ending out;
    // A late message from a process already answered to end changes nothing.
    if (ending_.count(process)) return out;
    Process& p = processes_[process];
    if (!p.told) untoldGone();
    p.told = true;
    for (PageId page : pages) {
        // Compares with what the process held at its last telling, so p.pages is replaced only
        // after this loop; repeating the same list does not raise the count.
        if (contains(p.pages, page) || !contains(now.pages, page)) continue;
        // A process newly holding the page: started for its navigation.
        const size_t started = ++started_[page];
        // With a bound of 3, the fourth process to take up the page before a commit gives started
        // = 4 and ends it.
        if (most_ && started > most_) {
            out.pages.push_back(page);
            out.why = std::to_string(started) +
                      " web processes started for a page's navigations since one last "
                      "arrived, past the bound of " +
                      std::to_string(most_) + ": its web process is ended";
        }
    }
    p.pages = pages;
    p.held = p.held || !pages.empty();
    // Pages just chosen above join those already ending, so their processes are not counted as
    // staying and the pages are not chosen twice.
    std::set<PageId> ending = endingPages_;
    ending.insert(out.pages.begin(), out.pages.end());
    // A process telling it holds no page has only just started, or has left
    // a page: pages are looked at once one tells it holds one.
    const bool fresh = !p.held && pages.empty();
    Ending past = pastTheBound(with, ending, 0, !pages.empty(), fresh ? process : 0);
    // One that held a page and holds none now serves nothing (a navigation
    // replaced before it arrived left it): it ends at once.
    if (p.held && pages.empty() && !contains(past.processes, process)) {
        past.processes.push_back(process);
        if (past.why.empty()) past.why = "a web process left by its page: ended";
    }
    out.processes = past.processes;
    out.pages.insert(out.pages.end(), past.pages.begin(), past.pages.end());
    if (out.why.empty()) out.why = past.why;
    return answered(out);
}

WebProcessRules::Ending WebProcessRules::starting(const Now& now) {
    update(now);
    // Raised after update(), which may lower it for processes that vanished without telling.
    ++untold_;
    return answered(pastTheBound(now, endingPages_, 1, false));
}

WebProcessRules::Ending WebProcessRules::pastTheBound(const Now& now, const std::set<PageId>& ending, size_t starting,
                                                      bool pages, int keep) const {
    Ending out;
    // The processes that stay: those of pages not ending.
    std::vector<int> staying;
    for (const auto& [id, p] : processes_) {
        // The emptiness check matters: all_of is true for an empty list, and a process without
        // pages would be taken as ending.
        const bool ends = !p.pages.empty() && std::all_of(p.pages.begin(), p.pages.end(),
                                                          [&](PageId page) { return ending.count(page) > 0; });
        if (!ends) staying.push_back(id);
    }
    // Those started that have not told and are not listed yet count too;
    // as one starts, one at least (it may be listed already, while one
    // ended has not gone yet).
    size_t untoldListed = 0;
    for (int id : staying) untoldListed += processes_.at(id).told ? 0 : 1;
    // With a bound of 3, three told processes staying and one announced but unlisted, this is 3 +
    // max(1, starting) = 4, an excess of 1. The comparison keeps the unsigned subtraction from
    // wrapping.
    const size_t count = staying.size() + std::max(untold_ > untoldListed ? untold_ - untoldListed : 0, starting);
    if (!most_ || count <= most_) return out;
    size_t excess = count - most_;
    const std::string past = std::to_string(count) + " web processes, past the bound of " + std::to_string(most_) +
                             ": ";
    // Those holding no page, those that held one first, then the one
    // holding the most memory; of two alike, the one running longer.
    std::vector<int> idle;
    for (int id : staying)
        if (processes_.at(id).pages.empty() && id != keep) idle.push_back(id);
    std::stable_sort(idle.begin(), idle.end(), [&](int a, int b) {
        const Process &pa = processes_.at(a), &pb = processes_.at(b);
        const size_t ma = memoryOf(now, a), mb = memoryOf(now, b);
        if (pa.held != pb.held) return pa.held;
        return ma != mb ? ma > mb : pa.seen < pb.seen;
    });
    for (size_t i = 0; i < idle.size() && excess; ++i, --excess) out.processes.push_back(idle[i]);
    if (!out.processes.empty()) out.why = past + "ended those holding no page";
    // When pages may not be touched, the count can remain past the bound until a process tells
    // that it holds a page.
    if (!excess || !pages) return out;
    // Then the pages, each with the processes it holds.
    struct Candidate {
        PageId page;
        size_t processes = 0, memory = 0;
        bool inView = false;
    };
    std::vector<Candidate> candidates;
    for (PageId page : now.pages) {
        if (ending.count(page)) continue;
        Candidate c{page};
        c.inView = contains(now.inView, page);
        for (int id : staying)
            if (contains(processes_.at(id).pages, page)) {
                ++c.processes;
                c.memory += memoryOf(now, id);
            }
        // A page without a staying process would free nothing.
        if (c.processes) candidates.push_back(c);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.processes != b.processes) return a.processes > b.processes;
        if (a.inView != b.inView) return a.inView;
        return a.memory > b.memory;
    });
    for (const Candidate& c : candidates) {
        if (!excess) break;
        out.pages.push_back(c.page);
        // A page with two processes can cover an excess of 1; the minimum stops it at 0 instead of
        // wrapping.
        excess -= std::min(excess, c.processes);
        // Each round overwrites the text, so the log names the last page chosen. The shift turns
        // bytes into MB: 157286400 gives 150.
        out.why = past + "the web process of the page holding " + std::to_string(c.processes) + " (" +
                  std::to_string(c.memory >> 20) + " MB" + (c.inView ? ", in view" : ", out of sight") + ") is ended";
    }
    return out;
}

void WebProcessRules::loadStarted(PageId page) { onItsWay_.insert(page); }

void WebProcessRules::committed(PageId page) {
    onItsWay_.erase(page);
    started_.erase(page);
}

// Leaves started_ alone, unlike committed(), so navigations that keep failing still add up towards
// the bound.
void WebProcessRules::loadEnded(PageId page) { onItsWay_.erase(page); }

// Clearing endingPages_ lets the page's next processes count as staying, and lets the page be
// chosen again.
void WebProcessRules::pageEnded(PageId page) {
    onItsWay_.erase(page);
    started_.erase(page);
    endingPages_.erase(page);
}

WebProcessRules::Ending WebProcessRules::quiet(const Now& now) {
    update(now);
    Ending out;
    if (now.pages.empty()) {
        for (const auto& [id, p] : processes_) out.processes.push_back(id);
        if (!out.processes.empty()) out.why = "no page left: the web processes are ended";
        return answered(out);
    }
    // A process holding nothing may be the one started for a navigation still under way.
    if (!onItsWay_.empty()) return out;
    // Those holding no page but the newest (the engine's spare).
    int newest = 0;
    // Of idle processes first seen as 2, 5 and 7, the one with 7 stays and the other two end.
    uint64_t newestSeen = 0;
    for (const auto& [id, p] : processes_)
        if (p.pages.empty() && p.seen > newestSeen) {
            newest = id;
            newestSeen = p.seen;
        }
    for (const auto& [id, p] : processes_)
        if (p.pages.empty() && id != newest) out.processes.push_back(id);
    // Built before answered() erases the chosen ones, so the total still includes them.
    if (!out.processes.empty())
        out.why = std::to_string(out.processes.size()) + " of " + std::to_string(processes_.size()) +
                  " web processes held no page: ended";
    return answered(out);
}

size_t WebProcessRules::startedFor(PageId page) const {
    const auto it = started_.find(page);
    return it == started_.end() ? 0 : it->second;
}

// A few files: the program's threads' lists of children and the children's
// states.
std::vector<WebProcessRules::Running> runningWebProcesses() {
    std::vector<WebProcessRules::Running> found;
    std::vector<std::string> level = childrenOf(std::to_string(getpid()));
    // Walks the process tree level by level, starting from the program's own children.
    for (int generation = 0; generation < 3 && !level.empty(); ++generation) {
        std::vector<std::string> next;
        for (const auto& id : level) {
            std::string name;
            char state = 0;
            // A zombie has exited and only waits to be reaped, so it is not counted as running.
            if (!readProcess(id, name, state) || state == 'Z') continue;
            // Both tests match the start of the name; the kernel cuts names to 15 characters,
            // hence the short form below. Neither kind is searched for children, while any other
            // process is, as it may be a launcher in between.
            if (name.rfind("WPEWebProcess", 0) == 0) {
                const int process = std::atoi(id.c_str());
                found.push_back({process, residentBytes(process)});
            } else if (name.rfind("WPENetworkProce", 0) != 0)
                for (auto& c : childrenOf(id)) next.push_back(std::move(c));
        }
        level.swap(next);
    }
    return found;
}

}  // namespace platform
