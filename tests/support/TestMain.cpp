/*
 * Runs the test program's cases with a default time zone, a virtual clock, a fixed random seed and
 * a data folder that is removed at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/core/Clock.h"
#include "platform/core/Paths.h"
#include "platform/core/Random.h"
#include "platform/core/RunLoop.h"
#include "tests/support/TestSupport.h"

int main(int argc, char** argv) {
    ::setenv("TZ", "Asia/Shanghai", 0);
    // Where tests find fixtures and put artefacts (PNG snapshots, dumps).
    ::setenv("KQ_SOURCE_DIR", KQ_SOURCE_DIR_DEFAULT, 0);
    ::setenv("KQ_BINARY_DIR", KQ_BINARY_DIR_DEFAULT, 0);
    ::tzset();
    ::testing::InitGoogleTest(&argc, argv);
    platform::RunLoop::main().bindToCurrentThread();
    platform::Paths::setDataDir(kqtest::dataDir());
    platform::Paths::setResourcesDir(kqtest::sourceDir() + "/resources");
    platform::VirtualClock::install();
    platform::Random::seed(20261213);
    int rc = RUN_ALL_TESTS();
    std::error_code ec;
    // The error_code form does not throw when the removal fails, so the tests' result still
    // becomes the exit status.
    std::filesystem::remove_all(kqtest::dataDir(), ec);
    std::_Exit(rc);  // no exit-time saving into the removed folder
}
