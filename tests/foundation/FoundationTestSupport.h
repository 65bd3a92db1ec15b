#pragma once
// Shared by the foundation tests: a clean process state per test and local
// times of the pinned time zone (Asia/Shanghai, UTC+8 all year).

#include <gtest/gtest.h>

#include <ctime>

#include "foundation/KQFoundationHooks.h"
#include "foundation/KQUtilityState.h"
#include "platform/core/Clock.h"
#include "platform/core/Settings.h"
#include "tests/support/TestSupport.h"

namespace kqfoundation {

// Seconds since 1970 of a wall-clock time in Shanghai.
inline double shanghai(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    struct tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<double>(timegm(&t)) - 8 * 3600;
}

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        kqtest::resetState();
        kqstate::resetAllMemory();
        platform::Settings::shared().clear();
        KQFoundationHooks::resetToolbarIconForTeam() = nullptr;
        KQFoundationHooks::addEventLogs() = nullptr;
        KQFoundationHooks::showInfo() = nullptr;
    }
};

}  // namespace kqfoundation
