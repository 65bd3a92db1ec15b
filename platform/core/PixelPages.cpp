/*
 * Maps and unmaps private anonymous memory for pixels; the caller keeps the size, since unmapping
 * needs it again.
 */
#include "platform/core/PixelPages.h"

#include <sys/mman.h>

#include <new>

namespace platform {

void* mapPixels(size_t bytes, bool populated) {
    if (bytes == 0) return nullptr;
    const int flags = MAP_PRIVATE | MAP_ANONYMOUS | (populated ? MAP_POPULATE : 0);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, flags, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null.
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void unmapPixels(void* p, size_t bytes) noexcept {
    if (p && bytes) munmap(p, bytes);
}

}  // namespace platform
