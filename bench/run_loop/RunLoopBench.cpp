// Tasks posted to the main run loop and run by it, per second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "platform/core/RunLoop.h"

using platform::RunLoop;

namespace {

// Posts a batch on the main thread, then one pass runs it.
void BM_PostAndRun(benchmark::State& state) {
    RunLoop& loop = RunLoop::main();
    loop.bindToCurrentThread();
    const int batch = static_cast<int>(state.range(0));
    int64_t ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) loop.post([&ran] { ++ran; });
        loop.runOnce(0);
    }
    if (ran != state.iterations() * batch) state.SkipWithError("tasks lost");
    state.SetItemsProcessed(ran);
}
BENCHMARK(BM_PostAndRun)->Arg(1)->Arg(100)->Arg(10000);

// Another thread posts while the main thread runs the loop (the way the
// network thread hands back its completions).
void BM_PostFromAnotherThread(benchmark::State& state) {
    RunLoop& loop = RunLoop::main();
    loop.bindToCurrentThread();
    const int64_t perIteration = 10000;
    int64_t ran = 0;
    for (auto _ : state) {
        int64_t target = ran + perIteration;
        std::thread producer([&loop, &ran, perIteration] {
            for (int64_t i = 0; i < perIteration; ++i) loop.post([&ran] { ++ran; });
        });
        while (ran < target) loop.runOnce(0.01);
        producer.join();
    }
    state.SetItemsProcessed(ran);
}
BENCHMARK(BM_PostFromAnotherThread)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
