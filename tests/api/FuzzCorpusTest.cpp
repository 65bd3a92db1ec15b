// Runs the fuzz entry over the committed corpus and the local service's
// sample answers, so every build covers what the fuzzer found.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/fuzz_api/FuzzEntry.h"
#include "tests/support/TestSupport.h"

namespace {

size_t runAll(const std::filesystem::path& dir) {
    size_t n = 0;
    if (!std::filesystem::exists(dir)) return n;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        // The entry traps when the two readers disagree; say which input.
        const bool agree = kqFuzzApiParsersAgree(data, bytes.size());
        EXPECT_TRUE(agree) << "the answer reader and the platform's reader differ on " << entry.path();
        if (agree) {
            EXPECT_EQ(kqFuzzApiOneInput(data, bytes.size()), 0) << entry.path();
        }
        ++n;
    }
    return n;
}

TEST(FuzzCorpus, EveryCorpusInputBuildsEveryRecord) {
    EXPECT_GT(runAll(std::filesystem::path(kqtest::sourceDir()) / "tests/fuzz_api/corpus"), 10u);
}

TEST(FuzzCorpus, EverySampleAnswerBuildsEveryRecord) {
    EXPECT_GT(runAll(std::filesystem::path(kqtest::sourceDir()) / "tests/service/data"), 100u);
}

}  // namespace
