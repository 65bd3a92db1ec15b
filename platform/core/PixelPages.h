#pragma once
// Pages for pixels (pictures of a few MB), mapped from the system apart from
// the heap and given back to it when unmapped.

#include <cstddef>

namespace platform {

// Pages mapped for `bytes` (none for 0), zeroed; throws std::bad_alloc.
// `populated`: every page is made at once, in one call, rather than at a
// fault where each is first touched (a fault costs several microseconds, tens
// on a virtual machine, so a screen-sized picture touched a first time in a
// frame cost that frame up to 20 ms).
void* mapPixels(size_t bytes, bool populated = false);
void unmapPixels(void* p, size_t bytes) noexcept;

}  // namespace platform
