#pragma once
// One source of randomness for the program; tests seed it.

#include <cstdint>
#include <string>

namespace platform {

class Random {
public:
    static void seed(uint64_t seed);
    // A whole number in [0, bound); 0 when bound is 0.
    static uint64_t uniform(uint64_t bound);
    static double unit();  // [0, 1)
    // `count` letters from A to Z.
    static std::string capitalLetters(size_t count);
    // A random (version 4) UUID in capital hex, "XXXXXXXX-XXXX-4XXX-...".
    static std::string uuid();
};

}  // namespace platform
