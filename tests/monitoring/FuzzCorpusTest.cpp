// Runs the monitoring store's fuzz entry over its committed corpus, so every
// build covers what the fuzzer found.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Files.h"
#include "tests/fuzz_monitoring/FuzzEntry.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(MonitoringFuzzCorpus, EveryCorpusInputReadsSafely) {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(kqtest::sourceDir()) /
                                                                 "tests/fuzz_monitoring/corpus")) {
        auto bytes = platform::readFile(entry.path().string());
        ASSERT_TRUE(bytes) << entry.path();
        EXPECT_EQ(kqFuzzMonitoringOneInput(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), 0)
            << entry.path();
        ++n;
    }
    EXPECT_GE(n, 5u);
}

}  // namespace
