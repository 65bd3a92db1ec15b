#pragma once
// Search of an H.264 block for an IDR slice (NAL unit type 5).

#include <cstddef>
#include <cstdint>

namespace engine {

// True when the block holds an IDR slice. Every NAL unit is looked at: a
// block that starts with a start code (00 00 01 or 00 00 00 01) is read as
// Annex-B, any other block as units each preceded by a four-byte big-endian
// length. Blocks of fewer than 5 bytes hold none. *offset receives the sum of
// the sizes of the units before the IDR unit, not counting sequence and
// picture parameter sets (types 7 and 8).
bool FindIdrSlice(const uint8_t* data, size_t size, int* offset);

}  // namespace engine
