// Frame times of journeys through the program's screens, as a person goes
// through them: the program kelvo runs headless against the local service
// (with its sample video) with the frame record on (KQ_FRAME_LOG), one run a
// journey, and the record is read back per screen.
//
//   bench_frames [--journeys DIR] [--only NAME] [--keep DIR] [--program PATH]
//
// A journey is an automation script (journeys/NAME.txt) split into screens
// by comment lines `# screen: NAME`; the step after a comment line `# still`
// (a `wait`) is the screen left alone. Each screen's frames are those drawn
// from its first step to the next screen's; the table gives their number,
// the median, the 99th percentile and the longest frame (CPU time of layout,
// drawing and upload), and the frames drawn a second while the screen was
// left alone; a row `program start` holds the frames the program drew
// before the journey's first screen (its start and first tab). Lines
// `# settings: {JSON}` add settings for the journey's run (the phone on
// mobile data, say). A first run goes through the guidance, so the journeys
// start as a returning user's, on the tabs. While the journey `live` runs,
// the service adds an event to the live game every 2 s.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "tests/service/LocalService.h"
#include "tests/support/EndToEnd.h"

namespace {

struct Screen {
    std::string name;
    int firstLine = 0;  // the first line of the script that belongs to it
    std::vector<int> stillLines;
};

struct Journey {
    std::string name, script;
    std::vector<Screen> screens;
    platform::Json settings = platform::Json::object();  // `# settings: {JSON}` lines, merged
};

Journey readJourney(const std::string& file) {
    Journey j;
    j.name = std::filesystem::path(file).stem().string();
    j.script = platform::readFile(file).value_or("");
    std::istringstream in(j.script);
    std::string line;
    bool still = false;
    for (int n = 1; std::getline(in, line); ++n) {
        if (line.rfind("# settings: ", 0) == 0) {
            if (auto more = platform::jsonParse(line.substr(12)); more && more->is_object()) j.settings.update(*more);
        } else if (line.rfind("# screen: ", 0) == 0) {
            j.screens.push_back({line.substr(10), n, {}});
        } else if (line == "# still") {
            still = true;
        } else if (still && !line.empty() && line[0] != '#') {
            if (!j.screens.empty()) j.screens.back().stillLines.push_back(n);
            still = false;
        }
    }
    return j;
}

struct Record {
    struct Step {
        double time;
        int line;
    };
    struct Frame {
        double time, ms;
    };
    std::vector<Step> steps;
    std::vector<Frame> frames;
};

Record readRecord(const std::string& file) {
    Record r;
    std::ifstream in(file);
    std::string kind;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        double time = 0;
        if (!(words >> kind >> time)) continue;
        if (kind == "frame") {
            std::string what;
            double layout = 0, draw = 0, upload = 0;
            if (words >> what >> layout >> draw >> upload) r.frames.push_back({time, layout + draw + upload});
        } else if (kind == "step") {
            std::string where;
            words >> where;
            auto colon = where.rfind(':');
            if (colon != std::string::npos) r.steps.push_back({time, std::atoi(where.c_str() + colon + 1)});
        }
    }
    return r;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(v.size())));
    return v[std::min(v.size() - 1, rank > 0 ? rank - 1 : 0)];
}

std::string loadAverage() { return platform::readFile("/proc/loadavg").value_or("?"); }

// A basketball event of game `gameId` as the service sends it, dated now.
std::string eventNow(const std::string& gameId, long long autoId, int home, int guest) {
    char when[40];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S.0", &local);
    platform::Json event = {{"id", autoId},
                            {"gameId", gameId},
                            {"eventId", "5"},
                            {"autoId", autoId},
                            {"competitionNode", "B2"},
                            {"eventTime", 900.0},
                            {"eventAbsoluteTime", when},
                            {"description", " 10号徐伟两分命中\n"},
                            {"playerATeamId", "201"},
                            {"playerAId", ""},
                            {"teamAScore", home},
                            {"teamBScore", guest},
                            {"teamScore", std::to_string(home) + ":" + std::to_string(guest)},
                            {"eventNodeTime", "60"},
                            {"gameEventId", std::to_string(autoId)},
                            {"sequenceNo", std::to_string(autoId % 1000)},
                            {"groupSequenceNo", "0"},
                            {"templateNameApp", "两分命中"},
                            {"templateScore", ""}};
    return event.dump();
}

}  // namespace

int main(int argc, char** argv) {
    std::string journeysDir = KQ_JOURNEYS_DIR, only, keep, program = KQ_KELVO_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--journeys" && i + 1 < argc) journeysDir = argv[++i];
        else if (a == "--only" && i + 1 < argc) only = argv[++i];
        else if (a == "--keep" && i + 1 < argc) keep = argv[++i];
        else if (a == "--program" && i + 1 < argc) program = argv[++i];
        else {
            std::cerr << "usage: bench_frames [--journeys DIR] [--only NAME] [--keep DIR] [--program PATH]\n";
            return 2;
        }
    }
    // The sample world's times are the service's (China's) local times.
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();

    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(journeysDir))
        if (e.path().extension() == ".txt") files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::cerr << "bench_frames: no journeys in " << journeysDir << "\n";
        return 2;
    }

    auto service = kqtest::startService(true);
    if (!service) {
        std::cerr << "bench_frames: the local service did not start\n";
        return 1;
    }
    std::string dir = keep.empty()
                          ? (fs::temp_directory_path() / ("bench-frames-" + std::to_string(::getpid()))).string()
                          : keep;
    fs::remove_all(dir + "/data");  // a first start, whatever a kept folder holds
    fs::create_directories(dir + "/data");
    const std::string settings = dir + "/settings.json";
    service->writeProgramSettings(settings);
    const platform::Json baseSettings =
        platform::jsonParse(platform::readFile(settings).value_or("{}")).value_or(platform::Json::object());
    const std::vector<std::string> extra = {"--settings", settings};

    // The first start: the guidance and the sport, then the tabs.
    ::unsetenv("KQ_FRAME_LOG");
    auto first = kqtest::runAgainst(program, *service, dir,
                                    "expect \"暂不注册,马上使用 >\" WITHIN 10\n"
                                    "tap \"暂不注册,马上使用 >\"\n" KQ_CHOOSE_FAVORITE_SPORT
                                    "expect \"赛事\" WITHIN 10\nwait 2\nquit\n",
                                    extra);
    if (first.status != 0) {
        std::cerr << "bench_frames: the first start failed:\n" << first.output;
        return 1;
    }

    std::printf("| journey | screen | frames | p50 ms | p99 ms | longest ms | still frames/s |\n");
    std::printf("| --- | --- | --- | --- | --- | --- | --- |\n");
    int failures = 0;
    std::vector<std::string> loads;
    for (const auto& file : files) {
        Journey journey = readJourney(file);
        if (!only.empty() && journey.name != only) continue;
        const std::string record = dir + "/" + journey.name + ".frames";
        fs::remove(record);
        platform::Json runSettings = baseSettings;
        runSettings.update(journey.settings);
        platform::writeFileAtomic(settings, runSettings.dump());
        ::setenv("KQ_FRAME_LOG", record.c_str(), 1);

        // The live game moves on while its journey runs.
        std::atomic<bool> running{true};
        std::thread scorer;
        if (journey.name == "live") {
            scorer = std::thread([&] {
                long long id = 5013900;
                int home = 60, guest = 58;
                while (running.load()) {
                    for (int i = 0; i < 20 && running.load(); ++i)
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    home += 2;
                    service->addGameEvent("5013", eventNow("5013", ++id, home, guest));
                }
            });
        }
        loads.push_back(journey.name + ": " + loadAverage());
        auto run = kqtest::runAgainst(program, *service, dir, journey.script, extra);
        loads.back() += " -> " + loadAverage();
        running = false;
        if (scorer.joinable()) scorer.join();
        ::unsetenv("KQ_FRAME_LOG");
        if (run.status != 0) {
            std::fprintf(stderr, "bench_frames: journey %s failed (status %d):\n%s\n", journey.name.c_str(), run.status,
                         run.output.c_str());
            ++failures;
        }

        Record rec = readRecord(record);
        auto timeOfLine = [&](int line) -> std::optional<double> {
            for (const auto& s : rec.steps)
                if (s.line == line) return s.time;
            return std::nullopt;
        };
        // The moment the step after `line` started (or the last frame).
        auto endAfter = [&](double start) {
            for (const auto& s : rec.steps)
                if (s.time > start) return s.time;
            return rec.frames.empty() ? start : std::max(start, rec.frames.back().time + 1e-6);
        };
        // The moment a screen's first step started: its line, or one a line
        // or two further down.
        auto screenStart = [&](const Screen& screen) {
            std::optional<double> from;
            for (int l = screen.firstLine + 1; !from && l < screen.firstLine + 6; ++l) from = timeOfLine(l);
            return from;
        };
        auto printRow = [&](const std::string& name, const std::vector<double>& ms, const char* still) {
            std::printf("| %s | %s | %zu | %.1f | %.1f | %.1f | %s |\n", journey.name.c_str(), name.c_str(), ms.size(),
                        percentile(ms, 0.5), percentile(ms, 0.99),
                        ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()), still);
            std::fflush(stdout);
        };
        // The program's own first frames (its start, the first tab) until
        // the journey's first screen: a row of their own.
        if (!journey.screens.empty())
            if (auto first = screenStart(journey.screens.front())) {
                std::vector<double> ms;
                for (const auto& f : rec.frames)
                    if (f.time < *first) ms.push_back(f.ms);
                printRow("program start", ms, "");
            }
        for (size_t k = 0; k < journey.screens.size(); ++k) {
            const Screen& screen = journey.screens[k];
            auto from = screenStart(screen);
            if (!from) {
                std::printf("| %s | %s | not reached | | | | |\n", journey.name.c_str(), screen.name.c_str());
                continue;
            }
            double to = 1e300;
            if (k + 1 < journey.screens.size())
                if (auto t = screenStart(journey.screens[k + 1])) to = *t;
            std::vector<double> ms;
            for (const auto& f : rec.frames)
                if (f.time >= *from && f.time < to) ms.push_back(f.ms);
            int stillFrames = 0;
            double stillSeconds = 0;
            for (int line : screen.stillLines) {
                auto start = timeOfLine(line);
                if (!start) continue;
                double end = endAfter(*start);
                stillSeconds += end - *start;
                for (const auto& f : rec.frames)
                    if (f.time >= *start && f.time < end) ++stillFrames;
            }
            char still[32] = "";
            if (stillSeconds > 0) std::snprintf(still, sizeof still, "%.1f", stillFrames / stillSeconds);
            printRow(screen.name, ms, still);
        }
    }
    std::printf("\nload average (/proc/loadavg) before -> after each journey:\n");
    for (const auto& l : loads) {
        std::string s = l;
        s.erase(std::remove(s.begin(), s.end(), '\n'), s.end());
        std::printf("  %s\n", s.c_str());
    }
    if (keep.empty()) fs::remove_all(dir);
    return failures ? 1 : 0;
}
