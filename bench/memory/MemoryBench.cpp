// The program's memory over a tour of every tab and the screens they open,
// repeated: the program kelvo runs headless against the local service (with
// its sample video and its forum page) through `tour.txt` ROUNDS times, and
// its resident size is read every few seconds. The table gives, at the end
// of each round, the program's resident size, its anonymous part (the heap,
// the pictures' pixels, the threads' stacks) and the web engine's processes;
// the last line the growth from the end of the first round to the end of
// the last; then the resident size at minutes 1, 5, 10, 15, 30 and 45 of
// the tour and at its end, and the growth from the 15th minute. With
// --window the program opens its window on $DISPLAY (an X server such as
// Xvfb) instead of running headless, as a person sees it; --tour runs
// another round's steps in place of tour.txt.
//
//   bench_memory [--rounds N] [--window] [--tour FILE] [--program PATH] [--keep DIR] [--samples FILE]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"

namespace {

// A field of /proc/PID/status in kB (VmRSS, RssAnon), 0 when unreadable.
long statusKilobytes(int pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return 0;
}

double monotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

struct Sample {
    double time;  // the program's monotonic clock, as the frame record's
    long rss, anon, web;
};

// The time of each step of the frame record (KQ_FRAME_LOG), by script line.
std::vector<std::pair<int, double>> stepTimes(const std::string& record) {
    std::vector<std::pair<int, double>> out;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string kind, where;
        double time = 0;
        if (!(words >> kind >> time >> where) || kind != "step") continue;
        const auto colon = where.rfind(':');
        if (colon != std::string::npos) out.emplace_back(std::atoi(where.c_str() + colon + 1), time);
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 5;
    bool window = false;
    std::string program = KQ_KELVO_PROGRAM, tour = KQ_TOUR_FILE, keep, samplesFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) rounds = std::max(1, std::atoi(argv[++i]));
        else if (a == "--window") window = true;
        else if (a == "--tour" && i + 1 < argc) tour = argv[++i];
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else if (a == "--samples" && i + 1 < argc) samplesFile = argv[++i];
        else {
            std::cerr << "usage: bench_memory [--rounds N] [--window] [--tour FILE] [--program PATH] [--keep DIR] "
                         "[--samples FILE]\n";
            return 2;
        }
    }
    if (window && !std::getenv("DISPLAY")) {
        std::cerr << "bench_memory: --window needs an X display ($DISPLAY), e.g. Xvfb\n";
        return 2;
    }
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    namespace fs = std::filesystem;
    const std::string round = platform::readFile(tour).value_or("");
    if (round.empty()) {
        std::cerr << "bench_memory: no tour in " << tour << "\n";
        return 2;
    }

    auto service = kqtest::startService(true);
    if (!service) {
        std::cerr << "bench_memory: the local service did not start\n";
        return 1;
    }
    const std::string dir = keep.empty()
                                ? (fs::temp_directory_path() / ("bench-memory-" + std::to_string(::getpid()))).string()
                                : keep;
    fs::remove_all(dir + "/data");
    fs::create_directories(dir + "/data");
    const std::string settings = dir + "/settings.json";
    service->writeProgramSettings(settings);
    platform::Json values =
        platform::jsonParse(platform::readFile(settings).value_or("{}")).value_or(platform::Json::object());
    // The forum and the mobile site are the service's own pages.
    values["discovery.forumUrl"] = service->host() + "/static/bbs/63";
    values["share.mobileSite"] = service->host() + "/static/m";
    platform::writeFileAtomic(settings, values.dump());

    // A first start (the guidance, the sport), the sample user logged in
    // from the personal tab, then the tour's rounds.
    std::string script =
        "expect \"暂不注册,马上使用 >\" WITHIN 20\ntap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
        "expect \"赛事\" WITHIN 10\nwait 3\n"
        "tap 328,645\nexpect \"登录/注册\" WITHIN 10\nwait 2\ntap \"登录/注册\"\nexpect \"账号登录\" WITHIN 10\n"
        // The account login's icon above its title.
        "tap 79,525\nexpect \"忘记密码?\" WITHIN 10\n"
        "tap \"手机号码\"\ntype \"13800138000\"\ntap \"密码\"\ntype \"samplepw1\"\ntap \"登 录\"\n"
        "expect-not \"忘记密码?\" WITHIN 10\nwait 3\ntap 47,645\nwait 2\n";
    auto lineCount = [](const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); };
    std::vector<int> roundLines;  // each round's first line; the last entry is the `quit`
    for (int r = 0; r < rounds; ++r) {
        roundLines.push_back(lineCount(script) + 1);
        script += "wait 0\n" + round;
        if (!round.empty() && round.back() != '\n') script += "\n";
    }
    roundLines.push_back(lineCount(script) + 1);
    script += "quit\n";
    const std::string scriptFile = dir + "/tour-script.txt";
    platform::writeFileAtomic(scriptFile, script);
    const std::string record = dir + "/tour.frames";
    fs::remove(record);
    ::setenv("KQ_FRAME_LOG", record.c_str(), 1);

    std::mutex mutex;
    std::vector<Sample> samples;
    std::vector<std::string> args = {"--api-base", service->baseUrl(), "--log-base", service->logBaseUrl(),
                                     "--settings", settings,           "--data-dir", dir + "/data",
                                     "--script",   scriptFile};
    if (!window) args.insert(args.begin(), "--headless");
    auto run = kqtest::runProgram(program, args, [&](int pid) {
        while (kqtest::processRuns(pid)) {
            long web = 0;
            for (const char* name : {"WPEWebProcess", "WPENetworkProce"})
                for (int child : kqtest::descendantProcesses(pid, name)) web += statusKilobytes(child, "VmRSS");
            Sample s{monotonicSeconds(), statusKilobytes(pid, "VmRSS"), statusKilobytes(pid, "RssAnon"), web};
            if (s.rss > 0) {
                std::lock_guard<std::mutex> lock(mutex);
                samples.push_back(s);
            }
            for (int i = 0; i < 20 && kqtest::processRuns(pid); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ::unsetenv("KQ_FRAME_LOG");
    if (run.status != 0)
        std::fprintf(stderr, "bench_memory: the tour failed (status %d):\n%s\n", run.status, run.output.c_str());

    const auto steps = stepTimes(record);
    auto timeOfLine = [&](int line) -> double {
        for (const auto& [l, t] : steps)
            if (l == line) return t;
        return -1;
    };
    // The last sample taken before `time`.
    auto sampleBefore = [&](double time) -> const Sample* {
        const Sample* found = nullptr;
        for (const auto& s : samples)
            if (s.time <= time) found = &s;
        return found;
    };
    if (!samplesFile.empty()) {
        std::ofstream out(samplesFile);
        const double t0 = samples.empty() ? 0 : samples.front().time;
        for (const auto& s : samples) out << (s.time - t0) << " " << s.rss << " " << s.anon << " " << s.web << "\n";
    }
    const double start = timeOfLine(roundLines.front());
    std::printf("| round | minutes | program resident MB | of which anonymous MB | web processes MB |\n");
    std::printf("| --- | --- | --- | --- | --- |\n");
    const Sample* first = nullptr;
    const Sample* last = nullptr;
    if (const Sample* s = sampleBefore(start))
        std::printf("| start | %.1f | %.0f | %.0f | %.0f |\n", 0.0, s->rss / 1024.0, s->anon / 1024.0, s->web / 1024.0);
    for (size_t r = 1; r < roundLines.size(); ++r) {
        const double end = timeOfLine(roundLines[r]);
        if (end < 0) break;
        const Sample* s = sampleBefore(end);
        if (!s) continue;
        std::printf("| %zu | %.1f | %.0f | %.0f | %.0f |\n", r, (end - start) / 60, s->rss / 1024.0, s->anon / 1024.0,
                    s->web / 1024.0);
        if (!first) first = s;
        last = s;
    }
    if (first && last)
        std::printf("\ngrowth from the end of the first round to the end of the last: %+.0f MB (anonymous %+.0f MB)\n",
                    (last->rss - first->rss) / 1024.0, (last->anon - first->anon) / 1024.0);
    // The minutes the goal is stated in: from the tour's start.
    if (start >= 0 && !samples.empty()) {
        std::printf(
            "\n| minutes | 1 | 5 | 10 | 15 | 30 | 45 | end |\n| --- | --- | --- | --- | --- | --- | --- | --- |\n|"
            " resident MB |");
        // The end: the last round's end (the `quit`), else the last sample.
        const double quitTime = timeOfLine(roundLines.back());
        const Sample* tourEnd = quitTime >= 0 ? sampleBefore(quitTime) : &samples.back();
        if (!tourEnd) tourEnd = &samples.back();
        const double end = tourEnd->time;
        const Sample* at15 = nullptr;
        for (int minute : {1, 5, 10, 15, 30, 45}) {
            const Sample* s = start + minute * 60 <= end ? sampleBefore(start + minute * 60) : nullptr;
            if (minute == 15) at15 = s;
            if (s) std::printf(" %.0f |", s->rss / 1024.0);
            else std::printf(" |");
        }
        std::printf(" %.0f (%.1f min) |\n", tourEnd->rss / 1024.0, (end - start) / 60);
        if (at15) std::printf("the end against the 15th minute: %+.0f MB\n", (tourEnd->rss - at15->rss) / 1024.0);
    }
    std::printf("load average (/proc/loadavg) at the end: %s",
                platform::readFile("/proc/loadavg").value_or("?\n").c_str());
    if (keep.empty()) fs::remove_all(dir);
    return run.status == 0 ? 0 : 1;
}
