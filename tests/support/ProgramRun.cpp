/*
 * Starts programs with fork and execv, gathers their output through one pipe, and looks up
 * processes in /proc. runScript writes the script with its bounds scaled, then hands it with a set
 * of options to runProgram, which blocks until the output closes, the program has been waited for
 * and the helper thread, if there is one, has returned. The process queries read /proc afresh on
 * each call, so an answer holds only for that moment.
 */
#include "tests/support/ProgramRun.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <regex>
#include <sstream>
#include <thread>

#include "platform/core/Files.h"

namespace kqtest {

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::function<void(int pid)>& alongside) {
    ProgramRun run;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return run;
    std::vector<std::string> all;
    all.push_back(program);
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so all must be complete before this loop and stay
    // untouched until execv. Building the list before the fork leaves the child only system calls
    // to make.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return run;
    }
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::dup2(fds[1], STDERR_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    std::thread beside;
    if (alongside) beside = std::thread([&alongside, pid] { alongside(static_cast<int>(pid)); });
    char buf[4096];
    // End of file comes only when every write end is closed. The parent's own was closed above,
    // but a descendant that keeps the output open keeps this loop reading after the program itself
    // has ended.
    for (;;) {
        ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0) {
            run.output.append(buf, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    int raw = 0;
    rusage usage{};
    while (::wait4(pid, &raw, 0, &usage) < 0 && errno == EINTR) {
    }
    if (beside.joinable()) beside.join();
    // A failed execv arrives here as 127, the child's own exit status; an end by signal gives -1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    // A program ended by a signal prints nothing of it itself: say which.
    if (WIFSIGNALED(raw))
        run.output += "\n[ended by signal " + std::to_string(WTERMSIG(raw)) + ": " + ::strsignal(WTERMSIG(raw)) + "]\n";
    run.peakKilobytes = usage.ru_maxrss;
    return run;
}

namespace {

struct ProcessEntry {
    std::string name;
    char state = '?';
    int parent = 0;
};

bool readStat(const std::string& pid, ProcessEntry& out) {
    // Read with the system's calls: a process that ends between the open and
    // the read fails the read (ESRCH), which a stream's buffer throws on.
    std::string text;
    const int fd = ::open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[512];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR))
        if (got > 0) text.append(buffer, static_cast<size_t>(got));
    ::close(fd);
    if (got < 0) return false;
    // The name may itself hold spaces and brackets, so it runs from the first '(' to the last ')'.
    // "42 (a) b) S 7" gives the name "a) b", state S and parent 7.
    const size_t open = text.find('('), close = text.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 > text.size()) return false;
    out.name = text.substr(open + 1, close - open - 1);
    std::istringstream(text.substr(close + 2)) >> out.state >> out.parent;
    return true;
}

}  // namespace

std::vector<int> descendantProcesses(int pid, const std::string& prefix) {
    std::map<int, ProcessEntry> all;
    if (DIR* proc = ::opendir("/proc")) {
        while (dirent* e = ::readdir(proc)) {
            const std::string id = e->d_name;
            ProcessEntry entry;
            if (id.find_first_not_of("0123456789") == std::string::npos && readStat(id, entry))
                all[std::stoi(id)] = entry;
        }
        ::closedir(proc);
    }
    std::vector<int> out;
    for (const auto& [id, entry] : all) {
        bool below = false;
        // The climb starts at the parent, so pid itself is not listed. If 30's parent is 20 and
        // 20's is 10, asking for 10 finds both. Entries are read one by one while processes come
        // and go, so the hop limit ends a climb whose links form a ring.
        for (int up = entry.parent, hops = 0; up > 1 && hops < 64 && !below; ++hops) {
            below = up == pid;
            auto it = all.find(up);
            up = it == all.end() ? 0 : it->second.parent;
        }
        if (below && entry.name.rfind(prefix, 0) == 0 && entry.state != 'Z') out.push_back(id);
    }
    return out;
}

int closedLoopbackPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    // Binding to port 0 lets the system choose a free port, and getsockname reads which one. The
    // socket is never set listening; port 1 is the answer when a step fails.
    const bool bound = s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                       ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &length) == 0;
    if (s >= 0) ::close(s);
    return bound ? ntohs(a.sin_port) : 1;
}

bool processRuns(int pid) {
    ProcessEntry entry;
    return readStat(std::to_string(pid), entry) && entry.state != 'Z' && entry.state != 'X';
}

std::string scaledBounds(const std::string& script, int scale) {
    if (scale == 1) return script;
    static const std::regex within(R"re(WITHIN ([0-9]+(\.[0-9]+)?))re");
    std::string out;
    auto last = script.cbegin();
    // last marks the end of the text already copied, so what lies between bounds passes through
    // unchanged. At scale 4, "WITHIN 2.5" becomes "WITHIN 10".
    for (std::sregex_iterator it(script.begin(), script.end(), within), end; it != end; ++it) {
        out.append(last, (*it)[0].first);
        std::ostringstream bound;
        bound << std::stod((*it)[1].str()) * scale;
        out += "WITHIN " + bound.str();
        last = (*it)[0].second;
    }
    out.append(last, script.cend());
    return out;
}

int scriptBoundScale() { return KQ_SCRIPT_BOUND_SCALE; }

ProgramRun runScript(const std::string& program, const std::string& dir, const std::string& script,
                     std::vector<std::string> args) {
    const std::string file = dir + "/s.txt";
    // When the script cannot be written the program is not started: the status stays -1 and the
    // output says why.
    if (!platform::writeFileAtomic(file, scaledBounds(script, scriptBoundScale()))) {
        ProgramRun failed;
        failed.output = "cannot write " + file;
        return failed;
    }
    args.insert(args.begin(), "--headless");
    args.push_back("--data-dir");
    args.push_back(dir + "/data");
    args.push_back("--script");
    args.push_back(file);
    return runProgram(program, args);
}

}  // namespace kqtest
