// The library opened by name: a missing library says why once and finds no
// function; a library that is there finds its functions, and a name it lacks
// is logged and found as null.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/LazyLibrary.h"

using platform::LazyLibrary;
using platform::LogLevel;

TEST(LazyLibrary, AMissingLibrarySaysWhyAndFindsNothing) {
    testing::internal::CaptureStderr();
    const LazyLibrary missing("libkq-nowhere.so.0", LogLevel::Error, "; nothing works");
    EXPECT_EQ(missing.symbol("anything"), nullptr);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_EQ(missing.error().rfind("cannot open libkq-nowhere.so.0: ", 0), 0u) << missing.error();
    EXPECT_NE(logged.find(missing.error() + "; nothing works"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("has no"), std::string::npos) << "a missing library logs once: " << logged;
}

TEST(LazyLibrary, ALibraryThereFindsItsFunctionsAndLogsALackedOne) {
    testing::internal::CaptureStderr();
    const LazyLibrary maths("libm.so.6", LogLevel::Error);
    using Cosine = double (*)(double);
    const auto cosine = reinterpret_cast<Cosine>(maths.symbol("cos"));
    void* lacked = maths.symbol("kq_no_such_function");
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(maths.error().empty()) << maths.error();
    ASSERT_NE(cosine, nullptr);
    EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
    EXPECT_EQ(lacked, nullptr);
    EXPECT_NE(logged.find("libm.so.6 has no kq_no_such_function"), std::string::npos) << logged;
}
