// The URL loader against the local service on loopback, beside libcurl's
// multi interface driven directly on the same requests, in the same run.
//
// Each benchmark keeps `inFlight` requests going (1: one after the other)
// and reports requests per second of both ways and their ratio. POSTs without a body or with 10 kB,
// with the three fixed header fields the program sends.
#include <benchmark/benchmark.h>

#include <curl/curl.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/net/CurlURLLoader.h"
#include "tests/service/LocalService.h"

using namespace platform;

namespace {

kqservice::LocalService& service() {
    static kqservice::LocalService& s = kqservice::startForProcess({.makeMedia = false});
    return s;
}

const Headers kHeaders = {{"AppVersion", "0.1.85004913"}, {"AccessToken", "KQA"}, {"AppID", "1000000"}};

URLRequest requestFor(int64_t bodyBytes) {
    URLRequest r;
    r.url = service().baseUrl() + "Test/echo";
    r.headers = kHeaders;
    r.method = "POST";
    r.body = std::string(static_cast<size_t>(bodyBytes), 'k');
    r.timeout = 20;
    return r;
}

// Runs `count` requests through the URL loader, `inFlight` at a time, and
// returns once all have completed on the main thread.
int64_t runLoader(URLLoader& loader, const URLRequest& request, int inFlight, int count) {
    RunLoop& loop = RunLoop::main();
    int started = 0, finished = 0;
    int64_t failed = 0;
    std::function<void()> startOne;
    startOne = [&] {
        ++started;
        loader.start(request, [&](const URLResponse& r) {
            ++finished;
            if (!r.ok()) ++failed;
            if (started < count) startOne();
        });
    };
    for (int i = 0; i < inFlight && i < count; ++i) startOne();
    while (finished < count) loop.runOnce(0.05);
    return failed;
}

// The same requests on a multi handle of its own, driven on this thread.
class DirectMulti {
public:
    explicit DirectMulti(const URLRequest& request) : request_(request) {
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, 6L);
        for (const auto& [k, v] : request.headers) headers_ = curl_slist_append(headers_, (k + ": " + v).c_str());
        for (const char* off : {"Accept:", "Content-Type:", "Expect:"}) headers_ = curl_slist_append(headers_, off);
    }
    ~DirectMulti() {
        for (auto& t : pool_) curl_easy_cleanup(t->easy);
        curl_slist_free_all(headers_);
        curl_multi_cleanup(multi_);
    }

    int64_t run(int inFlight, int count) {
        int started = 0, finished = 0;
        int64_t failed = 0;
        std::vector<Transfer*> idle;
        for (auto& t : pool_) idle.push_back(t.get());
        auto startOne = [&] {
            ++started;
            Transfer* t;
            if (!idle.empty()) {
                t = idle.back();
                idle.pop_back();
            } else {
                pool_.push_back(std::make_unique<Transfer>(Transfer{curl_easy_init(), ""}));
                t = pool_.back().get();
            }
            t->body.clear();
            CURL* e = t->easy;
            curl_easy_setopt(e, CURLOPT_URL, request_.url.c_str());
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, 20000L);
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, request_.body.data());
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &DirectMulti::write);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
            curl_easy_setopt(e, CURLOPT_PRIVATE, t);
            curl_multi_add_handle(multi_, e);
        };
        for (int i = 0; i < inFlight && i < count; ++i) startOne();
        while (finished < count) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                CURL* e = msg->easy_handle;
                long status = 0;
                curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
                if (msg->data.result != CURLE_OK || status != 200) ++failed;
                Transfer* t = nullptr;
                curl_easy_getinfo(e, CURLINFO_PRIVATE, &t);
                curl_multi_remove_handle(multi_, e);
                idle.push_back(t);
                ++finished;
                if (started < count) startOne();
            }
            if (finished < count) curl_multi_poll(multi_, nullptr, 0, 50, nullptr);
        }
        return failed;
    }

private:
    struct Transfer {
        CURL* easy;
        std::string body;
    };
    static size_t write(char* data, size_t size, size_t n, void* user) {
        static_cast<Transfer*>(user)->body.append(data, size * n);
        return size * n;
    }
    URLRequest request_;
    CURLM* multi_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> pool_;
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Each iteration runs a round of 64 requests directly on libcurl's multi
// interface and a round of the same 64 through the URL loader, one after the
// other, so both see the same machine load. Counters: requests per second of
// each, and their ratio (loader / direct; the goal is at least 0.8).
void BM_LoaderVersusDirect(benchmark::State& state) {
    RunLoop::main().bindToCurrentThread();
    const URLRequest request = requestFor(state.range(0));
    const int inFlight = static_cast<int>(state.range(1));
    const int round = 64;
    CurlURLLoader loader;
    DirectMulti direct(request);
    // Warm both: connections open, pools filled.
    int64_t failed = direct.run(inFlight, round) + runLoader(loader, request, inFlight, round);
    double directTime = 0, loaderTime = 0;
    int64_t requests = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        failed += direct.run(inFlight, round);
        directTime += seconds(t0);
        auto t1 = std::chrono::steady_clock::now();
        failed += runLoader(loader, request, inFlight, round);
        loaderTime += seconds(t1);
        requests += round;
        service().clearRequests();  // the service keeps every request it gets
    }
    if (failed) state.SkipWithError("requests failed");
    state.counters["direct_rps"] = requests / directTime;
    state.counters["loader_rps"] = requests / loaderTime;
    state.counters["ratio"] = directTime / loaderTime;
}

void args(benchmark::internal::Benchmark* b) {
    b->ArgNames({"body", "inFlight"});
    for (int64_t body : {0, 10 * 1024}) {
        for (int64_t inFlight : {1, 8}) b->Args({body, inFlight});
    }
    b->UseRealTime()->MinTime(1.0);
}
BENCHMARK(BM_LoaderVersusDirect)->Apply(args);

}  // namespace

BENCHMARK_MAIN();
