/*
 * Draws numbers, letters and UUIDs from one shared 64-bit Mersenne Twister, so a single seed()
 * fixes the sequence for all of them. The engine is not thread-safe by itself: each method takes
 * the mutex before touching it.
 */
#include "platform/core/Random.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace platform {
namespace {
std::mutex gRandomMutex;
std::mt19937_64& engine() {
    static std::mt19937_64 e{std::random_device{}()};
    return e;
}
}  // namespace

void Random::seed(uint64_t s) {
    std::lock_guard<std::mutex> lock(gRandomMutex);
    engine().seed(s);
}

uint64_t Random::uniform(uint64_t bound) {
    // Without this, bound - 1 would wrap to the largest 64-bit value; no draw is used up.
    if (bound == 0) return 0;
    std::lock_guard<std::mutex> lock(gRandomMutex);
    return std::uniform_int_distribution<uint64_t>(0, bound - 1)(engine());
}

double Random::unit() {
    std::lock_guard<std::mutex> lock(gRandomMutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

std::string Random::capitalLetters(size_t count) {
    std::string s(count, 'A');
    std::lock_guard<std::mutex> lock(gRandomMutex);
    std::uniform_int_distribution<int> d(0, 25);
    for (auto& c : s) c = static_cast<char>('A' + d(engine()));
    return s;
}

std::string Random::uuid() {
    uint64_t hi, lo;
    {
        std::lock_guard<std::mutex> lock(gRandomMutex);
        hi = engine()();
        lo = engine()();
    }
    // The third group is the low 16 bits of hi: ABCD becomes 4BCD. In lo the top two bits become
    // 10, so the fourth group starts with 8, 9, A or B.
    hi = (hi & ~0xF000ULL) | 0x4000ULL;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // variant
    char buf[40];
    std::snprintf(buf, sizeof buf, "%08llX-%04llX-%04llX-%04llX-%012llX", (unsigned long long)(hi >> 32),
                  (unsigned long long)((hi >> 16) & 0xFFFF), (unsigned long long)(hi & 0xFFFF),
                  (unsigned long long)(lo >> 48), (unsigned long long)(lo & 0xFFFFFFFFFFFFULL));
    return buf;
}

}  // namespace platform
