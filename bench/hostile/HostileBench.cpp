// The program against a hostile service: every answer (the start-up's and the
// games list's) is BYTES of {"code":"0","data":[{},{},...]}, within the
// bound of an answer's bytes but millions of values. Measured per run: the
// program's peak resident memory, start to exit, and the longest time the
// main thread was held up, from a script that dumps the view tree every
// 0.1 s while the answers arrive (the gap between two dumps less the 0.1 s
// wait).
//
//   bench_hostile [--runs N] [--bytes BYTES] [--program PATH] [--settings FILE]
//
// The local service runs in this process (no sample media); each run starts
// the program afresh (the guidance), with its own data folder.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr int kDumps = 40;  // 4 s of dumps from the start

double writtenAt(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec / 1e9;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    size_t bytes = 16000000;
    std::string program = KQ_KELVO_PROGRAM;
    std::string settings;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--bytes" && i + 1 < argc) bytes = static_cast<size_t>(std::strtoull(argv[++i], nullptr, 10));
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--settings" && i + 1 < argc) settings = argv[++i];
        else {
            std::cerr << "usage: bench_hostile [--runs N] [--bytes BYTES] [--program PATH] [--settings FILE]\n";
            return 2;
        }
    }
    std::vector<double> peaks, stalls;
    for (int r = 0; r < runs; ++r) {
        auto service = kqtest::startService();
        if (!service) return 1;
        service->setHugeAnswers(bytes, /*emptyObjects=*/true);
        std::string dir = kqtest::makeTempDir("bench-hostile");
        std::string script;
        for (int d = 0; d < kDumps; ++d) script += "dump " + dir + "/d" + std::to_string(d) + ".json\nwait 0.1\n";
        script +=
            "expect \"暂不注册,马上使用 >\" WITHIN 30\n"
            "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
            "expect \"比赛内容加载失败了\\n请点击重试\" WITHIN 60\n"
            "quit\n";
        std::vector<std::string> extra;
        if (!settings.empty()) extra = {"--settings", settings};
        auto run = kqtest::runAgainst(program, *service, dir, script, extra);
        double stall = 0;
        for (int d = 1; d < kDumps; ++d) {
            double a = writtenAt(dir + "/d" + std::to_string(d - 1) + ".json");
            double b = writtenAt(dir + "/d" + std::to_string(d) + ".json");
            if (a > 0 && b > 0) stall = std::max(stall, b - a - 0.1);
        }
        size_t answered = service->requests().size();
        std::printf(
            "run %d: status %d, peak resident memory %.0f MB, longest hold-up of the main thread %.0f ms, "
            "%zu requests answered with %zu bytes each\n",
            r + 1, run.status, run.peakKilobytes / 1024.0, stall * 1000, answered, bytes);
        if (run.status != 0) std::fputs(run.output.c_str(), stderr);
        peaks.push_back(run.peakKilobytes / 1024.0);
        stalls.push_back(stall * 1000);
    }
    std::printf("median of %d: peak resident memory %.0f MB, longest hold-up of the main thread %.0f ms\n", runs,
                median(peaks), median(stalls));
    return 0;
}
