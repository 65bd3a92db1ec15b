// Start-up of the program: from the process's start to the games tab's first
// frame with its rows, headless, against the local service on loopback.
//
//   bench_startup [--runs N] [--program PATH] [--against PATH] [--expect TEXT] [--keep DIR]
//
// --against runs a second program (an earlier build, say) in turns with the
// first, each with its own data folder, so both see the same machine load;
// it reports the medians of each.
//
// The local service runs in this process (no sample media). A first run
// goes through the guidance, so the measured runs start as a returning user's
// do: on the tabs, with the kept data folder. Each measured run is
//
//   expect "TEXT" WITHIN 10     (a row of the games list: a team's name)
//   shot FILE.png
//   quit
//
// and its time is the snapshot file's modification time less the moment just
// before the process was started: an upper bound of the first frame with
// rows (it includes drawing that frame once more and writing the PNG, which
// the second figure, the same steps with a second shot, measures). The CPU
// time is the whole run's (user + system, through wait4), start-up to exit.

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"

namespace {

double nowSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double mtimeSeconds(const std::string& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return -1;
    return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

struct Run {
    int status = -1;
    double started = 0;  // wall seconds just before the fork
    double cpu = 0;      // user + system seconds of the whole run
    std::string output;
};

Run runProgram(const std::vector<std::string>& argsIn) {
    Run run;
    std::vector<std::string> args = argsIn;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int fds[2];
    if (::pipe(fds) != 0) return run;
    run.started = nowSeconds();
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::dup2(fds[1], 2);
        ::close(fds[0]);
        ::close(fds[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(fds[1]);
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) run.output.append(buf, static_cast<size_t>(n));
    ::close(fds[0]);
    int raw = 0;
    rusage usage{};
    ::wait4(pid, &raw, 0, &usage);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
              usage.ru_stime.tv_usec / 1e6;
    return run;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

bool writeText(const std::string& file, const std::string& text) {
    std::ofstream out(file);
    out << text;
    return static_cast<bool>(out);
}

struct Figures {
    std::vector<double> frame, cpu, shotCost;
};

void report(const std::string& label, int runs, const Figures& f) {
    std::printf(
        "%smedian of %d: first frame with rows by %.1f ms (less a shot: %.1f ms); CPU of the whole run "
        "%.1f ms\n",
        label.c_str(), runs, median(f.frame), median(f.frame) - median(f.shotCost), median(f.cpu));
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 10;
    std::vector<std::string> programs = {KQ_KELVO_PROGRAM};
    std::string expect = "雷霆";
    std::string keep;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--program" && i + 1 < argc) programs[0] = argv[++i];
        else if (a == "--against" && i + 1 < argc) programs.push_back(argv[++i]);
        else if (a == "--expect" && i + 1 < argc) expect = argv[++i];
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else {
            std::cerr << "usage: bench_startup [--runs N] [--program PATH] [--against PATH] [--expect TEXT] "
                         "[--keep DIR]\n";
            return 2;
        }
    }
    if (programs.size() > 2) {
        std::cerr << "bench_startup: one --against at most\n";
        return 2;
    }

    kqservice::LocalService::Options options;
    options.makeMedia = false;
    kqservice::LocalService service(options);
    if (!service.start()) return 1;

    namespace fs = std::filesystem;
    std::string dir = keep;
    if (dir.empty()) {
        char tmpl[] = "/tmp/kq-startup-XXXXXX";
        if (!::mkdtemp(tmpl)) return 1;
        dir = tmpl;
    }
    fs::create_directories(dir);
    auto command = [&](size_t p, const std::string& script) {
        return std::vector<std::string>{programs[p],  "--headless",
                                        "--api-base", service.baseUrl(),
                                        "--log-base", service.logBaseUrl(),
                                        "--data-dir", dir + "/data" + std::to_string(p),
                                        "--script",   script};
    };

    // The first start of each program: through the guidance and the sport
    // chooser to the tabs.
    writeText(dir + "/first.txt",
              "expect \"暂不注册,马上使用 >\" WITHIN 10\ntap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
              "expect \"" +
                  expect + "\" WITHIN 10\nwait 1\nquit\n");
    for (size_t p = 0; p < programs.size(); ++p) {
        Run first = runProgram(command(p, dir + "/first.txt"));
        if (first.status != 0) {
            std::cerr << "the first start of " << programs[p] << " failed:\n" << first.output;
            return 1;
        }
    }

    std::vector<Figures> figures(programs.size());
    for (int i = 0; i < runs; ++i) {
        for (size_t p = 0; p < programs.size(); ++p) {
            std::string tag = std::to_string(p) + "-" + std::to_string(i);
            std::string shot = dir + "/frame" + tag + ".png";
            std::string again = dir + "/again" + tag + ".png";
            writeText(dir + "/run.txt",
                      "expect \"" + expect + "\" WITHIN 10\nshot " + shot + "\nshot " + again + "\nquit\n");
            Run r = runProgram(command(p, dir + "/run.txt"));
            if (r.status != 0) {
                std::cerr << "run " << i << " of " << programs[p] << " failed:\n" << r.output;
                return 1;
            }
            double t = mtimeSeconds(shot) - r.started;
            double t2 = mtimeSeconds(again) - mtimeSeconds(shot);
            figures[p].frame.push_back(t * 1000);
            figures[p].shotCost.push_back(t2 * 1000);
            figures[p].cpu.push_back(r.cpu * 1000);
            std::printf("%srun %2d: first frame with rows by %6.1f ms (a shot costs %5.1f ms), CPU %6.1f ms\n",
                        programs.size() > 1 ? (p == 0 ? "program " : "against ") : "", i + 1, t * 1000, t2 * 1000,
                        r.cpu * 1000);
        }
    }
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) < 0) load[0] = -1;
    if (programs.size() == 1) {
        report("", runs, figures[0]);
    } else {
        report("program " + programs[0] + ": ", runs, figures[0]);
        report("against " + programs[1] + ": ", runs, figures[1]);
    }
    std::printf("load average %.1f\n", load[0]);
    if (keep.empty()) fs::remove_all(dir);
    return 0;
}
