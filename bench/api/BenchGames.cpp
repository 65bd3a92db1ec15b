// Parsing a games answer into KQCompetitionModel records and grouping them by
// day, as the game lists do: a page of 20 (the local service's sample page)
// and 1000 games (the sample games repeated with their own ids and days).
// Goal: 1000 games in at most 5 ms.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "api/KQAnswerParser.h"
#include "api/models/KQCompetitionModel.h"

using platform::Json;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string samplePage() {
    return readFile(std::string(KQ_SOURCE_DIR) + "/tests/service/data/QueryGameData/getGames.page1.json");
}

// An answer of `count` games made from the sample page, spread over 20 days.
std::string answerOf(size_t count) {
    Json page = platform::jsonParse(samplePage()).value_or(Json());
    const Json& games = page["data"];
    Json list = Json::array();
    for (size_t i = 0; i < count && !games.empty(); ++i) {
        Json g = games[i % games.size()];
        g["gameId"] = std::to_string(100000 + i);
        char day[32];
        std::snprintf(day, sizeof day, "2026-12-%02zu 19:%02zu:00", 1 + (i * 20 / count) % 28, i % 60);
        g["startTime"] = day;
        list.push_back(std::move(g));
    }
    Json answer = {{"code", "0"}, {"message", "成功"}, {"data", std::move(list)}};
    return answer.dump();
}

using Day = std::pair<std::string, std::vector<std::shared_ptr<KQCompetitionModel>>>;

// Parse as the request helper does with every answer, build and group by the
// day of the start time, in answer order, as the game lists do.
std::vector<Day> parseAndGroup(const std::string& body) {
    std::vector<Day> days;
    auto answer = KQAnswerParser::parse(body);
    if (!answer || platform::jsonText(*answer, "code") != "0") return days;
    const Json* data = platform::jsonFind(*answer, "data");
    if (!data || !data->is_array()) return days;
    for (const auto& item : *data) {
        if (!item.is_object()) continue;
        auto game = KQCompetitionModel::initWithDictionary(item);
        std::string day = game->startTime().substr(0, 10);
        if (days.empty() || days.back().first != day)
            days.emplace_back(day, std::vector<std::shared_ptr<KQCompetitionModel>>{});
        days.back().second.push_back(std::move(game));
    }
    return days;
}

void BM_GamesPageOf20(benchmark::State& state) {
    std::string body = samplePage();
    for (auto _ : state) {
        auto days = parseAndGroup(body);
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_GamesPageOf20)->Unit(benchmark::kMicrosecond);

void BM_Games1000(benchmark::State& state) {
    std::string body = answerOf(1000);
    state.counters["bytes"] = static_cast<double>(body.size());
    for (auto _ : state) {
        auto days = parseAndGroup(body);
        if (days.empty()) state.SkipWithError("no games");
        benchmark::DoNotOptimize(days);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Games1000)->Unit(benchmark::kMillisecond);

// Only the parsing of the answer's text, as the request helper does it.
void BM_Games1000ParseOnly(benchmark::State& state) {
    std::string body = answerOf(1000);
    for (auto _ : state) {
        auto answer = KQAnswerParser::parse(body);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_Games1000ParseOnly)->Unit(benchmark::kMillisecond);

// The same text through the platform's general JSON reader, for comparison.
void BM_Games1000ParsePlatformReader(benchmark::State& state) {
    std::string body = answerOf(1000);
    for (auto _ : state) {
        auto answer = platform::jsonParse(body);
        benchmark::DoNotOptimize(answer);
    }
}
BENCHMARK(BM_Games1000ParsePlatformReader)->Unit(benchmark::kMillisecond);

// For reference: simdjson's reading of the text alone (checked, indexed, its
// own document in reused buffers), without building any JSON value; the floor
// under any reading that builds values.
void BM_Games1000ReadOnly(benchmark::State& state) {
    simdjson::padded_string body(answerOf(1000));
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(body).get(root) != simdjson::SUCCESS) state.SkipWithError("not read");
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_Games1000ReadOnly)->Unit(benchmark::kMillisecond);

// For reference: visiting every member of every game and of the objects it
// nests in the parsed answer, as the record building does, without building
// anything.
void BM_Games1000WalkOnly(benchmark::State& state) {
    Json answer = KQAnswerParser::parse(answerOf(1000)).value_or(Json());
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& game : answer["data"]) {
            for (auto it = game.begin(); it != game.end(); ++it) {
                n += it.key().size();
                if (!it->is_object()) continue;
                for (auto member = it->begin(); member != it->end(); ++member) n += member.key().size();
            }
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_Games1000WalkOnly)->Unit(benchmark::kMillisecond);

// Only the record building, from an already parsed answer.
void BM_Games1000RecordsOnly(benchmark::State& state) {
    Json answer = KQAnswerParser::parse(answerOf(1000)).value_or(Json());
    for (auto _ : state) {
        std::vector<std::shared_ptr<KQCompetitionModel>> games;
        games.reserve(1000);
        for (const auto& item : answer["data"]) games.push_back(KQCompetitionModel::initWithDictionary(item));
        benchmark::DoNotOptimize(games);
    }
}
BENCHMARK(BM_Games1000RecordsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
